#include "lesson/content_browser.h"

#include "core/texts.h"
#include "ui/page_view.h"

#include <QHBoxLayout>
#include <QTreeWidget>

TForm10::TForm10(App& app) : Screen(app, "TForm10", QSize(1008, 729)) {
    TreeView1 = makeControl<QTreeWidget>("TreeView1");
    TreeView1->setHeaderHidden(true);
    WebBrowser1 = makePageView("WebBrowser1");
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(TreeView1);
    layout->addWidget(WebBrowser1, 1);
}

void TForm10::FormClose() {
    const std::string caption = windowTitle().toStdString();
    if (captionNamesBrowserMode(context.texts, context.lang, caption, BrowserMode::List)) {
        context.show(ScreenRole::Title);
    }
    if (captionNamesBrowserMode(context.texts, context.lang, caption, BrowserMode::Browse)) {
        context.show(ScreenRole::WorkMode);
    }
}
