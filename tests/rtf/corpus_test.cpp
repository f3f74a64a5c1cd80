// Every RTF file of the shared corpus against LibreOffice's text export of it.
//
// LibreOffice writes one line per paragraph and per table cell, leaves out
// pictures, and leaves out list numbering (which it generates from the list
// table, where we show the label the document carries); so list labels are
// omitted here and whitespace is compared as single spaces. At least 95 % of
// the files must give the same text; the test prints the ones that do not.

#include "rtf/reader.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace rtf {
namespace {

const QString kCorpus = QStringLiteral(COURSEBOOK_CORPUS "/rtf");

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

TEST(RtfCorpus, TextMatchesLibreOfficeForAtLeast95PerCentOfTheFiles) {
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
    EXPECT_GE(share, 0.95);
}

} // namespace
} // namespace rtf
