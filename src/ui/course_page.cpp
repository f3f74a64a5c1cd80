#include "ui/course_page.h"

#include "ui/course_pages.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QWebEngineLoadingInfo>
#include <QWebEngineView>

namespace {

// A dialog that opens sooner than this after the last one closed is a quick repeat.
constexpr qint64 kQuickRepeatMs = 1000;
// The quick repeat that stops the page.
constexpr int kQuickRepeatsToStop = 3;
// A box shows at most this much of a message: a page cannot make a box larger than the screen.
constexpr qsizetype kLongestMessage = 2000;

} // namespace

CoursePage::CoursePage(CoursePages& pages, QObject* parent)
    : QWebEnginePage(pages.profile(), parent), pages_(pages) {
    // Every refused navigation of the page ends as a stopped or failed load of its URL: those
    // acceptNavigationRequest() refuses, and links of schemes the engine does not know, which
    // the engine refuses by its unknown-scheme policy without asking.
    connect(this, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        const bool ended = info.status() == QWebEngineLoadingInfo::LoadStoppedStatus ||
                           info.status() == QWebEngineLoadingInfo::LoadFailedStatus;
        if (ended && !CoursePages::isCourseUrl(info.url()))
            emit linkRefused(info.url());
    });
}

bool CoursePage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    if (CoursePages::isCourseUrl(url)) {
        if (isMainFrame && type == NavigationTypeTyped) { // a page the view loads, not the page
            sinceLastDialog_.invalidate();
            quickRepeats_ = 0;
            trapping_ = false;
        }
        return true;
    }
    return false;
}

template <typename Show> auto CoursePage::withDialog(Show show, decltype(show()) refused) {
    if (trapping_ || pages_.dialogOpen())
        return refused;
    if (sinceLastDialog_.isValid() && sinceLastDialog_.elapsed() < kQuickRepeatMs) {
        if (++quickRepeats_ >= kQuickRepeatsToStop) {
            trapping_ = true;
            emit stopped();
            return refused;
        }
    } else {
        quickRepeats_ = 0;
    }
    pages_.setDialogOpen(true);
    const auto answer = show();
    pages_.setDialogOpen(false);
    sinceLastDialog_.start();
    return answer;
}

void CoursePage::javaScriptAlert(const QUrl&, const QString& message) {
    withDialog(
        [&] {
            QMessageBox box(QMessageBox::NoIcon, QString(), message.left(kLongestMessage),
                            QMessageBox::Ok, QWebEngineView::forPage(this));
            box.setTextFormat(Qt::PlainText);
            box.setWindowModality(Qt::ApplicationModal);
            box.exec();
            return true;
        },
        true);
}

bool CoursePage::javaScriptConfirm(const QUrl&, const QString& message) {
    return withDialog(
        [&] {
            QMessageBox box(QMessageBox::NoIcon, QString(), message.left(kLongestMessage),
                            QMessageBox::Ok | QMessageBox::Cancel, QWebEngineView::forPage(this));
            box.setTextFormat(Qt::PlainText);
            box.setWindowModality(Qt::ApplicationModal);
            return box.exec() == QMessageBox::Ok;
        },
        false);
}

bool CoursePage::javaScriptPrompt(const QUrl&, const QString& message, const QString& defaultValue,
                                  QString* result) {
    return withDialog(
        [&] {
            QInputDialog dialog(QWebEngineView::forPage(this));
            dialog.setLabelText(message.left(kLongestMessage));
            dialog.setTextValue(defaultValue);
            dialog.setWindowModality(Qt::ApplicationModal);
            const bool accepted = dialog.exec() == QDialog::Accepted;
            if (accepted)
                *result = dialog.textValue();
            return accepted;
        },
        false);
}
