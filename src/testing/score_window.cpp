#include "testing/score_window.h"

#include <QLabel>

TForm15::TForm15(App& app) : Screen(app, "TForm15", QSize(400, 200)) {
    Label3 = makeLabel("Label3", QStringLiteral("Количество вопросов"));
    Label4 = makeLabel("Label4", QStringLiteral("0"));
    Label1 = makeLabel("Label1", QStringLiteral("Quantity of right answers:"));
    Label2 = makeLabel("Label2", QStringLiteral("100"));
    stackVertically({Label3, Label4, Label1, Label2});
}
