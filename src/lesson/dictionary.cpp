#include "lesson/dictionary.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TForm13::TForm13(App& app) : Screen(app, "TForm13", QSize(400, 600)) {
    Label1 = makeLabel("Label1", QStringLiteral("DICTIONARY"));
    SpeedButton2 = makeButton("SpeedButton2", QString());
    SpeedButton2->setToolTip(QStringLiteral("Закрепить"));
    Edit1 = makeControl<QLineEdit>("Edit1");
    stackVertically({Label1, SpeedButton2, Edit1});
}
