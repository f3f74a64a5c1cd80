#include "learner/trajectory_editor.h"

#include <QLabel>
#include <QPushButton>

TForm12::TForm12(App& app) : Screen(app, "TForm12", QSize(1010, 729)) {
    Label1 = makeLabel("Label1", QStringLiteral("B L O C K"));
    SpeedButton2 = makeButton("SpeedButton2", QStringLiteral("B L O C K"));
    Label2 = makeLabel("Label2", QStringLiteral("M O D U L"));
    SpeedButton1 = makeButton("SpeedButton1", QStringLiteral("M O D U L"));
    Label5 = makeLabel("Label5", QStringLiteral("LESSON"));
    SpeedButton3 = makeButton("SpeedButton3", QStringLiteral("Select all"));
    SpeedButton6 = makeButton("SpeedButton6", QStringLiteral("Add"));
    Label8 = makeLabel("Label8", QStringLiteral("Tract of the learning"));
    SpeedButton5 = makeButton("SpeedButton5", QStringLiteral("Delete"));
    SpeedButton7 = makeButton("SpeedButton7", QStringLiteral("Select all"));
    SpeedButton4 = makeButton("SpeedButton4", QStringLiteral("OK"));
    stackVertically({Label1, SpeedButton2, Label2, SpeedButton1, Label5, SpeedButton3, SpeedButton6,
                     Label8, SpeedButton5, SpeedButton7, SpeedButton4});
}
