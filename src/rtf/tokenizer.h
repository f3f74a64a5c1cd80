#pragma once

// Splits RTF bytes into tokens: group braces, control words with their
// optional numeric parameter, control symbols, \'hh bytes and runs of plain
// text. Carriage returns and line feeds between tokens carry no meaning in RTF
// and are dropped; a backslash before a line end reads as \par.
//
// The tokenizer only looks at the bytes it was given and never reads past
// them: a truncated control word or \'h escape at the end simply ends the
// stream. Numeric parameters are clamped to the int range, so "huge numbers"
// never overflow.

#include <QByteArrayView>

namespace rtf {

struct Token {
    enum class Kind {
        End,           // no bytes left
        GroupStart,    // {
        GroupEnd,      // }
        ControlWord,   // \word or \wordN; `text` holds the word without the backslash
        ControlSymbol, // \x for a non-letter x; `parameter` holds x
        HexByte,       // \'hh; `parameter` holds the byte value
        Text,          // a run of plain bytes; `text` views them
    };
    Kind kind = Kind::End;
    QByteArrayView text;
    bool hasParameter = false;
    int parameter = 0;
};

class Tokenizer {
public:
    // `bytes` must outlive the tokenizer and every token it returns.
    explicit Tokenizer(QByteArrayView bytes) : bytes_(bytes) {}

    Token next();

    // Takes up to `count` raw bytes following a \binN word (fewer when the
    // data ends first; none for a negative count).
    QByteArrayView takeBinary(qint64 count);

    bool atEnd() const { return position_ >= bytes_.size(); }

private:
    Token readControl();

    QByteArrayView bytes_;
    qsizetype position_ = 0;
};

} // namespace rtf
