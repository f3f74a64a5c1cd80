// Values written by the writer, read back by our course database reader and by mdb-export.
#include "jet4_writer.h"
#include "readback.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace jet4 {
namespace {

using jet4test::readWithJetFile;
using jet4test::runTool;
using enum ColumnType;
using Bytes = std::vector<std::uint8_t>;

const Value kNull = std::monostate{};

// mdb-export hands Binary values over as C strings, so none of these starts with a zero byte.
// mdb-export prints empty texts like NULL ones; our reader tells them apart.
Table everyTypeTable() {
    Table table{"every_type",
                {{"text", Text, 40},
                 {"memo", Memo},
                 {"yesno", YesNo},
                 {"integer", Integer},
                 {"long", LongInteger},
                 {"double", Double},
                 {"datetime", DateTime},
                 {"binary", Binary},
                 {"ole", OleObject}},
                {}};
    table.rows = {
        {std::string("Қазақ"), std::string("Мәтін memo"), true, std::int32_t{-32768},
         std::int32_t{std::numeric_limits<std::int32_t>::min()}, -2.5, 46023.75,
         Bytes{0x7F, 0xFF, 0x10}, Bytes{0x00, 0x02}},
        {kNull, kNull, false, kNull, kNull, kNull, kNull, kNull, kNull},
        {std::string(), std::string(), false, std::int32_t{32767},
         std::int32_t{std::numeric_limits<std::int32_t>::max()}, 0.1, 36526.5, Bytes(255, 0xAB),
         Bytes{}},
    };
    return table;
}

TEST(ValueReadback, EveryColumnTypeKeepsValuesAndNullsForOurReader) {
    ScratchDir dir;
    const auto file = (dir / "types.mdb");
    writeDatabase(file, {everyTypeTable()});

    // Each cell as our reader reads it: NULL, its text, or (Binary, OLE) its bytes in hex.
    using Printed = std::optional<std::string>;
    const Printed null;
    const std::vector<std::vector<Printed>> expected = {
        {"Қазақ", "Мәтін memo", "1", "-32768", "-2147483648", "-2.5", "01/01/26 18:00:00", "7fff10",
         "0002"},
        {null, null, "0", null, null, null, null, null, null},
        // empty text, memo and OLE are values, not NULL
        {"", "", "0", "32767", "2147483647", "0.1", "01/01/00 12:00:00",
         jet4test::hex(Bytes(255, 0xAB)), ""},
    };
    std::vector<std::vector<Printed>> printed;
    for (const auto& row : readWithJetFile(file, "every_type").rows) {
        printed.emplace_back();
        for (std::size_t i = 0; i < row.size(); ++i) {
            const bool binary = i >= 7;
            printed.back().push_back(row[i].isNull ? null
                                     : binary      ? jet4test::hex(row[i].bytes)
                                                   : row[i].text);
        }
    }
    EXPECT_EQ(printed, expected);
}

TEST(ValueReadback, EveryColumnTypeExportsWithMdbExport) {
    ScratchDir dir;
    const auto file = (dir / "types.mdb");
    writeDatabase(file, {everyTypeTable()});
    const auto csv = runTool("mdb-export", {"-b", "hex", "-0", "NULL", "-T", "%Y-%m-%d %H:%M:%S",
                                            file.string(), "every_type"});
    std::string binaryHex;
    for (int i = 0; i < 255; ++i)
        binaryHex += "AB";
    const std::string expected =
        "text,memo,yesno,integer,long,double,datetime,binary,ole\n"
        "\"Қазақ\",\"Мәтін memo\",1,-32768,-2147483648,-2.5,\"2026-01-01 18:00:00\","
        "\"7FFF10\",\"0002\"\n"
        "NULL,NULL,0,NULL,NULL,NULL,NULL,NULL,NULL\n"
        "NULL,NULL,0,32767,2147483647,0.1,\"2000-01-01 12:00:00\",\"" +
        binaryHex + "\",\"\"\n";
    EXPECT_EQ(csv, expected);
}

// mdb-export's CSV for one text column: quoted, quotes doubled; an empty text prints as
// nothing, like NULL.
std::string csvColumn(const std::string& header, const std::vector<std::string>& values) {
    std::string out = header + "\n";
    for (const auto& value : values) {
        if (value.empty()) {
            out += "\n";
            continue;
        }
        out += '"';
        for (char c : value)
            out += c == '"' ? std::string("\"\"") : std::string(1, c);
        out += "\"\n";
    }
    return out;
}

TEST(ValueReadback, TextKeepsEveryCharacterInBothStoredForms) {
    const std::vector<std::string> texts = {
        "ӘҒҚҢӨҰҮҺІ әғқңөұүһі",                        // Kazakh letters (plain UTF-16)
        "Съешь же ещё этих мягких французских булок", // Russian
        "Plain ASCII, stored compressed: 0123456789 !?;:()",
        "Mixed: Қазақ тілі, 2 modules; Русский язык, 3 блока", // compressed, mode switches
        "Ѐ and Ā end in a zero byte, so no compression",
        "\xEF\xBB\xBF"
        "starts with a byte order mark",
        "quotes \" and commas , survive",
        "é ü ß © — “typographic” quotes €",
        std::string(255, 'x'),
        "",
    };
    Table table{"texts", {{"value", Text}}, {}};
    for (const auto& text : texts)
        table.rows.push_back({text});
    ScratchDir dir;
    const auto file = (dir / "texts.mdb");
    writeDatabase(file, {table});

    EXPECT_EQ(runTool("mdb-export", {file.string(), "texts"}), csvColumn("value", texts));
    const auto contents = readWithJetFile(file, "texts");
    ASSERT_EQ(contents.rows.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(contents.rows[i][0].text, texts[i]);
}

TEST(ValueReadback, AThousandRowsOverManyDataPagesReadBackInOrder) {
    Table units{"unit",
                {{"kodbl", Text, 2},
                 {"kodmod", Text, 2},
                 {"kodun", Text, 2},
                 {"nameun", Text},
                 {"number", LongInteger}},
                {}};
    std::vector<std::string> expectedLines;
    for (int i = 0; i < 1000; ++i) {
        const auto code = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
        const auto name = "Сабақ " + std::to_string(i) + ": әріптер мен дыбыстар";
        units.rows.push_back({code(i / 100), code(i / 10 % 10), code(i % 10), name, i});
        expectedLines.push_back("\"" + code(i / 100) + "\",\"" + code(i / 10 % 10) + "\",\"" +
                                code(i % 10) + "\",\"" + name + "\"," + std::to_string(i));
    }
    ScratchDir dir;
    const auto file = (dir / "units.mdb");
    writeDatabase(file, {units});
    ASSERT_GT(std::filesystem::file_size(file), 15u * 4096); // rows take many pages

    std::string expected = "kodbl,kodmod,kodun,nameun,number\n";
    for (const auto& line : expectedLines)
        expected += line + "\n";
    EXPECT_EQ(runTool("mdb-export", {file.string(), "unit"}), expected);
    EXPECT_EQ(readWithJetFile(file, "unit").rows.size(), 1000u);
}

// The value of a column of the wide table, and how our reader gives it ("" = NULL).
std::pair<Value, std::string> wideValue(ColumnType type, int i) {
    switch (type) {
    case LongInteger:
        return {std::int32_t{i}, std::to_string(i)};
    case Text:
    case Memo:
        return {"т" + std::to_string(i), "т" + std::to_string(i)};
    case YesNo:
        return {i % 4 == 2, i % 4 == 2 ? "1" : "0"};
    case Double:
        return {i + 0.5, std::to_string(i) + ".5"};
    default:
        return {std::monostate{}, ""};
    }
}

TEST(ValueReadback, TwoHundredFiftyFiveColumnsSpreadTheDefinitionOverPages) {
    Table wide{"wide", {}, {{}}};
    std::vector<std::string> printed;
    const ColumnType cycle[] = {LongInteger, Text, YesNo, Memo, Double, OleObject};
    for (int i = 0; i < 255; ++i) {
        const auto type = cycle[i % 6];
        wide.columns.push_back({"a_rather_long_column_name_" + std::to_string(i), type, 8});
        auto [value, text] = wideValue(type, i);
        wide.rows[0].push_back(std::move(value));
        printed.push_back(std::move(text));
    }
    ScratchDir dir;
    const auto file = (dir / "wide.mdb");
    writeDatabase(file, {wide});

    const auto schema = runTool("mdb-schema", {file.string(), "access"});
    for (const auto& column : wide.columns)
        EXPECT_NE(schema.find("[" + column.name + "]"), std::string::npos) << column.name;
    const auto contents = readWithJetFile(file, "wide");
    ASSERT_EQ(contents.columnNames.size(), 255u);
    ASSERT_EQ(contents.rows.size(), 1u);
    for (int i = 0; i < 255; ++i) {
        EXPECT_EQ(contents.columnNames[i], wide.columns[i].name);
        EXPECT_EQ(contents.rows[0][i].text, printed[i]) << i;
        EXPECT_EQ(contents.rows[0][i].isNull, printed[i].empty()) << i;
    }
}

} // namespace
} // namespace jet4
