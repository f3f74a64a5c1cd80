#include "common/data_error.h"
#include "coursedb/jet_text.h"

#include <gtest/gtest.h>

using coursedb::decodeJet3Text;
using coursedb::decodeJet4Text;

namespace {

std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

struct Jet4Case {
    const char* what;
    std::string stored;
    std::string utf8;
};

TEST(DecodeJet4Text, PlainAndCompressedForms) {
    const Jet4Case cases[] = {
        {"empty", "", ""},
        {"plain UTF-16LE", bytes({'A', 0, 0x1F, 0x04}), "A\xD0\x9F"},
        {"compressed, one byte per character", bytes({0xFF, 0xFE, 'a', 'b', 0xE9}), "ab\xC3\xA9"},
        {"compressed, switching to two bytes and back",
         bytes({0xFF, 0xFE, 'x', 0, 0x1F, 0x04, 0, 'y'}), "x\xD0\x9Fy"},
        {"surrogate pair kept", bytes({0x3D, 0xD8, 0x00, 0xDE}), "\xF0\x9F\x98\x80"},
        {"unpaired surrogate", bytes({0x3D, 0xD8, 'a', 0}),
         "\xEF\xBF\xBD"
         "a"},
        {"dangling byte, plain", bytes({'a', 0, 'b'}), "a\xEF\xBF\xBD"},
        {"dangling byte, compressed two-byte run", bytes({0xFF, 0xFE, 'a', 0, 'b'}),
         "a\xEF\xBF\xBD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeJet4Text(c.stored), c.utf8) << c.what;
}

TEST(DecodeJet3Text, CodePageBytesBecomeUtf8) {
    EXPECT_EQ(decodeJet3Text(bytes({'a', 0xE9, 0x80}), "CP1252"), "a\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(decodeJet3Text(bytes({0xCF, 0xF0}), "CP1251"), "\xD0\x9F\xD1\x80");
    EXPECT_EQ(decodeJet3Text(bytes({'a', 0x81, 'b'}), "CP1252"), "a\xEF\xBF\xBD"
                                                                 "b");
    EXPECT_THROW(decodeJet3Text("a", "NO-SUCH-CHARSET"), DataError);
}

} // namespace
