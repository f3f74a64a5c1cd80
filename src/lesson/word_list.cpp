#include "lesson/word_list.h"

#include "core/collation_order.h"

#include <QStringDecoder>

#include <algorithm>

namespace lesson {

namespace {

// `text` case-folded code unit by code unit, as the list's words are: the search compares
// what the learner types with them the same way.
void appendFolded(QString& to, QStringView text) {
    for (const QChar c : text)
        to.append(c.toCaseFolded());
}

} // namespace

WordList::WordList(const std::vector<coursedb::VocabEntry>& entries, const QLocale& locale) {
    std::vector<qsizetype> starts;
    starts.reserve(entries.size() + 1);
    std::size_t bytes = 0;
    for (const auto& entry : entries)
        bytes += entry.word.size();
    // UTF-8 never takes fewer bytes than UTF-16 takes code units.
    text_.resize(qsizetype(bytes));
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QChar* const begin = text_.data();
    QChar* end = begin;
    for (const auto& entry : entries) {
        starts.push_back(end - begin);
        end = utf8.appendToBuffer(end,
                                  QByteArrayView(entry.word.data(), qsizetype(entry.word.size())));
    }
    starts.push_back(end - begin);
    text_.truncate(end - begin);

    std::vector<QStringView> words;
    words.reserve(entries.size());
    for (std::size_t index = 0; index < entries.size(); ++index)
        words.emplace_back(text_.constData() + starts[index], starts[index + 1] - starts[index]);
    const std::vector<std::size_t> rows = collationOrder(words, locale);

    order_.reserve(rows.size());
    textStarts_.reserve(rows.size());
    foldedStarts_.reserve(rows.size() + 1);
    folded_.reserve(text_.size());
    for (const std::size_t index : rows) {
        order_.push_back(&entries[index]);
        textStarts_.push_back(starts[index]);
        foldedStarts_.push_back(folded_.size());
        appendFolded(folded_, words[index]);
    }
    foldedStarts_.push_back(folded_.size());
}

QString WordList::word(std::size_t row) const {
    // Folding keeps the number of code units, so the folded word gives the length.
    return text_.mid(textStarts_[row], foldedStarts_[row + 1] - foldedStarts_[row]);
}

std::optional<std::size_t> WordList::findPrefix(const QString& prefix) const {
    QString folded;
    appendFolded(folded, prefix);
    const QChar* wanted = folded.constData();
    const auto length = folded.size();
    // Code units compared directly: QString::startsWith costs several times more per word,
    // and a keystroke may have to look at every word.
    for (std::size_t row = 0; row < order_.size(); ++row) {
        const qsizetype start = foldedStarts_[row];
        if (foldedStarts_[row + 1] - start >= length &&
            std::equal(wanted, wanted + length, folded_.constData() + start))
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
