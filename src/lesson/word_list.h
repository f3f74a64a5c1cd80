#pragma once
// WordList: the dictionary's words as the learner sees them, without widgets: in the course
// language's alphabetical order (a collator of the course locale: Kazakh letters in Kazakh
// order, a word with a capital among the lower-case ones), with the prefix search the search
// box runs on every keystroke.
//
// A row of the list names its word's index in the stored order, by which CourseDb reads the
// word's meaning and sound.

#include <QLocale>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lesson {

class WordList {
public:
    WordList() = default;
    // Orders `words` (UTF-8, in stored order) with the collator of `locale`.
    WordList(const std::vector<std::string>& words, const QLocale& locale);

    std::size_t size() const { return stored_.size(); }
    bool empty() const { return stored_.empty(); }
    // The stored index of the word in list row `row` (< size()).
    std::size_t storedIndex(std::size_t row) const { return stored_[row]; }
    // The word of row `row` as the list shows it.
    QString word(std::size_t row) const;

    // The first row, in list order, whose word begins with `prefix`, letter case ignored;
    // row 0 for an empty prefix; nullopt when no word begins with it (or the list is empty).
    std::optional<std::size_t> findPrefix(const QString& prefix) const;

private:
    // The words are kept in two buffers of their own instead of a QString each: 50,000 words
    // would cost 100,000 allocations at the first opening.
    QString text_;                    // the words in stored order, one after another
    QString folded_;                  // text_ case-folded, code unit by code unit
    std::vector<qsizetype> starts_;   // where each stored word starts in both; then the end
    std::vector<std::size_t> stored_; // each list row's index in the stored order
};

// A meaning (`znach`) as an RTF document for the meaning view: stored RTF as it is; a plain
// text (a course made without a word processor) as an RTF document holding that text, each
// line break a paragraph.
std::string meaningAsRtf(std::string_view znach);

} // namespace lesson
