#pragma once
// CoursePage: the web page inside a PageView. Beyond what the CoursePages profile enforces for
// every request, it holds the rules a course page runs under in the page itself:
//  - Navigation stays on the course: a link or script that would lead the page anywhere else
//    (the open web, a file URL, a scheme another program handles such as "smb:" or "mailto:") is
//    refused, and linkRefused() names it; no outside program is ever started.
//  - JavaScript dialogs (alert, confirm, prompt) are ours: a plain box in the learner's window,
//    one at a time across all course pages (a dialog asked for while another is open is answered
//    at once, as Cancel). A page that opens a dialog less than a second after the last one
//    closed, three times in a row, is taken to be trapping the learner: that dialog and every
//    later one of the page are answered at once without a box, and stopped() is emitted so that
//    the view can end the page. The count starts again with each page the view loads (not
//    with a reload the page asks for itself).
//
// `pages` must outlive the page.
#include <QElapsedTimer>
#include <QWebEnginePage>

class CoursePages;

class CoursePage : public QWebEnginePage {
    Q_OBJECT
public:
    CoursePage(CoursePages& pages, QObject* parent);

signals:
    void linkRefused(const QUrl& url);
    void stopped();

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    void javaScriptAlert(const QUrl& securityOrigin, const QString& message) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& message) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& message,
                          const QString& defaultValue, QString* result) override;

private:
    // Runs `show` (which opens a modal box and returns its answer) unless the page may not open
    // a dialog now; then the answer is `refused`.
    template <typename Show> auto withDialog(Show show, decltype(show()) refused);

    CoursePages& pages_;
    QElapsedTimer sinceLastDialog_; // since the last dialog closed; invalid before the first
    int quickRepeats_ = 0;
    bool trapping_ = false;
};
