/*
 * Shows an RTF document in a read-only QTextEdit that cannot be selected, focused or scrolled
 * sideways. Every new document goes through setDocument(), which gives it the default font, brings
 * it to the current scale and swaps it in, owned by the view. render() draws bytes offscreen into
 * an image, measuring the height when none is given.
 */
#include "ui/rtf_view.h"

#include "rtf/reader.h"
#include "rtf/scale_document.h"
#include "ui/native_file.h"

#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <cmath>

RtfView::RtfView(QWidget* parent)
    : QWidget(parent), text_(new QTextEdit(this)), document_(std::make_unique<QTextDocument>()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_);

    text_->setReadOnly(true);
    text_->setTextInteractionFlags(Qt::NoTextInteraction);
    text_->setFocusPolicy(Qt::NoFocus);
    text_->setContextMenuPolicy(Qt::NoContextMenu);
    text_->setFrameShape(QFrame::NoFrame);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text_->viewport()->setCursor(Qt::ArrowCursor);
    // A page in black on white, also when a screen disables the view.
    QPalette palette = text_->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, Qt::white);
        palette.setColor(group, QPalette::Text, Qt::black);
    }
    text_->setPalette(palette);
    setFocusPolicy(Qt::NoFocus);
    setScrolling(Scrolling::None);
    text_->setDocument(document_.get());
}

RtfView::~RtfView() = default;

void RtfView::showFile(const std::filesystem::path& path) {
    const std::optional<QByteArray> bytes = readNativeFile(path);
    // An unreadable file leaves an empty page, not the one shown before.
    if (!bytes) {
        clear();
        return;
    }
    showBytes(*bytes);
}

void RtfView::showBytes(QByteArrayView bytes) {
    setDocument(rtf::readDocument(bytes));
}

void RtfView::clear() {
    setDocument(std::make_unique<QTextDocument>());
}

void RtfView::setDocument(std::unique_ptr<QTextDocument> document) {
    document->setDefaultFont(QFont(QStringLiteral("Times New Roman"), 12));
    // A fresh document is at its own size, so it takes the whole current factor, while setScale()
    // applies only the change.
    if (scale_ != 1.0) {
        rtf::scaleDocument(*document, scale_);
    }
    // The text edit lets go of the old document before it is deleted.
    text_->setDocument(document.get());
    document_ = std::move(document);
    text_->verticalScrollBar()->setValue(0);
}

void RtfView::setScale(double factor) {
    // The document already stands at scale_, so only the ratio is applied: going from 1.5 to 2
    // scales it by 2 / 1.5, about 1.33. A factor of zero or less is ignored, which also keeps
    // scale_, the divisor of the next call, from becoming zero.
    if (factor > 0 && factor != scale_) {
        rtf::scaleDocument(*document_, factor / scale_);
        scale_ = factor;
    }
}

void RtfView::setScrolling(Scrolling scrolling) {
    scrolling_ = scrolling;
    text_->setVerticalScrollBarPolicy(scrolling == Scrolling::None ? Qt::ScrollBarAlwaysOff
                                                                   : Qt::ScrollBarAsNeeded);
}

QString RtfView::plainText() const {
    return rtf::plainText(*document_);
}

QImage RtfView::render(QByteArrayView bytes, int width, int height) {
    RtfView view;
    view.showBytes(bytes);
    // A height of zero or less means the text is laid out at `width` and its height is used,
    // rounded up and at least one pixel.
    if (height <= 0) {
        view.document_->setTextWidth(width);
        height = std::max(1, static_cast<int>(std::ceil(view.document_->size().height())));
    }
    view.resize(width, height);
    return view.grab().toImage();
}
