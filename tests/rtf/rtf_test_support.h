#pragma once

// Helpers shared by the RTF reader tests.

#include "rtf/reader.h"

#include <QTextDocument>

#include <memory>

namespace rtf::test {

inline std::unique_ptr<QTextDocument> read(const char* rtf) {
    return readDocument(QByteArrayView(rtf));
}

inline QString textOf(const char* rtf) {
    return plainText(*read(rtf));
}

} // namespace rtf::test

#include <QTextBlock>
#include <QTextCursor>

namespace rtf::test {

// The character format of the first character of the first occurrence of `text`.
inline QTextCharFormat formatOf(const QTextDocument& document, const QString& text) {
    QTextCursor found = document.find(text);
    if (found.isNull())
        return {};
    QTextCursor at(found.block());
    at.setPosition(found.selectionStart() + 1);
    return at.charFormat();
}

// The block format of the paragraph holding the first occurrence of `text`.
inline QTextBlockFormat blockFormatOf(const QTextDocument& document, const QString& text) {
    const QTextCursor found = document.find(text);
    return found.isNull() ? QTextBlockFormat() : found.block().blockFormat();
}

} // namespace rtf::test
