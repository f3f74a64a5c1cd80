#include "text_encoding.h"

#include "common/data_error.h"

#include <gtest/gtest.h>

namespace jet4 {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct StoredTextCase {
    const char* utf8;
    bool mayCompress;
    Bytes stored;
};

TEST(StoredText, ChoosesTheShorterFormThatReadsBackAsTheSameText) {
    const StoredTextCase cases[] = {
        {"", true, {}},
        {"abc", true, {0xFF, 0xFE, 'a', 'b', 'c'}},
        {"abc", false, {'a', 0, 'b', 0, 'c', 0}},    // long memos stay plain
        {"é12", true, {0xFF, 0xFE, 0xE9, '1', '2'}}, // U+00E9 still fits one byte
        {"Қә", true, {0x9A, 0x04, 0xD9, 0x04}},      // Kazakh: compression saves nothing
        {"aҚb", true, {'a', 0, 0x9A, 0x04, 'b', 0}},
        {"abcdҚe", true, {0xFF, 0xFE, 'a', 'b', 'c', 'd', 0, 0x9A, 0x04, 0, 'e'}},
        {"abcdЀ", true, {'a', 0, 'b', 0, 'c', 0, 'd', 0, 0x00, 0x04}}, // U+0400 ends in 00
        {"\xEF\xBB\xBF"
         "ab",
         true,
         {0xFF, 0xFE, 0, 0xFF, 0xFE, 0, 'a', 'b'}},
        {"\xEF\xBB\xBF"
         "ab",
         false,
         {0xFF, 0xFE, 0, 0xFF, 0xFE, 0, 'a', 'b'}},
        {"\xF0\x9F\x98\x80", true, {0x3D, 0xD8, 0x00, 0xDE}}, // U+1F600 as a surrogate pair
    };
    for (const auto& c : cases)
        EXPECT_EQ(storedText(utf16FromUtf8(c.utf8), c.mayCompress), c.stored) << c.utf8;
}

TEST(StoredText, RefusesAByteOrderMarkThatCannotBeCompressed) {
    EXPECT_THROW(storedText(utf16FromUtf8("\xEF\xBB\xBF\xC4\x80"), true), DataError);
}

TEST(Utf16FromUtf8, RefusesMalformedUtf8) {
    const char* cases[] = {"\x80",
                           "a\xC3",
                           "\xC0\x80",
                           "\xE0\x80\x80",
                           "\xED\xA0\x80",
                           "\xF4\x90\x80\x80",
                           "\xF8\x88\x80\x80\x80",
                           "\xC3\x28"};
    for (const auto* text : cases)
        EXPECT_THROW(utf16FromUtf8(text), DataError) << text;
}

} // namespace
} // namespace jet4
