#pragma once
// PageView: a page view that shows a local HTML file of the course by its full path
// (`app` + "/An.htm"). The pages come through CoursePages: case-tolerant names, the course's
// code page for pages without a charset, a short page for a missing file, no network. The page
// is a CoursePage: it stays on the course and its dialogs cannot trap the learner.
//
// Under the page, a notice line (hidden until needed, cleared by the next showFile()) says in
// the interface language what the view did not do: a link it did not follow (naming it), or a
// page it stopped because it kept opening dialogs (the view then ends the page: its renderer is
// discarded and the page left blank).
//
// While the view is hidden (its screen left), its page is frozen: its scripts and timers stop
// and it keeps its memory as it was. Shown again, the page goes on where it stood.
//
// The page is drawn at the view's scale (setScale), so that it keeps its size beside the controls
// of a screen that was scaled to fit the display.
//
// The web view inside is created at the first showFile(), so screens that hold a PageView but
// never show a page cost no web engine. `pages` must outlive the view.
#include <QString>
#include <QWidget>

#include <filesystem>

class CoursePages;
class QLabel;
class QWebEngineView;

class PageView : public QWidget {
    Q_OBJECT
public:
    PageView(CoursePages& pages, QWidget* parent);

    // Shows the file from its top; a file outside the course folder or missing shows the
    // missing-page page naming it.
    void showFile(const std::filesystem::path& path);
    // The path last given to showFile(); empty before.
    const std::filesystem::path& shownFile() const { return shownFile_; }
    // The web view; nullptr until the first showFile().
    QWebEngineView* view() const { return view_; }
    // The notice line under the page; hidden when there is nothing to say.
    QLabel* notice() const { return notice_; }
    // Draws every page at `factor` of its own size (1: as the page says).
    void setScale(double factor);
    double scale() const { return scale_; }

signals:
    void loadFinished(bool ok);

protected:
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void tell(const QString& text);
    void endStoppedPage();

    CoursePages& pages_;
    QWebEngineView* view_ = nullptr;
    QLabel* notice_ = nullptr;
    std::filesystem::path shownFile_;
    double scale_ = 1.0;
};
