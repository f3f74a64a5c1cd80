#include "rtf/paragraph_middles.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace rtf {

void layOutAsShown(QTextDocument& document, int width) {
    document.setDefaultFont(QFont(QStringLiteral("Times New Roman"), 12));
    document.setTextWidth(width);
    document.documentLayout()->documentSize(); // lays the whole document out now
}

std::vector<double> paragraphMiddles(const QTextDocument& document) {
    std::vector<double> middles;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (block.text().trimmed().isEmpty() || layout == nullptr || layout->lineCount() == 0) {
            continue;
        }
        const QTextLine line = layout->lineAt(0);
        const QFontMetricsF metrics(block.charFormat().font());
        middles.push_back(layout->position().y() + line.y() + line.ascent() -
                          metrics.capHeight() / 2);
    }
    return middles;
}

} // namespace rtf
