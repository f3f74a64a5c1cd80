#include "jet4_writer.h"
#include "readback.h"
#include "scratch_dir.h"

#include "common/data_error.h"

#include <gtest/gtest.h>

#include <fstream>

namespace jet4 {
namespace {

using enum ColumnType;

struct ErrorCase {
    const char* what;
    std::vector<Table> tables;
    std::string messagePart;
};

Table oneColumn(ColumnType type, Value value, int textLength = 255) {
    return {"t", {{"c", type, textLength}}, {{std::move(value)}}};
}

std::vector<ErrorCase> errorCases() {
    const Value null = std::monostate{};
    Table tooWide{"t", {}, {{}}};
    for (int i = 0; i < 8; ++i) { // 8 x 510 bytes: U+0400 keeps the text uncompressed
        tooWide.columns.push_back({"c" + std::to_string(i), Text});
        tooWide.rows[0].push_back("Ѐ" + std::string(254, 'a'));
    }
    Table wrongWidth{"t", {{"a", LongInteger}, {"b", LongInteger}}, {{1, 2}, {1}}};
    return {
        {"duplicate table", {oneColumn(Text, null), oneColumn(Text, null)}, "duplicate table"},
        {"duplicate table, other case",
         {{"Unit", {{"c", Text}}, {}}, {"uNIT", {{"c", Text}}, {}}},
         "duplicate table"},
        {"reserved name", {{"MSysQueries", {{"c", Text}}, {}}}, "reserved"},
        {"empty table name", {{"", {{"c", Text}}, {}}}, "1 to 64"},
        {"name with a dot", {{"a.b", {{"c", Text}}, {}}}, ". ! `"},
        {"name too long", {{std::string(65, 'n'), {{"c", Text}}, {}}}, "1 to 64"},
        {"no columns", {{"t", {}, {}}}, "1 to 255 columns"},
        {"duplicate column", {{"t", {{"c", Text}, {"C", Memo}}, {}}}, "duplicate column"},
        {"text length 0", {oneColumn(Text, null, 0)}, "1 to 255 characters"},
        {"text length 256", {oneColumn(Text, null, 256)}, "1 to 255 characters"},
        {"row too short", {wrongWidth}, "table 't', row 2: 1 values for 2 columns"},
        {"text in a number",
         {oneColumn(LongInteger, std::string("1"))},
         "column 'c': expects an integer, got text"},
        {"number in a text", {oneColumn(Text, std::int32_t{1})}, "expects text, got an integer"},
        {"NULL Yes/No", {oneColumn(YesNo, null)}, "expects a Yes/No value, got NULL"},
        {"text too long",
         {oneColumn(Text, std::string("абв"), 2)},
         "text of 3 characters; the column holds 2"},
        {"Integer out of range", {oneColumn(Integer, std::int32_t{32768})}, "out of the Integer"},
        {"Binary too long", {oneColumn(Binary, std::vector<std::uint8_t>(256))}, "holds 255"},
        {"invalid UTF-8", {oneColumn(Memo, std::string("\xC3("))}, "invalid UTF-8"},
        {"byte order mark with U+0100",
         {oneColumn(Text, std::string("\xEF\xBB\xBF\xC4\x80"))},
         "cannot be stored"},
        {"OLE of 16 MiB",
         {oneColumn(OleObject, std::vector<std::uint8_t>(1 << 24))},
         "at most 16777215"},
        {"row wider than a page", {tooWide}, "a row holds at most 4080"},
    };
}

TEST(WriterErrors, BadTablesAndValuesThrowDataErrorAndLeaveTheOldFile) {
    ScratchDir dir;
    const auto file = (dir / "unit.mdb");
    for (const auto& c : errorCases()) {
        { std::ofstream(file) << "previous"; }
        try {
            writeDatabase(file, c.tables);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const DataError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.messagePart), std::string::npos) << c.what << ": " << message;
            EXPECT_EQ(message.rfind(file.string(), 0), 0u) << c.what << ": " << message;
        }
        std::ifstream in(file);
        std::string content;
        in >> content;
        EXPECT_EQ(content, "previous") << c.what;
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp")) << c.what;
    }
}

TEST(WriterErrors, AnUnwritableFileThrowsDataErrorNamingIt) {
    ScratchDir dir;
    const auto file = (dir / "missing-directory") / "unit.mdb";
    try {
        writeDatabase(file, {{"t", {{"c", Text}}, {}}});
        ADD_FAILURE() << "no error";
    } catch (const DataError& error) {
        EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos);
    }
}

} // namespace
} // namespace jet4
