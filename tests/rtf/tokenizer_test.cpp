#include "rtf/tokenizer.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rtf {
namespace {

// Each token as a short string: "{", "}", "\word", "\word=N", "sym:x", "hex:N", "text:..."
std::vector<std::string> tokens(QByteArrayView bytes) {
    Tokenizer tokenizer(bytes);
    std::vector<std::string> out;
    for (Token t = tokenizer.next(); t.kind != Token::Kind::End; t = tokenizer.next()) {
        switch (t.kind) {
        case Token::Kind::GroupStart:
            out.push_back("{");
            break;
        case Token::Kind::GroupEnd:
            out.push_back("}");
            break;
        case Token::Kind::ControlWord:
            out.push_back("\\" + t.text.toByteArray().toStdString() +
                          (t.hasParameter ? "=" + std::to_string(t.parameter) : ""));
            break;
        case Token::Kind::ControlSymbol:
            out.push_back("sym:" + std::string(1, static_cast<char>(t.parameter)));
            break;
        case Token::Kind::HexByte:
            out.push_back("hex:" + std::to_string(t.parameter));
            break;
        case Token::Kind::Text:
            out.push_back("text:" + t.text.toByteArray().toStdString());
            break;
        case Token::Kind::End:
            break;
        }
    }
    return out;
}

using Tokens = std::vector<std::string>;

TEST(Tokenizer, SplitsSyntax) {
    const struct {
        const char* input;
        Tokens expected;
    } cases[] = {
        {"{\\b bold}", {"{", "\\b", "text:bold", "}"}},
        {"\\fs24\\b0 x", {"\\fs=24", "\\b=0", "text:x"}},
        {"\\li-720 x", {"\\li=-720", "text:x"}},
        {"\\u1234?", {"\\u=1234", "text:?"}},
        {"\\u-3913 a", {"\\u=-3913", "text:a"}},
        // only one space ends a control word; the next is text
        {"\\par  x", {"\\par", "text: x"}},
        // a hyphen without digits is text
        {"\\word-x", {"\\word", "text:-x"}},
        {"\\'e9\\'C0", {"hex:233", "hex:192"}},
        {"\\{\\}\\\\\\~\\*", {"sym:{", "sym:}", "sym:\\", "sym:~", "sym:*"}},
        // line ends are not text; a backslash before one is \par
        {"a\r\nb\\\nc", {"text:a", "text:b", "\\par", "text:c"}},
        {"\\99", {"sym:9", "text:9"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tokens(c.input), c.expected) << c.input;
}

TEST(Tokenizer, ClampsAndStopsAtTheEnd) {
    const struct {
        const char* input;
        Tokens expected;
    } cases[] = {
        {"\\bin99999999999999999999", {"\\bin=2147483647"}},
        {"\\u-99999999999999", {"\\u=-2147483647"}},
        {"text\\", {"text:text"}},
        {"\\'4", {"text:"}},
        {"\\'zz", {"text:", "text:zz"}},
        {"\\", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tokens(c.input), c.expected) << c.input;
}

TEST(Tokenizer, TakesBinaryDataNoFurtherThanTheBytes) {
    Tokenizer tokenizer("\\bin3 {}\\x}");
    EXPECT_EQ(tokenizer.next().parameter, 3);
    EXPECT_EQ(tokenizer.takeBinary(3), QByteArrayView("{}\\"));
    EXPECT_EQ(tokenizer.next().text, QByteArrayView("x"));
    EXPECT_EQ(tokenizer.takeBinary(1000), QByteArrayView("}"));
    EXPECT_TRUE(tokenizer.atEnd());
    EXPECT_TRUE(tokenizer.takeBinary(-5).isEmpty());
}

} // namespace
} // namespace rtf
