// Feeds arbitrary bytes to the RTF reader, then lays the document out and
// takes its text, as the document view and coursebook-rtf do.
//
//   fuzz_rtf_reader -dict=fuzz/rtf/rtf.dict CORPUS_DIR ../shared/corpus/rtf
//
// Runs with a QGuiApplication on the offscreen platform, so pictures
// (including metafiles) are decoded as in the program.

#include "rtf/reader.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto document = rtf::readDocument(bytes);
    document->setTextWidth(600);
    (void)document->documentLayout()->documentSize();
    (void)rtf::plainText(*document, rtf::ListLabels::Omit);
    return 0;
}
