#include "lesson/examples_page.h"

#include "ui/page_view.h"

#include <QLabel>

TReport_vt::TReport_vt(App& app) : Screen(app, "TReport_vt", QSize(1010, 729)) {
    Label4 = makeLabel("Label4", QStringLiteral("Block"));
    Label10 = makeLabel("Label10", QStringLiteral(""));
    Label2 = makeLabel("Label2", QStringLiteral("Module"));
    Label3 = makeLabel("Label3", QStringLiteral(""));
    Label5 = makeLabel("Label5", QStringLiteral("Lesson"));
    Label11 = makeLabel("Label11", QStringLiteral(""));
    Label1 = makeLabel("Label1", QStringLiteral("Examples"));
    WebBrowser1 = makePageView("WebBrowser1");
    stackVertically({Label4, Label10, Label2, Label3, Label5, Label11, Label1, WebBrowser1});
}
