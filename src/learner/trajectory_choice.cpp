#include "learner/trajectory_choice.h"

#include "ui/page_view.h"

#include <QLabel>
#include <QPushButton>

TForm6::TForm6(App& app) : Screen(app, "TForm6", QSize(1010, 729)) {
    Label2 = makeLabel("Label2", QStringLiteral("Tract of the learning"));
    SpeedButton3 = makeButton("SpeedButton3", QString());
    SpeedButton3->setToolTip(QStringLiteral("MANUAL CHOICE"));
    SpeedButton4 = makeButton("SpeedButton4", QString());
    SpeedButton4->setToolTip(QStringLiteral("TEST CHOICE"));
    SpeedButton1 = makeButton("SpeedButton1", QString());
    SpeedButton1->setToolTip(QStringLiteral("FULL CHOICE"));
    WebBrowser1 = makePageView("WebBrowser1");
    stackVertically({Label2, SpeedButton3, SpeedButton4, SpeedButton1, WebBrowser1});
}
