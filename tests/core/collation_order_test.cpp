// The alphabetical order of long lists agrees with Qt's own collator for the course locales.
#include "core/collation_order.h"

#include "core/course_locale.h"

#include <QCollator>
#include <QCollatorSortKey>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace {

// The order QCollator's sort keys give, equal strings in their given order: what the
// dictionary used before, and the oracle here.
std::vector<std::size_t> qtOrder(const std::vector<QString>& strings, const QLocale& locale) {
    const QCollator collator(locale);
    std::vector<QCollatorSortKey> keys;
    for (const auto& string : strings)
        keys.push_back(collator.sortKey(string));
    std::vector<std::size_t> order(strings.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) {
        return keys[a].compare(keys[b]) < 0;
    });
    return order;
}

std::vector<QString> strings(std::initializer_list<const char*> texts) {
    std::vector<QString> result;
    for (const char* text : texts)
        result.push_back(QString::fromUtf8(text));
    return result;
}

std::vector<QStringView> views(const std::vector<QString>& strings) {
    return {strings.begin(), strings.end()};
}

const content::Language kLanguages[] = {content::Language::Kazakh, content::Language::Russian,
                                        content::Language::English};

} // namespace

TEST(CollationOrder, AgreesWithQtCollatorOnMixedWords) {
    // Letters of the three languages, letter case, ё and е, accents, digits, punctuation,
    // spaces, an empty string, long words sharing their first eight key bytes, and repeats
    // (which keep their given order).
    const auto words = strings(
        {"қала", "Қала",          "кала",          "ёж",         "еж",     "Ёлка",   "елка",
         "ана",  "Әке",           "әке",           "café",       "cafe",   "Cafe",   "10",
         "9",    "2-й",           "a b",           "ab",         "a-b",    "",       " ",
         "іс",   "ыдыс",          "һәм",           "хат",        "үй",     "ұл",     "ут",
         "өзен", "астрономиялық", "астрономиялар", "астрономия", "Zenith", "zenith", "ñandú",
         "qала", "қала",          "ана",           "Ана"});
    for (const auto language : kLanguages) {
        const QLocale locale = courseLocale(language);
        EXPECT_EQ(collationOrder(views(words), locale), qtOrder(words, locale))
            << locale.name().toStdString();
    }
}

// Long enough to be keyed in two halves at once and merged.
TEST(CollationOrder, AgreesWithQtCollatorOnALongShuffledList) {
    static const char* const syllables[] = {"ка", "Ра", "ме", "то", "лу",
                                            "ни", "сә", "қо", "ғы", "ба"};
    std::vector<QString> words;
    std::mt19937 random(2323);
    for (int n = 0; n < 6000; ++n) {
        QString word;
        for (int length = 1 + int(random() % 6); length > 0; --length)
            word += QString::fromUtf8(syllables[random() % 10]);
        words.push_back(word);
    }
    for (const auto language : kLanguages) {
        const QLocale locale = courseLocale(language);
        EXPECT_EQ(collationOrder(views(words), locale), qtOrder(words, locale))
            << locale.name().toStdString();
    }
}

TEST(CollationOrder, EmptyListHasNoOrder) {
    EXPECT_TRUE(collationOrder({}, courseLocale(content::Language::Kazakh)).empty());
}
