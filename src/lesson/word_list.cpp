#include "lesson/word_list.h"

#include <QCollator>
#include <QCollatorSortKey>

#include <algorithm>
#include <numeric>

namespace lesson {

WordList::WordList(const std::vector<coursedb::VocabEntry>& entries, const QLocale& locale) {
    QCollator collator(locale);
    std::vector<QString> words;
    std::vector<QCollatorSortKey> keys;
    words.reserve(entries.size());
    keys.reserve(entries.size());
    for (const auto& entry : entries) {
        words.push_back(QString::fromStdString(entry.word));
        keys.push_back(collator.sortKey(words.back()));
    }
    std::vector<std::size_t> rows(entries.size());
    std::iota(rows.begin(), rows.end(), std::size_t{0});
    // Stable: words the collator finds equal keep their stored order.
    std::stable_sort(rows.begin(), rows.end(), [&keys](std::size_t a, std::size_t b) {
        return keys[a].compare(keys[b]) < 0;
    });
    order_.reserve(rows.size());
    words_.reserve(rows.size());
    folded_.reserve(rows.size());
    for (std::size_t row : rows) {
        order_.push_back(&entries[row]);
        words_.push_back(std::move(words[row]));
        folded_.push_back(words_.back().toCaseFolded());
    }
}

std::optional<std::size_t> WordList::findPrefix(const QString& prefix) const {
    const QString folded = prefix.toCaseFolded();
    const QChar* wanted = folded.constData();
    const auto length = folded.size();
    // Code units compared directly: QString::startsWith costs several times more per word,
    // and a keystroke may have to look at every word.
    for (std::size_t row = 0; row < folded_.size(); ++row) {
        const QString& word = folded_[row];
        if (word.size() >= length && std::equal(wanted, wanted + length, word.constData()))
            return row;
    }
    return std::nullopt;
}

std::string meaningAsRtf(std::string_view znach) {
    if (znach.substr(0, 5) == "{\\rtf")
        return std::string(znach);
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs20 ";
    const QString text = QString::fromUtf8(znach.data(), qsizetype(znach.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue;
        if (c == u'\n' || c == u'\r') {
            rtf += "\\par ";
        } else if (c == u'\\' || c == u'{' || c == u'}') {
            rtf += '\\';
            rtf += char(c);
        } else if (c >= 0x20 && c < 0x80) {
            rtf += char(c);
        } else if (c >= 0x80) {
            // \uN takes a signed 16-bit number; "?" is what a reader without Unicode shows.
            rtf += "\\u" + std::to_string(int(std::int16_t(c))) + "?";
        }
    }
    return rtf + "}";
}

} // namespace lesson
