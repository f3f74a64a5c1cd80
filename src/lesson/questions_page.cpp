#include "lesson/questions_page.h"

#include "ui/page_view.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

TForm4::TForm4(App& app) : Screen(app, "TForm4", QSize(1010, 729)) {
    Label8 = makeLabel("Label8", QStringLiteral("Block"));
    Label10 = makeLabel("Label10", QStringLiteral(""));
    Label7 = makeLabel("Label7", QStringLiteral("Module"));
    Label4 = makeLabel("Label4", QStringLiteral(""));
    Label5 = makeLabel("Label5", QStringLiteral("Lesson"));
    Label11 = makeLabel("Label11", QStringLiteral(""));
    Label6 = makeLabel("Label6", QStringLiteral("Questions"));
    SpeedButton1 = makeButton("SpeedButton1", QStringLiteral("Правильные ответы"));
    WebBrowser1 = makePageView("WebBrowser1");
    Label3 = makeLabel("Label3", QStringLiteral("Answer"));
    RichEdit1 = makeControl<QTextEdit>("RichEdit1");
    stackVertically({Label8, Label10, Label7, Label4, Label5, Label11, Label6, SpeedButton1,
                     WebBrowser1, Label3, RichEdit1});
}
