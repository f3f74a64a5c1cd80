/*
 * Sets up the examples companion page, kept on top with its header labels bound, and starts it
 * over with the examples page at each activation.
 */
#include "lesson/examples_page.h"

#include "content/content_files.h"

TReport_vt::TReport_vt(App& app)
    : CompanionPage(app, "TReport_vt", LessonHeader::kNames, "Label1", "Examples") {
    setWindowFlag(Qt::WindowStaysOnTopHint);
    header->bind({&Label4, &Label10, &Label2, &Label3, &Label5, &Label11});
    Label1 = heading;
    WebBrowser1 = page;
}

void TReport_vt::FormActivate() {
    startOver(content::examplesPage);
}
