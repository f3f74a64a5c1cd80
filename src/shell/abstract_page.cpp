#include "shell/abstract_page.h"

#include "content/content_files.h"
#include "ui/page_view.h"

TForm8::TForm8(App& app) : Screen(app, "TForm8", QSize(1018, 739)) {
    WebBrowser1 = makePageView("WebBrowser1");
    fillWindow(WebBrowser1);
}

void TForm8::FormActivate() {
    WebBrowser1->showFile(context.path(content::abstractPage));
}

void TForm8::FormClose() {
    context.show(ScreenRole::Title);
}
