#include "testing/test_screen.h"

#include <QLabel>
#include <QPushButton>

TestScreen::TestScreen(App& app, const char* className, const std::array<QString, 4>& labelTexts)
    : Screen(app, className, QSize(1010, 729)) {
    Label1 = makeLabel("Label1", labelTexts[0]);
    Label2 = makeLabel("Label2", labelTexts[1]);
    Label3 = makeLabel("Label3", labelTexts[2]);
    Label4 = makeLabel("Label4", labelTexts[3]);
    SpeedButton1 = makeButton("SpeedButton1", QStringLiteral("Назад"));
    SpeedButton2 = makeButton("SpeedButton2", QStringLiteral("Вперед"));
    SpeedButton3 = makeButton("SpeedButton3", QStringLiteral("OK"));
    stackVertically({Label1, Label2, Label3, Label4, SpeedButton1, SpeedButton2, SpeedButton3});
}
