#include "ui/page_view.h"

#include "ui/course_pages.h"

#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

PageView::PageView(CoursePages& pages, QWidget* parent) : QWidget(parent), pages_(pages) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void PageView::showFile(const QString& path) {
    if (!view_) {
        view_ = new QWebEngineView(this);
        view_->setPage(new QWebEnginePage(pages_.profile(), view_));
        connect(view_, &QWebEngineView::loadFinished, this, &PageView::loadFinished);
        layout()->addWidget(view_);
        view_->show(); // a child added to a visible window stays hidden until shown
    }
    shownFile_ = path;
    const QUrl url = pages_.urlOf(path);
    if (url.isEmpty()) {
        view_->setHtml(QString::fromUtf8(pages_.missingPage(path)));
    } else {
        view_->load(url);
    }
}
