#pragma once

// RtfView: a read-only view of one RTF document (a test question, a
// dictionary meaning), drawn by our own RTF reader at the view's size.
//
// The view never edits, selects or takes focus. By default it does not scroll
// either, as the question view of the test screens: what does not fit is cut
// off at the bottom. setScrolling(Scrolling::WhenTaller) adds a vertical
// scroll bar while the document is taller than the view, for views such as
// the dictionary's meaning, where the learner may need to read on.
//
// Bytes that are empty or not RTF, and files that cannot be read, show an
// empty view; nothing is reported, so a screen keeps working with a broken
// document. The view owns the document it shows.

#include <QByteArrayView>
#include <QImage>
#include <QWidget>

#include <filesystem>
#include <memory>

class QTextDocument;
class QTextEdit;

class RtfView : public QWidget {
    Q_OBJECT

public:
    enum class Scrolling { None, WhenTaller };

    explicit RtfView(QWidget* parent = nullptr);
    ~RtfView() override;

    // Replaces what is shown with the RTF document in the file at `path`.
    void showFile(const std::filesystem::path& path);
    // Replaces what is shown with the RTF document `bytes` (copied as needed).
    void showBytes(QByteArrayView bytes);
    // Shows nothing.
    void clear();

    void setScrolling(Scrolling scrolling);
    Scrolling scrolling() const { return scrolling_; }

    // Draws every document at `factor` times its size (1 by default): the factor of a screen
    // shrunk to fit a small display, so that the document keeps its place among the controls.
    void setScale(double factor);
    double scale() const { return scale_; }

    // The document shown (an empty one after clear()); valid until the next show or clear.
    const QTextDocument& document() const { return *document_; }
    // The text shown, one line per paragraph and table cell.
    QString plainText() const;

    // Draws `bytes` as a view `width` pixels wide shows them: `height` pixels
    // tall, or as tall as the whole document when `height` is 0.
    static QImage render(QByteArrayView bytes, int width, int height = 0);

private:
    void setDocument(std::unique_ptr<QTextDocument> document);

    QTextEdit* text_;
    std::unique_ptr<QTextDocument> document_;
    Scrolling scrolling_ = Scrolling::None;
    double scale_ = 1.0;
};
