#include "lesson/exercise_page.h"

#include "ui/page_view.h"

#include <QLabel>
#include <QPushButton>

TForm17::TForm17(App& app) : Screen(app, "TForm17", QSize(1010, 729)) {
    Label4 = makeLabel("Label4", QStringLiteral("Block"));
    Label10 = makeLabel("Label10", QStringLiteral(""));
    Label2 = makeLabel("Label2", QStringLiteral("Module"));
    Label3 = makeLabel("Label3", QStringLiteral(""));
    Label5 = makeLabel("Label5", QStringLiteral("Lesson"));
    Label11 = makeLabel("Label11", QStringLiteral(""));
    Label6 = makeLabel("Label6", QStringLiteral("Exercises"));
    SpeedButton1 = makeButton("SpeedButton1", QStringLiteral("Help"));
    SpeedButton2 = makeButton("SpeedButton2", QStringLiteral("ANSWER"));
    WebBrowser1 = makePageView("WebBrowser1");
    stackVertically({Label4, Label10, Label2, Label3, Label5, Label11, Label6, SpeedButton1,
                     SpeedButton2, WebBrowser1});
}
