#include "lesson/word_list.h"

#include "core/collation_order.h"

#include <QStringDecoder>

#include <algorithm>

namespace lesson {

namespace {

// `text` case-folded code unit by code unit, in place; the number of code units stays.
void foldCase(QChar* text, qsizetype length) {
    for (QChar* c = text; c != text + length; ++c)
        *c = c->toCaseFolded();
}

} // namespace

WordList::WordList(const std::vector<std::string>& stored, const QLocale& locale) {
    starts_.reserve(stored.size() + 1);
    std::size_t bytes = 0;
    for (const auto& word : stored)
        bytes += word.size();
    // UTF-8 never takes fewer bytes than UTF-16 takes code units.
    text_.resize(qsizetype(bytes));
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QChar* const begin = text_.data();
    QChar* end = begin;
    for (const auto& word : stored) {
        starts_.push_back(end - begin);
        end = utf8.appendToBuffer(end, QByteArrayView(word.data(), qsizetype(word.size())));
    }
    starts_.push_back(end - begin);
    text_.truncate(end - begin);

    std::vector<QStringView> words;
    words.reserve(stored.size());
    for (std::size_t index = 0; index < stored.size(); ++index)
        words.emplace_back(text_.constData() + starts_[index], starts_[index + 1] - starts_[index]);
    stored_ = collationOrder(words, locale);

    folded_ = text_;
    foldCase(folded_.data(), folded_.size());
}

QString WordList::word(std::size_t row) const {
    const std::size_t index = stored_[row];
    return text_.mid(starts_[index], starts_[index + 1] - starts_[index]);
}

std::optional<std::size_t> WordList::findPrefix(const QString& prefix) const {
    QString folded = prefix;
    foldCase(folded.data(), folded.size());
    const QChar* wanted = folded.constData();
    const auto length = folded.size();
    // Code units compared directly: QString::startsWith costs several times more per word,
    // and a keystroke may have to look at every word.
    for (std::size_t row = 0; row < stored_.size(); ++row) {
        const std::size_t index = stored_[row];
        if (starts_[index + 1] - starts_[index] >= length &&
            std::equal(wanted, wanted + length, folded_.constData() + starts_[index]))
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
