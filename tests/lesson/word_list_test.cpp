// The dictionary's word order and search without widgets.
#include "lesson/word_list.h"

#include "core/course_locale.h"

#include <gtest/gtest.h>

using lesson::WordList;

namespace {

using Words = std::vector<std::string>;

// The words in list order, each found through its stored index.
Words order(const WordList& list, const Words& stored) {
    Words words;
    for (std::size_t row = 0; row < list.size(); ++row) {
        words.push_back(stored[list.storedIndex(row)]);
        EXPECT_EQ(list.word(row).toStdString(), words.back());
    }
    return words;
}

} // namespace

TEST(WordList, KazakhLettersInKazakhOrder) {
    // Each Kazakh letter follows the letter it is built on: а ә, г ғ, к қ, н ң, о ө, у ұ ү,
    // х һ, ы і.
    const Words stored({"іс", "ыдыс", "һәм", "хат", "үй", "ұл", "ут", "өзен", "от", "ңа", "нан",
                        "қала", "кітап", "ғалым", "гүл", "әке", "ана"});
    const WordList list(stored, courseLocale(content::Language::Kazakh));
    EXPECT_EQ(order(list, stored),
              (Words{"ана", "әке", "гүл", "ғалым", "кітап", "қала", "нан", "ңа", "от", "өзен", "ут",
                     "ұл", "үй", "хат", "һәм", "ыдыс", "іс"}));
}

TEST(WordList, CapitalisedWordStandsAmongTheLowerCaseOnes) {
    const Words stored({"звезда", "Орбита", "астероид", "комета", "Луна"});
    const WordList list(stored, courseLocale(content::Language::Russian));
    EXPECT_EQ(order(list, stored),
              (std::vector<std::string>{"астероид", "звезда", "комета", "Луна", "Орбита"}));
    const Words english({"orbit", "Comet", "asteroid", "Zenith", "moon"});
    EXPECT_EQ(order(WordList(english, courseLocale(content::Language::English)), english),
              (Words{"asteroid", "Comet", "moon", "orbit", "Zenith"}));
}

TEST(WordList, PrefixSearchFindsTheFirstWordInListOrder) {
    const Words stored({"Комета", "Астероид", "Астрономия", "Атмосфера", "ком"});
    const WordList list(stored, courseLocale(content::Language::Russian));
    const struct {
        const char* prefix;
        std::optional<std::size_t> row;
    } cases[] = {
        {"", 0},     // an empty box matches the first word
        {"Ас", 0},   // Астероид before Астрономия
        {"Астр", 1}, // Астрономия
        {"ат", 2},   // letter case ignored
        {"ком", 3},  // "ком" sorts before "Комета"
        {"Кометы", std::nullopt},
        {"Я", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(list.findPrefix(QString::fromUtf8(c.prefix)), c.row) << c.prefix;
    }
}

TEST(WordList, EmptyListFindsNothing) {
    const Words none;
    const WordList list(none, courseLocale(content::Language::Kazakh));
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.findPrefix(QString()), std::nullopt);
}

TEST(MeaningAsRtf, StoredRtfStaysAndPlainTextIsWrapped) {
    EXPECT_EQ(lesson::meaningAsRtf("{\\rtf1 x}"), "{\\rtf1 x}");
    const std::string wrapped = lesson::meaningAsRtf("Ая {1}\\\nb");
    EXPECT_EQ(wrapped.substr(0, 6), "{\\rtf1");
    EXPECT_NE(wrapped.find("\\u1040?\\u1103? \\{1\\}\\\\\\par b}"), std::string::npos) << wrapped;
}
