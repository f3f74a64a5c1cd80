// Code pages: the language-driver byte we write and read, text stored in the table's code page.
#include "dbase/table.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

using namespace dbase;

TEST(CodePage, TextRoundTripsThroughEachCodePageWithItsDriverByte) {
    ScratchDir dir;
    struct Case {
        CodePage codePage;
        std::uint8_t driver;
        const char* text;
        const char* bytes; // the text in that code page
    };
    for (const Case& c : {
             Case{437, 0x01, "Größe",
                  "Gr\x94\xE1"
                  "e"},
             Case{850, 0x02, "Ærø", "\x92r\x9B"},
             Case{866, 0x65, "Дом", "\x84\xAE\xAC"},
             Case{1250, 0xC8, "Łódź", "\xA3\xF3\x64\x9F"},
             Case{1251, 0xC9, "Дом", "\xC4\xEE\xEC"},
             Case{1252, 0x03, "café", "caf\xE9"},
         }) {
        const auto path = dir / ("cp" + std::to_string(c.codePage) + ".dbf");
        {
            Table table = Table::create(path, {characterField("word", 10)}, c.codePage);
            table.append();
            table.setText("word", c.text);
            table.post();
        }
        const std::string file = readFile(path);
        EXPECT_EQ(static_cast<unsigned char>(file[29]), c.driver) << c.codePage;
        EXPECT_EQ(file.substr(32 + 32 + 1 + 1, std::string(c.bytes).size()), c.bytes) << c.codePage;
        Table table = Table::open(path);
        EXPECT_EQ(table.codePage(), c.codePage);
        EXPECT_EQ(table.text("word"), c.text) << c.codePage;
        EXPECT_EQ(codePageOfLanguageDriver(c.driver), c.codePage);
    }
}

TEST(CodePage, DriverZeroMeansTheDefaultUnlessTheCallerNamesOne) {
    ScratchDir dir;
    const auto path = dir / "t.dbf";
    {
        Table table = Table::create(path, {characterField("word", 10)}, 866);
        table.append();
        table.setText("word", "Дом");
        table.post();
    }
    std::string bytes = readFile(path);
    bytes[29] = 0;
    writeFile(path, bytes);
    EXPECT_EQ(Table::open(path).codePage(), kDefaultCodePage);
    EXPECT_EQ(Table::open(path, Access::ReadOnly, 866).text("word"), "Дом");
    // Bytes without meaning in the code page read as U+FFFD, never as something else.
    EXPECT_EQ(TextCodec(1251).decodeLenient("a\x98"
                                            "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(TextCodec(1251).decode("a\x98"
                                     "b"),
              std::nullopt);
    EXPECT_EQ(TextCodec(1251).encode("Қ"), std::nullopt);
}
