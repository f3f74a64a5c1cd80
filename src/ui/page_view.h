#pragma once
// PageView: a page view that shows a local HTML file of the course by its full path
// (`app` + "/An.htm"). The pages come through CoursePages: case-tolerant names, the course's
// code page for pages without a charset, a short page for a missing file, no network.
//
// The web view inside is created at the first showFile(), so screens that hold a PageView but
// never show a page cost no web engine. `pages` must outlive the view.
#include <QString>
#include <QWidget>

class CoursePages;
class QWebEngineView;

class PageView : public QWidget {
    Q_OBJECT
public:
    PageView(CoursePages& pages, QWidget* parent);

    // Shows the file from its top; a file outside the course folder or missing shows the
    // missing-page page naming it.
    void showFile(const QString& path);
    // The path last given to showFile(); empty before.
    const QString& shownFile() const { return shownFile_; }
    // The web view; nullptr until the first showFile().
    QWebEngineView* view() const { return view_; }

signals:
    void loadFinished(bool ok);

private:
    CoursePages& pages_;
    QWebEngineView* view_ = nullptr;
    QString shownFile_;
};
