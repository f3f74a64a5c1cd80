#pragma once
// WordList: the dictionary's words as the learner sees them, without widgets: in the course
// language's alphabetical order (a collator of the course locale: Kazakh letters in Kazakh
// order, a word with a capital among the lower-case ones), with the prefix search the search
// box runs on every keystroke.
//
// The list keeps a reference to the entries it orders: `entries` must outlive it (CourseDb
// keeps its vocabulary for its own lifetime).
#include "coursedb/course_records.h"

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
    // Orders `entries` by `word` with the collator of `locale`.
    WordList(const std::vector<coursedb::VocabEntry>& entries, const QLocale& locale);

    std::size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }
    // The entry in list row `row` (< size()).
    const coursedb::VocabEntry& at(std::size_t row) const { return *order_[row]; }
    // The word of row `row` as the list shows it.
    QString word(std::size_t row) const;

    // The first row, in list order, whose word begins with `prefix`, letter case ignored;
    // row 0 for an empty prefix; nullopt when no word begins with it (or the list is empty).
    std::optional<std::size_t> findPrefix(const QString& prefix) const;

private:
    // The words are kept in two buffers of their own instead of a QString each: 50,000 words
    // would cost 100,000 allocations at the first opening.
    std::vector<const coursedb::VocabEntry*> order_;
    QString text_;                        // the words in stored order, one after another
    std::vector<qsizetype> textStarts_;   // where each list row's word starts in text_
    QString folded_;                      // the words case-folded, in list order
    std::vector<qsizetype> foldedStarts_; // where each row starts in folded_; then the end
};

// A meaning (`znach`) as an RTF document for the meaning view: stored RTF as it is; a plain
// text (a course made without a word processor) as an RTF document holding that text, each
// line break a paragraph.
std::string meaningAsRtf(std::string_view znach);

} // namespace lesson
