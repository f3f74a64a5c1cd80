// Reading RTF documents: parse and build the QTextDocument, pictures included.
//
//   question: a typical question, 8.6 KB of Russian Word RTF (tika-testRTFWithCurlyBraces-cp1251)
//   pictures: a 1.8 MB Word document with WMF and EMF pictures, OLE objects and
//             tables (rtfjs-wmf-and-emf), the largest of the corpus
//   long word, million paragraphs: documents built to be slow (a single word of 20 MB;
//             1,000,000 paragraphs), read and laid out at the question view's width as the
//             view shows them; the goal is well under a second each
//
// compare_with_libreoffice.sh runs this and LibreOffice's text conversion of
// the same files and prints the ratio.

#include "rtf/reader.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QGuiApplication>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

// The corpus document `name`; empty when the build has no corpus (COURSEBOOK_CORPUS_DIR) or
// it lacks the document.
QByteArray corpusFile(const char* name) {
    if (QStringLiteral(COURSEBOOK_CORPUS).isEmpty())
        return {};
    QFile file(QStringLiteral(COURSEBOOK_CORPUS "/rtf/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void readCorpusFile(benchmark::State& state, const char* name) {
    const QByteArray bytes = corpusFile(name);
    if (bytes.isEmpty()) {
        state.SkipWithError("corpus file not found (COURSEBOOK_CORPUS_DIR)");
        return;
    }
    for (auto _ : state) {
        auto document = rtf::readDocument(bytes);
        benchmark::DoNotOptimize(document->characterCount());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_ReadQuestion(benchmark::State& state) {
    readCorpusFile(state, "tika-testRTFWithCurlyBraces-cp1251.rtf");
}
BENCHMARK(BM_ReadQuestion)->Unit(benchmark::kMicrosecond);

void BM_ReadDocumentWithPictures(benchmark::State& state) {
    readCorpusFile(state, "rtfjs-wmf-and-emf.rtf");
}
BENCHMARK(BM_ReadDocumentWithPictures)->Unit(benchmark::kMillisecond);

void readAndLayOut(benchmark::State& state, const QByteArray& bytes) {
    constexpr int kQuestionViewWidth = 940;
    for (auto _ : state) {
        auto document = rtf::readDocument(bytes);
        document->setTextWidth(kQuestionViewWidth);
        benchmark::DoNotOptimize(document->documentLayout()->documentSize());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_ReadAndLayOutLongWord(benchmark::State& state) {
    readAndLayOut(state, "{\\rtf1 " + QByteArray(20'000'000, 'a') + "}");
}
BENCHMARK(BM_ReadAndLayOutLongWord)->Unit(benchmark::kMillisecond);

void BM_ReadAndLayOutMillionParagraphs(benchmark::State& state) {
    readAndLayOut(state, "{\\rtf1 " + QByteArray("x\\par ").repeated(1'000'000) + "}");
}
BENCHMARK(BM_ReadAndLayOutMillionParagraphs)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Metafiles are drawn only with a GUI application, as in the program.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
