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

namespace {

Table createWithWord(const std::filesystem::path& path, CodePage codePage, const char* word) {
    Table table = Table::create(path, {characterField("word", 40)}, codePage);
    table.append();
    table.setText("word", word);
    table.post();
    return table;
}

} // namespace

TEST(CodePage, KazakhTablesKeepThe1251DriverByteAndNameRk1048InACpgFile) {
    ScratchDir dir;
    const auto path = dir / "user.dbf";
    createWithWord(path, kKazakhCodePage, "Айгүл Қожахметова");
    const std::string file = readFile(path);
    EXPECT_EQ(static_cast<unsigned char>(file[29]), 0xC9);
    EXPECT_EQ(readFile(dir / "user.cpg"), "RK1048");
    // ү is 0xBF and Қ 0x8D in RK1048 (ї and Ќ in 1251); the Russian letters keep their bytes.
    EXPECT_EQ(file.substr(32 + 32 + 1 + 1, 17), "\xC0\xE9\xE3\xBF\xEB \x8D\xEE\xE6\xE0\xF5\xEC\xE5"
                                                "\xF2\xEE\xE2\xE0");
    Table table = Table::open(path);
    EXPECT_EQ(table.codePage(), kKazakhCodePage);
    EXPECT_EQ(table.text("word"), "Айгүл Қожахметова");
    // The same bytes through the driver byte alone: the Russian reads the same, the Kazakh
    // letters as the 1251 letters in their places.
    EXPECT_EQ(Table::open(path, Access::ReadOnly, 1251).text("word"), "Айгїл Ќожахметова");
}

TEST(CodePage, ACpgFileWinsOverTheDriverByteInAnyLetterCase) {
    ScratchDir dir;
    const auto path = dir / "user.dbf";
    createWithWord(path, 1251, "ѓ");
    EXPECT_FALSE(std::filesystem::exists(dir / "user.cpg")) << "1251 is named by its driver byte";
    for (const char* name : {"user.cpg", "user.CPG", "User.Cpg"}) {
        writeFile(dir / name, " rk1048\r\n");
        EXPECT_EQ(Table::open(path).codePage(), kKazakhCodePage) << name;
        std::filesystem::remove(dir / name);
    }
    writeFile(dir / "user.cpg", "866");
    EXPECT_EQ(Table::open(path).codePage(), 866);
    // A name this program does not know stops the opening, naming the .cpg.
    writeFile(dir / "user.cpg", "KLINGON-1");
    EXPECT_THROW(
        {
            try {
                Table::open(path);
            } catch (const DataError& error) {
                EXPECT_NE(std::string(error.what()).find("user.cpg"), std::string::npos);
                throw;
            }
        },
        DataError);
    // The caller's code page still overrides everything.
    EXPECT_EQ(Table::open(path, Access::ReadOnly, 1251).codePage(), 1251);
}

TEST(CodePage, CreatingAndRemovingATableKeepsItsCpgFileInStep) {
    ScratchDir dir;
    const auto path = dir / "~trac1~.dbf";
    writeFile(dir / "~trac1~.cpg", "RK1048"); // left over, without its table
    createWithWord(path, 1251, "Дом");
    EXPECT_FALSE(std::filesystem::exists(dir / "~trac1~.cpg"));
    EXPECT_EQ(Table::open(path).text("word"), "Дом");
    ASSERT_TRUE(Table::remove(path));
    createWithWord(path, kKazakhCodePage, "Үй");
    EXPECT_TRUE(std::filesystem::exists(dir / "~trac1~.cpg"));
    ASSERT_TRUE(Table::remove(path));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(CodePage, NamesOfCodePages) {
    struct Case {
        const char* name;
        std::optional<CodePage> codePage;
    };
    for (const Case& c :
         {Case{"RK1048", kKazakhCodePage}, Case{"kz-1048", kKazakhCodePage},
          Case{"STRK1048-2002", kKazakhCodePage}, Case{"UTF-8", 65001}, Case{"utf8", 65001},
          Case{"1251", 1251}, Case{"CP866", 866}, Case{"ANSI 1252", 1252},
          Case{"Windows-1250", 1250}, Case{"  1251\n", 1251}, Case{"", std::nullopt},
          Case{"CP", std::nullopt}, Case{"99999", std::nullopt}, Case{"1251x", std::nullopt},
          Case{"LATIN-1", std::nullopt}}) {
        EXPECT_EQ(codePageOfName(c.name), c.codePage) << '"' << c.name << '"';
    }
    for (const CodePage codePage : {kKazakhCodePage, 65001, 1251, 866})
        EXPECT_EQ(codePageOfName(codePageName(codePage)), codePage) << codePage;
    EXPECT_EQ(languageDriverOfCodePage(kKazakhCodePage), languageDriverOfCodePage(1251));
    EXPECT_EQ(codePageOfLanguageDriver(0xC9), 1251);
}
