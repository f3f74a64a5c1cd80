#include "learner/registration.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TForm5::TForm5(App& app) : Screen(app, "TForm5", QSize(1010, 729)) {
    Label3 = makeLabel("Label3", QStringLiteral("Registration"));
    RadioButton1 = makeControl<QRadioButton>("RadioButton1");
    Label5 = makeLabel("Label5", QStringLiteral("Select name"));
    Edit1 = makeControl<QLineEdit>("Edit1");
    RadioButton2 = makeControl<QRadioButton>("RadioButton2");
    Label6 = makeLabel("Label6", QStringLiteral("Enter name"));
    Edit2 = makeControl<QLineEdit>("Edit2");
    Label4 = makeLabel("Label4", QStringLiteral("Login: "));
    Edit3 = makeControl<QLineEdit>("Edit3");
    SpeedButton2 = makeButton("SpeedButton2", QStringLiteral("OK"));
    stackVertically({Label3, RadioButton1, Label5, Edit1, RadioButton2, Label6, Edit2, Label4,
                     Edit3, SpeedButton2});
}
