// Moving over records, locating, refreshing: the cursor as the screens use it.
#include "dbase/table.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

using namespace dbase;

namespace {

// A table of rows (login, fio) in a fresh directory.
class CursorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Table table = Table::create(path, {characterField("login", 20), characterField("fio", 40)});
        for (const auto& [login, fio] : rows) {
            table.append();
            table.setText("login", login);
            table.setText("fio", fio);
            table.post();
        }
    }

    ScratchDir dir;
    std::filesystem::path path = dir / "user.dbf";
    std::vector<std::pair<std::string, std::string>> rows{{"anna", "Анна Петрова"},
                                                          {"Anna", "Anna Smith"},
                                                          {"boris", "Борис"},
                                                          {"vera", "Анна Петрова"}};
};

} // namespace

TEST_F(CursorTest, WalksForwardAndBackWithEofAndBof) {
    Table table = Table::open(path);
    EXPECT_TRUE(table.bof());
    EXPECT_FALSE(table.eof());
    std::vector<std::string> seen;
    for (table.first(); !table.eof(); table.next())
        seen.push_back(table.text("login"));
    EXPECT_EQ(seen, (std::vector<std::string>{"anna", "Anna", "boris", "vera"}));
    EXPECT_EQ(table.text("login"), "vera"); // at eof the cursor stays on the last record
    EXPECT_EQ(table.recNo(), 4);
    table.prior();
    EXPECT_EQ(table.text("login"), "boris");
    table.first();
    table.prior();
    EXPECT_TRUE(table.bof());
    EXPECT_EQ(table.recNo(), 1);
}

TEST_F(CursorTest, MoveByStopsAtTheEnds) {
    Table table = Table::open(path);
    struct Case {
        long from, by, recNo;
        bool eof, bof;
    };
    for (const Case& c : {Case{1, 2, 3, false, false}, Case{1, 3, 4, false, false},
                          Case{1, 100, 4, true, false}, Case{4, -2, 2, false, false},
                          Case{4, -100, 1, false, true}, Case{2, 0, 2, false, false}}) {
        table.first();
        table.moveBy(c.from - 1);
        table.moveBy(c.by);
        EXPECT_EQ(table.recNo(), c.recNo) << c.from << " by " << c.by;
        EXPECT_EQ(table.eof(), c.eof) << c.from << " by " << c.by;
        EXPECT_EQ(table.bof(), c.bof) << c.from << " by " << c.by;
    }
    EXPECT_EQ(table.recordCount(), 4);
}

TEST_F(CursorTest, LocateIsExactAndCaseSensitiveAndKeepsTheCursorWhenNothingMatches) {
    Table table = Table::open(path);
    EXPECT_TRUE(table.locate({{"login", "Anna"}}));
    EXPECT_EQ(table.recNo(), 2);
    EXPECT_TRUE(table.locate({{"LOGIN", "anna"}}));
    EXPECT_EQ(table.recNo(), 1);
    EXPECT_TRUE(table.locate({{"fio", "Анна Петрова"}, {"login", "vera"}}));
    EXPECT_EQ(table.recNo(), 4);

    table.first();
    table.next(); // on "Anna"
    for (const auto& condition : std::vector<std::vector<std::pair<std::string, std::string>>>{
             {{"login", "ANNA"}},                        // letter case differs
             {{"login", "ann"}},                         // partial value
             {{"login", "anna "}},                       // trailing blank
             {{"login", "anna"}, {"fio", "Anna Smith"}}, // fields from two records
             {{"login", "әлем"}},                        // not storable in cp1251
             {{"login", std::string(21, 'a')}}}) {       // longer than the field
        EXPECT_FALSE(table.locate(condition));
        EXPECT_EQ(table.recNo(), 2) << "a failed locate moved the cursor";
    }
    EXPECT_THROW(table.locate({{"nosuch", "x"}}), DataError);
}

TEST_F(CursorTest, DeletedRecordsAreSkipped) {
    std::string bytes = readFile(path);
    const std::size_t recordStart = 32 + 2 * 32 + 1;
    bytes[recordStart + 61] = '*'; // second record (length 61) marked deleted
    writeFile(path, bytes);
    Table table = Table::open(path);
    EXPECT_EQ(table.recordCount(), 3);
    table.moveBy(1);
    EXPECT_EQ(table.text("login"), "boris");
    EXPECT_FALSE(table.locate({{"login", "Anna"}}));
}

TEST_F(CursorTest, RefreshShowsWhatAnotherHandlePosted) {
    Table reader = Table::open(path);
    reader.moveBy(2); // boris
    Table writer = Table::open(path, Access::ReadWrite);
    ASSERT_TRUE(writer.locate({{"login", "boris"}}));
    writer.edit();
    writer.setText("fio", "Борис Иванов");
    writer.post();
    writer.append();
    writer.setText("login", "gleb");
    writer.post();

    EXPECT_EQ(reader.text("fio"), "Борис"); // not yet re-read
    reader.refresh();
    EXPECT_EQ(reader.text("fio"), "Борис Иванов");
    EXPECT_EQ(reader.recNo(), 3);
    EXPECT_EQ(reader.recordCount(), 5);
}

TEST(Cursor, EmptyTableHasNoCurrentRecord) {
    ScratchDir dir;
    Table table = Table::create(dir / "t.dbf", {characterField("a", 2)});
    EXPECT_TRUE(table.eof());
    EXPECT_TRUE(table.bof());
    EXPECT_EQ(table.recNo(), 0);
    table.moveBy(5);
    EXPECT_TRUE(table.eof());
    EXPECT_THROW(table.text("a"), DataError);
    EXPECT_FALSE(table.locate({{"a", ""}}));
}
