#include "shell/help_page.h"

#include "lesson/lesson_screen.h"
#include "shell/title_screen.h"
#include "ui/page_view.h"

TtttForm::TtttForm(App& app) : Screen(app, "TtttForm", QSize(1018, 739)) {
    WebBrowser1 = makePageView("WebBrowser1");
    fillWindow(WebBrowser1);
}

void TtttForm::FormActivate() {
    if (!help) {
        WebBrowser1->showFile(context.file("\\Spravochnik\\Spravochnik.htm"));
    } else if (context.lang == "russian") {
        WebBrowser1->showFile(context.file("\\russian\\help.htm"));
    } else {
        WebBrowser1->showFile(context.file("\\kazakh\\help.htm"));
    }
}

void TtttForm::FormClose() {
    if (help) {
        context.form7->show();
    } else {
        context.Form1->show();
    }
}
