#pragma once

// Reading RTF documents into QTextDocument.
//
// readDocument() accepts any bytes and never throws: bytes that are not RTF
// (empty, or without "{\rtf") give an empty document, and damaged documents
// (unbalanced groups, cut-off data, bogus \bin lengths, huge numbers) give
// whatever could be read before the damage. It never reads outside `bytes`.
//
// Parsing needs no application object. Pictures are decoded into images held
// by the document; metafile pictures are only drawn when a QGuiApplication
// exists (they may contain text), otherwise they show as grey frames of their
// size. Laying out or painting the document needs a QGuiApplication as usual.
//
// What is read: group and control-word syntax, \* destinations, \bin, \'hh
// through the current font's code page (\ansicpg, \fcharset, \cpg), \uN with
// \ucN fallback skipping, character and paragraph formatting (also from the
// style sheet), tables (nested too) as QTextTable, pictures (PNG, JPEG, DIB,
// device bitmaps, WMF, EMF), the \result of objects and fields, list labels
// (\listtext, \pntext) as text. Headers, footers, footnote texts, comments and
// document information are not shown.
//
// What one document may hold is bounded (rtf/document_budget.h), so that reading and laying it
// out stays quick whatever the bytes: a document beyond the bounds shows its beginning and a
// note that it was cut short, and words longer than any real one get invisible places to break.

#include <QByteArrayView>
#include <QString>
#include <QTextFormat>

#include <memory>

class QTextDocument;

namespace rtf {

struct ReadOptions {
    // false skips pictures, for callers that only want the text.
    bool pictures = true;
};

// Property set on the character format of list labels (the "1." or bullet
// that word processors write before list items), so that callers can tell
// them from the item's own text.
inline constexpr int kListLabelProperty = QTextFormat::UserProperty + 1;

std::unique_ptr<QTextDocument> readDocument(QByteArrayView bytes, const ReadOptions& options = {});

enum class ListLabels { Include, Omit };

// The text of the document, one line per paragraph and per table cell, with
// line breaks as new lines, and pictures and the budget's added breaks left out. With
// ListLabels::Omit the labels of list items are left out too, as text exports of word processors
// do.
QString plainText(const QTextDocument& document, ListLabels labels = ListLabels::Include);

} // namespace rtf
