#include "lesson/content_browser.h"

#include "learner/work_mode.h"
#include "shell/title_screen.h"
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
    const QString caption = windowTitle();
    auto captionIs = [&](int row, const char* kazakh) {
        return caption == QString::fromUtf8(kazakh) ||
               caption == QString::fromStdString(context.texts.row(row, context.lang));
    };
    if (captionIs(39, "Мазмұны")) {
        context.form7->show();
    }
    if (captionIs(20, "Қарау")) {
        context.Form16->show();
    }
}
