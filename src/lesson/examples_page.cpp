#include "lesson/examples_page.h"

#include "content/content_files.h"

TReport_vt::TReport_vt(App& app)
    : CompanionPage(app, "TReport_vt",
                    {{{"Label4", "MODULE", "Label10"},
                      {"Label2", "BLOCK", "Label3"},
                      {"Label5", "LESSON", "Label11"}}},
                    "Label1", "Examples") {
    setWindowFlag(Qt::WindowStaysOnTopHint);
    Label4 = header->word(0);
    Label10 = header->name(0);
    Label2 = header->word(1);
    Label3 = header->name(1);
    Label5 = header->word(2);
    Label11 = header->name(2);
    Label1 = heading;
    WebBrowser1 = page;
}

void TReport_vt::FormActivate() {
    startOver(content::examplesPage);
}
