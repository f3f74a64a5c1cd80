#include "rtf/tokenizer.h"

#include <limits>

namespace rtf {

namespace {

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

Token Tokenizer::next() {
    while (position_ < bytes_.size()) {
        const char c = bytes_[position_];
        switch (c) {
        case '{':
            ++position_;
            return {Token::Kind::GroupStart, {}};
        case '}':
            ++position_;
            return {Token::Kind::GroupEnd, {}};
        case '\\':
            return readControl();
        case '\r':
        case '\n':
            ++position_;
            continue;
        default: {
            const qsizetype start = position_;
            while (position_ < bytes_.size()) {
                const char d = bytes_[position_];
                if (d == '{' || d == '}' || d == '\\' || d == '\r' || d == '\n')
                    break;
                ++position_;
            }
            return {Token::Kind::Text, bytes_.sliced(start, position_ - start)};
        }
        }
    }
    return {};
}

Token Tokenizer::readControl() {
    ++position_; // the backslash
    if (position_ >= bytes_.size())
        return {};
    const char c = bytes_[position_];
    if (c == '\r' || c == '\n') {
        ++position_;
        return {Token::Kind::ControlWord, QByteArrayView("par")};
    }
    if (c == '\'') {
        ++position_;
        int value = 0;
        for (int digit = 0; digit < 2; ++digit) {
            const int nibble = position_ < bytes_.size() ? hexValue(bytes_[position_]) : -1;
            if (nibble < 0)
                return {Token::Kind::Text, {}}; // a broken escape is dropped
            value = value * 16 + nibble;
            ++position_;
        }
        return {Token::Kind::HexByte, {}, true, value};
    }
    if (!isLetter(c)) {
        ++position_;
        return {Token::Kind::ControlSymbol, {}, true, static_cast<unsigned char>(c)};
    }

    const qsizetype start = position_;
    while (position_ < bytes_.size() && isLetter(bytes_[position_]))
        ++position_;
    Token token{Token::Kind::ControlWord, bytes_.sliced(start, position_ - start)};

    bool negative = false;
    if (position_ + 1 < bytes_.size() && bytes_[position_] == '-' &&
        isDigit(bytes_[position_ + 1])) {
        negative = true;
        ++position_;
    }
    if (position_ < bytes_.size() && isDigit(bytes_[position_])) {
        constexpr qint64 limit = std::numeric_limits<int>::max();
        qint64 value = 0;
        while (position_ < bytes_.size() && isDigit(bytes_[position_])) {
            if (value <= limit)
                value = value * 10 + (bytes_[position_] - '0');
            ++position_;
        }
        if (value > limit)
            value = limit;
        token.hasParameter = true;
        token.parameter = static_cast<int>(negative ? -value : value);
    }
    if (position_ < bytes_.size() && bytes_[position_] == ' ')
        ++position_;
    return token;
}

QByteArrayView Tokenizer::takeBinary(qint64 count) {
    if (count <= 0)
        return {};
    const qsizetype available = bytes_.size() - position_;
    const qsizetype taken = count < available ? static_cast<qsizetype>(count) : available;
    const QByteArrayView data = bytes_.sliced(position_, taken);
    position_ += taken;
    return data;
}

} // namespace rtf
