// Documents built to be slow are bounded: the words, lines and characters a document may hold,
// and what a document cut short shows. Their speed is measured by bench_rtf.

#include "rtf/document_budget.h"
#include "rtf_test_support.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBoundaryFinder>

#include <gtest/gtest.h>

namespace rtf::test {
namespace {

constexpr int kQuestionViewWidth = 940;

QByteArray document(const QByteArray& body) {
    return "{\\rtf1\\ansi\\ansicpg1251 " + body + "}";
}

// The most characters between two line-break opportunities in any paragraph of `document`, not
// counting the space or zero-width space that makes the opportunity.
qsizetype longestUnbrokenRun(const QTextDocument& document) {
    qsizetype longest = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
        qsizetype previous = 0;
        for (qsizetype at = finder.toNextBoundary(); at != -1; at = finder.toNextBoundary()) {
            const bool spaced = text[at - 1].isSpace() || text[at - 1] == QChar(0x200B);
            longest = std::max(longest, at - previous - (spaced ? 1 : 0));
            previous = at;
        }
    }
    return longest;
}

QString lastParagraph(const QTextDocument& document) {
    return document.lastBlock().text();
}

TEST(RtfDocumentBudget, HostileDocumentsAreCutToTheBudgetAndLaidOut) {
    const QString note = QString::fromUtf16(kCutNote);
    const struct {
        const char* name;
        QByteArray rtf;
    } cases[] = {
        {"a 20 MB word", document(QByteArray(20'000'000, 'a'))},
        {"a 4 MB word of escaped Cyrillic", document(QByteArray("\\'e0").repeated(1'000'000))},
        {"1,000,000 paragraphs", document(QByteArray("x\\par ").repeated(1'000'000))},
        {"1,000,000 line breaks in one paragraph",
         document(QByteArray("x\\line ").repeated(1'000'000))},
        {"200,000 table rows",
         document(QByteArray("\\trowd\\cellx1000 x\\cell\\row ").repeated(200'000))},
        {"20 MB of short words", document(QByteArray("ab ").repeated(7'000'000))},
    };
    for (const auto& c : cases) {
        const auto read = readDocument(c.rtf, {.pictures = false});
        read->setTextWidth(kQuestionViewWidth);
        EXPECT_GT(read->documentLayout()->documentSize().height(), 0) << c.name;

        EXPECT_EQ(lastParagraph(*read), note) << c.name;
        EXPECT_LE(read->blockCount() + plainText(*read).count(QChar::LineSeparator),
                  DocumentBudget::kMostLines + 64 + 1)
            << c.name; // one table row past the limit at most, and the note
        EXPECT_LE(read->characterCount(), DocumentBudget::kMostCharacters * 101 / 100 + 64)
            << c.name; // with the added breaks, one per 200 characters
        EXPECT_LE(longestUnbrokenRun(*read), DocumentBudget::kLongestRun) << c.name;
    }
}

TEST(RtfDocumentBudget, ALongWordKeepsItsTextAndGetsInvisibleBreaks) {
    const auto read = readDocument(document(QByteArray(20'000'000, 'a')));
    const QString text = plainText(*read);
    EXPECT_EQ(text, QString(DocumentBudget::kMostCharacters, u'a') + u'\n' +
                        QString::fromUtf16(kCutNote));
    EXPECT_EQ(read->toPlainText().count(QChar(0x200B)),
              DocumentBudget::kMostCharacters / DocumentBudget::kLongestRun - 1);
}

TEST(RtfDocumentBudget, RealTextIsLeftAsItIs) {
    const struct {
        const char* name;
        QByteArray rtf;
    } cases[] = {
        {"a long paragraph of words", document(QByteArray("word ").repeated(20'000))},
        {"9,000 paragraphs", document(QByteArray("x\\par ").repeated(9'000))},
        {"a word of the longest run", document(QByteArray(DocumentBudget::kLongestRun, 'a'))},
        {"words in many formatting groups",
         document(QByteArray("{\\b word }{\\i word }").repeated(2'000))},
        {"Japanese without spaces", document(QByteArray("\\u26085?\\u26412?").repeated(2'000))},
    };
    for (const auto& c : cases) {
        const auto read = readDocument(c.rtf);
        EXPECT_EQ(plainText(*read), read->toPlainText()) << c.name; // no break was added
        EXPECT_NE(lastParagraph(*read), QString::fromUtf16(kCutNote)) << c.name;
    }
}

TEST(RtfDocumentBudget, BreaksGoBetweenCharactersNotInsideThem) {
    const struct {
        const char* name;
        QByteArray rtf;
        QString unit; // what the text repeats, never to be split
    } cases[] = {
        {"letters with combining accents", document(QByteArray("e\\u769?").repeated(1'000)),
         QString::fromUtf16(u"e\u0301")},
        {"letters beyond the basic plane",
         document(QByteArray("\\u-10187?\\u-9216?").repeated(1'000)),
         QString::fromUtf16(u"\U0001D400")},
        {"a word across formatting groups", document(QByteArray("{\\b a}{\\i b}").repeated(1'000)),
         QStringLiteral("ab")},
    };
    for (const auto& c : cases) {
        const auto read = readDocument(c.rtf);
        const QString shown = read->toPlainText();
        EXPECT_EQ(plainText(*read), c.unit.repeated(1'000)) << c.name;
        EXPECT_GT(shown.count(QChar(0x200B)), 0) << c.name;
        EXPECT_EQ(QString(shown).remove(QChar(0x200B)), c.unit.repeated(1'000)) << c.name;
        for (const QString& piece : shown.split(QChar(0x200B)))
            EXPECT_TRUE(piece.size() % c.unit.size() == 0 && piece.startsWith(c.unit.front()))
                << c.name;
        EXPECT_LE(longestUnbrokenRun(*read), DocumentBudget::kLongestRun) << c.name;
    }
}

} // namespace
} // namespace rtf::test
