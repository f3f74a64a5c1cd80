#include "learner/work_mode.h"

#include "ui/page_view.h"

#include <QLabel>
#include <QPushButton>

TForm16::TForm16(App& app) : Screen(app, "TForm16", QSize(1010, 729)) {
    Label1 = makeLabel("Label1", QStringLiteral("OPTIONS"));
    SpeedButton1 = makeButton("SpeedButton1", QString());
    SpeedButton1->setToolTip(QStringLiteral("LOOKING"));
    SpeedButton2 = makeButton("SpeedButton2", QString());
    SpeedButton2->setToolTip(QStringLiteral("TESTING"));
    SpeedButton4 = makeButton("SpeedButton4", QString());
    SpeedButton4->setToolTip(QStringLiteral("THE BEGINNING OF TRAINING"));
    SpeedButton3 = makeButton("SpeedButton3", QString());
    SpeedButton3->setToolTip(QStringLiteral("CONTINUATION OF TRAINING"));
    WebBrowser1 = makePageView("WebBrowser1");
    stackVertically({Label1, SpeedButton1, SpeedButton2, SpeedButton4, SpeedButton3, WebBrowser1});
}
