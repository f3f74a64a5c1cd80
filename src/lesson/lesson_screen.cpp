#include "lesson/lesson_screen.h"

#include "ui/page_view.h"

#include <QLabel>
#include <QPushButton>

TForm1::TForm1(App& app) : Screen(app, "TForm1", QSize(1010, 729)) {
    Label4 = makeLabel("Label4", QStringLiteral("Block"));
    Label10 = makeLabel("Label10", QStringLiteral(""));
    Label2 = makeLabel("Label2", QStringLiteral("Module"));
    Label3 = makeLabel("Label3", QStringLiteral(""));
    Label5 = makeLabel("Label5", QStringLiteral("Lesson"));
    Label11 = makeLabel("Label11", QStringLiteral(""));
    SpeedButton1 = makeButton("SpeedButton1", QStringLiteral("Tests"));
    SpeedButton2 = makeButton("SpeedButton2", QStringLiteral("Examples"));
    SpeedButton3 = makeButton("SpeedButton3", QStringLiteral("Reference"));
    SpeedButton4 = makeButton("SpeedButton4", QStringLiteral("Exercises"));
    SpeedButton5 = makeButton("SpeedButton5", QStringLiteral("Questions"));
    SpeedButton10 = makeButton("SpeedButton10", QStringLiteral("Dictionary"));
    WebBrowser1 = makePageView("WebBrowser1");
    stackVertically({Label4, Label10, Label2, Label3, Label5, Label11, SpeedButton1, SpeedButton2,
                     SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton10, WebBrowser1});
}
