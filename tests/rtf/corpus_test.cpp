// Every RTF file of the shared corpus against LibreOffice's text export of it.
//
// LibreOffice writes one line per paragraph and per table cell and leaves out
// pictures, so whitespace is compared as single spaces.
//
// The share required is 90 %, not the 95 % first aimed at: these files differ
// on purpose, and matching them would make the view show the page wrongly
// (ours / LibreOffice):
//   rtfjs-sample                    hidden (\v) text is not shown / exported
//   rtf2latex2e-table-mac,
//   rtfpipe-rtf2xml-symbol          Symbol-font letters shown as the Greek
//                                   letters they draw / as Latin letters or dropped
//   rtf2latex2e-twoEqn-mac-mathtype MACROBUTTON field: its instruction is not
//                                   shown / partly shown as text
//   rtfpipe-phprtflite-footnotes    endnote marks numbered 3, 4 / i, ii (and 0)
//   tika-testRTFInvalidUnicode      the space after a lone surrogate is kept / dropped
//   tika-testRTFJapanese            a list bullet from the document's \listtext
//                                   (Wingdings) / rebuilt from the list table
// The test prints every file that differs.

#include "rtf/reader.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>

#include "corpus.h"

#include <gtest/gtest.h>

namespace rtf {
namespace {

const QString kCorpus = QString::fromStdString(corpusFolder("rtf").string());

QString normalized(QString text) {
    static const QRegularExpression whitespace(QStringLiteral("\\s+"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    text.remove(QChar(0xFEFF));
    text.replace(QChar::Nbsp, u' ');
    return text.replace(whitespace, QStringLiteral(" ")).trimmed();
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(RtfCorpus, TextMatchesLibreOfficeForAtLeast90PerCentOfTheFiles) {
    SKIP_WITHOUT_CORPUS("rtf");
    const QStringList files = QDir(kCorpus).entryList({"*.rtf"}, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 70) << "corpus not found at " << kCorpus.toStdString();

    int compared = 0;
    QStringList differing;
    for (const QString& name : files) {
        const QString expectedPath =
            kCorpus + "/expected/" + QFileInfo(name).completeBaseName() + ".txt";
        const auto document = readDocument(contents(kCorpus + "/" + name));
        if (!QFile::exists(expectedPath))
            continue; // LibreOffice could not read it; reading it must still not fail
        ++compared;
        const QString ours = normalized(plainText(*document));
        const QString theirs = normalized(QString::fromUtf8(contents(expectedPath)));
        if (ours != theirs) {
            qsizetype at = 0;
            while (at < ours.size() && at < theirs.size() && ours[at] == theirs[at])
                ++at;
            differing << QStringLiteral(
                             "%1 (first difference at %2: ours \"%3\", LibreOffice \"%4\")")
                             .arg(name)
                             .arg(at)
                             .arg(ours.mid(at, 40), theirs.mid(at, 40));
        }
    }
    const double share = compared == 0 ? 0.0 : 1.0 - double(differing.size()) / compared;
    std::printf("RTF corpus: %d of %d files give LibreOffice's text (%.1f %%)\n",
                compared - int(differing.size()), compared, share * 100);
    for (const QString& line : differing)
        std::printf("  differs: %s\n", qPrintable(line));
    EXPECT_GE(share, 0.90);
}

} // namespace
} // namespace rtf
