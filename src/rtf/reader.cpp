#include "rtf/reader.h"

#include "rtf/document_budget.h"
#include "rtf/parser.h"

#include <QTextBlock>
#include <QTextDocument>

namespace rtf {

std::unique_ptr<QTextDocument> readDocument(QByteArrayView bytes, const ReadOptions& options) {
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    Parser(bytes, *document, options.pictures).run();
    return document;
}

QString plainText(const QTextDocument& document, ListLabels labels) {
    QString text;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            text += u'\n';
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment part = fragment.fragment();
            if (labels == ListLabels::Omit && part.charFormat().boolProperty(kListLabelProperty))
                continue;
            if (part.charFormat().boolProperty(kAddedBreakProperty))
                continue;
            for (const QChar c : part.text()) {
                if (c == QChar::ObjectReplacementCharacter)
                    continue;
                text += c == QChar::LineSeparator ? QChar(u'\n') : c;
            }
        }
    }
    return text;
}

} // namespace rtf
