#include "rtf/scale_document.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <vector>

namespace rtf {
namespace {

QTextLength scaled(const QTextLength& length, double factor) {
    return length.type() == QTextLength::FixedLength
               ? QTextLength(QTextLength::FixedLength, length.rawValue() * factor)
               : length;
}

QFont scaled(QFont font, double factor) {
    if (font.pixelSize() > 0) {
        font.setPixelSize(std::max(1, qRound(font.pixelSize() * factor)));
    } else if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * factor);
    }
    return font;
}

QTextCharFormat scaled(QTextCharFormat format, double factor) {
    if (format.hasProperty(QTextFormat::FontPointSize)) {
        format.setFontPointSize(format.fontPointSize() * factor);
    }
    if (format.hasProperty(QTextFormat::FontPixelSize)) {
        format.setProperty(
            QTextFormat::FontPixelSize,
            std::max(1, qRound(format.intProperty(QTextFormat::FontPixelSize) * factor)));
    }
    if (format.isImageFormat()) {
        QTextImageFormat image = format.toImageFormat();
        if (image.hasProperty(QTextFormat::ImageWidth)) {
            image.setWidth(image.width() * factor);
        }
        if (image.hasProperty(QTextFormat::ImageHeight)) {
            image.setHeight(image.height() * factor);
        }
        return image;
    }
    return format;
}

QTextBlockFormat scaled(QTextBlockFormat format, double factor) {
    format.setTopMargin(format.topMargin() * factor);
    format.setBottomMargin(format.bottomMargin() * factor);
    format.setLeftMargin(format.leftMargin() * factor);
    format.setRightMargin(format.rightMargin() * factor);
    format.setTextIndent(format.textIndent() * factor);
    const int type = format.lineHeightType();
    if (type == QTextBlockFormat::FixedHeight || type == QTextBlockFormat::MinimumHeight ||
        type == QTextBlockFormat::LineDistanceHeight) {
        format.setLineHeight(format.lineHeight() * factor, type);
    }
    QList<QTextOption::Tab> tabs = format.tabPositions();
    for (QTextOption::Tab& tab : tabs) {
        tab.position *= factor;
    }
    format.setTabPositions(tabs);
    return format;
}

void scaleFrameFormat(QTextFrameFormat& format, double factor) {
    format.setTopMargin(format.topMargin() * factor);
    format.setBottomMargin(format.bottomMargin() * factor);
    format.setLeftMargin(format.leftMargin() * factor);
    format.setRightMargin(format.rightMargin() * factor);
    format.setPadding(format.padding() * factor);
    format.setBorder(format.border() * factor);
    format.setWidth(scaled(format.width(), factor));
    format.setHeight(scaled(format.height(), factor));
}

// The frames inside `frame` (tables among them), and theirs.
void scaleFramesIn(QTextFrame* frame, double factor) {
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child)) {
            QTextTableFormat format = table->format();
            scaleFrameFormat(format, factor);
            format.setCellPadding(format.cellPadding() * factor);
            format.setCellSpacing(format.cellSpacing() * factor);
            QList<QTextLength> widths = format.columnWidthConstraints();
            for (QTextLength& width : widths) {
                width = scaled(width, factor);
            }
            format.setColumnWidthConstraints(widths);
            table->setFormat(format);
        } else {
            QTextFrameFormat format = child->frameFormat();
            scaleFrameFormat(format, factor);
            child->setFrameFormat(format);
        }
        scaleFramesIn(child, factor);
    }
}

} // namespace

void scaleDocument(QTextDocument& document, double factor) {
    document.setDefaultFont(scaled(document.defaultFont(), factor));
    document.setDocumentMargin(document.documentMargin() * factor);
    document.setIndentWidth(document.indentWidth() * factor);

    // The formats are read first and set afterwards: setting a format merges fragments.
    struct Run {
        int position;
        int length;
        QTextCharFormat format;
    };
    std::vector<Run> runs;
    std::vector<std::pair<int, QTextBlock>> blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        blocks.emplace_back(block.position(), block);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            runs.push_back({fragment.position(), fragment.length(), fragment.charFormat()});
        }
    }
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const auto& [position, block] : blocks) {
        const QTextBlockFormat blockFormat = scaled(block.blockFormat(), factor);
        const QTextCharFormat charFormat = scaled(block.charFormat(), factor);
        cursor.setPosition(position);
        cursor.setBlockFormat(blockFormat);
        cursor.setBlockCharFormat(charFormat);
    }
    for (const Run& run : runs) {
        cursor.setPosition(run.position);
        cursor.setPosition(run.position + run.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(scaled(run.format, factor));
    }
    scaleFramesIn(document.rootFrame(), factor);
    cursor.endEditBlock();
}

} // namespace rtf
