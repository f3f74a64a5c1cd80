// The catalogue and the table definitions as mdbtools' command-line tools see them.
#include "jet4_writer.h"
#include "readback.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace jet4 {
namespace {

using jet4test::runTool;
using enum ColumnType;

std::vector<Table> courseTables() {
    return {
        {"kb",
         {{"zagolovok", Text}, {"zagolovok2", Text}, {"base", YesNo}, {"kaz", LongInteger}},
         {{std::string("Курс"), std::string("Екінші жол"), true, std::monostate{}}}},
        {"blok", {{"kodbl", Text, 2}, {"namebl", Text}}, {}},
        {"сөздік", {{"word", Text, 50}, {"znach", Memo}, {"ozvuch", OleObject}}, {}},
        {"types",
         {{"i", Integer}, {"d", Double}, {"t", DateTime}, {"b", Binary}, {"y", YesNo}},
         {}},
    };
}

TEST(Catalogue, ToolsSeeAJet4FileWithExactlyTheUserTables) {
    ScratchDir dir;
    const auto file = (dir / "unit.mdb");
    writeDatabase(file, courseTables());

    EXPECT_EQ(runTool("mdb-ver", {file.string()}), "JET4\n");
    EXPECT_EQ(runTool("mdb-tables", {"-1", file.string()}), "kb\nblok\nсөздік\ntypes\n");
    EXPECT_EQ(runTool("mdb-tables", {"-1", "-S", file.string()}),
              "MSysObjects\nkb\nblok\nсөздік\ntypes\n");
    EXPECT_EQ(runTool("mdb-export", {file.string(), "blok"}), "kodbl,namebl\n"); // no rows
}

TEST(Catalogue, MdbSchemaShowsEveryColumnType) {
    ScratchDir dir;
    const auto file = (dir / "unit.mdb");
    writeDatabase(file, courseTables());
    const auto schema = runTool("mdb-schema", {file.string(), "access"});

    const char* expectedLines[] = {
        "[zagolovok]\t\t\tText (255)",
        "[base]\t\t\tBoolean NOT NULL",
        "[kaz]\t\t\tLong Integer",
        "[kodbl]\t\t\tText (2)",
        "[word]\t\t\tText (50)",
        "[znach]\t\t\tMemo/Hyperlink (255)",
        "[ozvuch]\t\t\tOLE (255)",
        "[i]\t\t\tInteger",
        "[d]\t\t\tDouble",
        "[t]\t\t\tDateTime",
        "[b]\t\t\tBinary",
        "CREATE TABLE [сөздік]",
    };
    for (const auto* line : expectedLines)
        EXPECT_NE(schema.find(line), std::string::npos) << line << "\nin\n" << schema;
}

TEST(Catalogue, TheSameTablesGiveTheSameBytes) {
    ScratchDir dir;
    const auto read = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    writeDatabase((dir / "a.mdb"), courseTables());
    writeDatabase((dir / "b.mdb"), courseTables());
    const auto bytes = read((dir / "a.mdb"));
    EXPECT_EQ(bytes.size() % 4096, 0u);
    EXPECT_TRUE(bytes == read((dir / "b.mdb")));
}

} // namespace
} // namespace jet4
