#include "ui/page_view.h"

#include "ui/course_page.h"
#include "ui/course_pages.h"

#include <QHideEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace {

// How much of a refused link the notice shows.
constexpr int kShownLinkLength = 120;

// The notices under the page, in the three interface languages.
constexpr content::Wording kLinkRefused{
    "Ссылка не открыта:", "Сілтеме ашылмады:", "The link was not followed:"};
constexpr content::Wording kPageStopped{
    "Страница остановлена: она открывала окна сообщений одно за другим.",
    "Бет тоқтатылды: ол хабар терезелерін қайта-қайта аша берді.",
    "The page was stopped: it kept opening message boxes."};

QString inLanguage(const content::Wording& wording, content::Language language) {
    const std::string_view text = content::inLanguage(language, wording);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

PageView::PageView(CoursePages& pages, QWidget* parent) : QWidget(parent), pages_(pages) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    notice_ = new QLabel(this);
    notice_->setWordWrap(true);
    notice_->setTextFormat(Qt::PlainText);
    notice_->hide();
    layout->addWidget(notice_);
}

void PageView::showFile(const std::filesystem::path& path) {
    if (!view_) {
        view_ = new QWebEngineView(this);
        auto* page = new CoursePage(pages_, view_);
        view_->setPage(page);
        view_->setZoomFactor(scale_);
        connect(view_, &QWebEngineView::loadFinished, this, &PageView::loadFinished);
        connect(page, &CoursePage::linkRefused, this, [this](const QUrl& url) {
            QString link = url.toDisplayString();
            if (link.size() > kShownLinkLength)
                link = link.left(kShownLinkLength) + QChar(0x2026);
            tell(inLanguage(kLinkRefused, pages_.language()) + QLatin1Char(' ') + link);
        });
        // Queued: the page is ended once the dialog call that stopped it has returned.
        connect(page, &CoursePage::stopped, this, &PageView::endStoppedPage, Qt::QueuedConnection);
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, view_, 1);
        view_->show(); // a child added to a visible window stays hidden until shown
    }
    notice_->hide();
    shownFile_ = path;
    const QUrl url = pages_.urlOf(path);
    if (url.isEmpty()) {
        view_->setHtml(QString::fromUtf8(pages_.missingPage(
            QString::fromStdString(path.string())))); // a name that is not UTF-8 shows U+FFFD
    } else {
        view_->load(url);
    }
}

void PageView::setScale(double factor) {
    scale_ = factor;
    if (view_) {
        view_->setZoomFactor(factor);
    }
}

void PageView::tell(const QString& text) {
    notice_->setText(text);
    notice_->setAccessibleName(text);
    notice_->show();
}

void PageView::endStoppedPage() {
    // Discarding ends the page's renderer, and with it a script that loops; the engine allows it
    // for a page that is not visible. A blank page takes its place.
    QWebEnginePage* page = view_->page();
    page->setVisible(false);
    page->setLifecycleState(QWebEnginePage::LifecycleState::Discarded);
    page->setVisible(true);
    view_->setHtml(QString());
    tell(inLanguage(kPageStopped, pages_.language()));
}

void PageView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (view_ && !event->spontaneous()) {
        QWebEnginePage* page = view_->page();
        page->setVisible(false); // the view's own hiding follows this event
        if (page->lifecycleState() == QWebEnginePage::LifecycleState::Active)
            page->setLifecycleState(QWebEnginePage::LifecycleState::Frozen);
    }
}

void PageView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (view_ && view_->page()->lifecycleState() == QWebEnginePage::LifecycleState::Frozen)
        view_->page()->setLifecycleState(QWebEnginePage::LifecycleState::Active);
}
