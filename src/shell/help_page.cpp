#include "shell/help_page.h"

#include "content/content_files.h"
#include "ui/page_view.h"

TtttForm::TtttForm(App& app)
    : Screen(app, "TtttForm", QSize(1018, 739)), helpPage(app.session.helpPage) {
    WebBrowser1 = makePageView("WebBrowser1");
    fillWindow(WebBrowser1);
}

void TtttForm::FormActivate() {
    WebBrowser1->showFile(context.path(helpPage == HelpPage::HelpFile
                                           ? content::helpPage(context.lang)
                                           : std::string(content::referencePage)));
}

void TtttForm::FormClose() {
    context.show(helpPage == HelpPage::HelpFile ? ScreenRole::Title : ScreenRole::Lesson);
}
