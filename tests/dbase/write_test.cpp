// Creating tables, appending, editing and posting; what lands in the file.
#include "dbase/table.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

using namespace dbase;

namespace {

std::vector<FieldDef> trajectoryFields(int units) {
    std::vector<FieldDef> fields{characterField("login", 50)};
    for (int i = 0; i < units; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "%02dx%02dx%02d", i / 100 + 1, i / 10 % 10, i % 10);
        fields.push_back(logicalField(key));
    }
    return fields;
}

std::uint16_t u16At(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

std::uint32_t u32At(const std::string& bytes, std::size_t at) {
    return u16At(bytes, at) | static_cast<std::uint32_t>(u16At(bytes, at + 2)) << 16;
}

} // namespace

TEST(Write, TrajectoryTableOf1002FieldsKeepsNamesAndHeaderLayout) {
    ScratchDir dir;
    const auto path = dir / "traektory.dbf";
    const auto fields = trajectoryFields(1001);
    {
        Table table = Table::create(path, fields);
        table.append();
        table.setText("login", "ivanov");
        for (int i = 1; i < table.fieldCount(); ++i)
            table.setText(i, i % 2 ? "True" : "False");
        table.post();
    }
    const std::string bytes = readFile(path);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x03);  // dBASE III, no memo
    EXPECT_EQ(static_cast<unsigned char>(bytes[29]), 0xC9); // cp1251
    EXPECT_EQ(u32At(bytes, 4), 1u);
    EXPECT_EQ(u16At(bytes, 8), 32 + 32 * 1002 + 1);
    EXPECT_EQ(u16At(bytes, 10), 1 + 50 + 1001);
    EXPECT_EQ(bytes[32 + 32 * 1002], '\r');
    EXPECT_EQ(bytes.size(), std::size_t{32 + 32 * 1002 + 1} + 1052 + 1);
    EXPECT_EQ(bytes.back(), '\x1A');

    Table table = Table::open(path);
    EXPECT_EQ(table.fields(), fields); // names as given, lowercase "x" included
    EXPECT_EQ(table.text("LOGIN"), "ivanov");
    EXPECT_EQ(table.text(1), "True");
    EXPECT_EQ(table.text(2), "False");
    EXPECT_EQ(table.fieldIndex("01X00X01"), 2);
    EXPECT_EQ(table.firstTrueLogical(), 1);
    EXPECT_EQ(table.firstTrueLogical(2), 3);
    EXPECT_EQ(table.firstTrueLogical(1001), 1001);
    EXPECT_EQ(table.fieldIndex("nosuch"), -1);
    EXPECT_THROW(table.text("nosuch"), DataError);
}

TEST(Write, PostWritesExactlyTheEditedRecord) {
    ScratchDir dir;
    const auto path = dir / "traektory.dbf";
    {
        Table table = Table::create(path, trajectoryFields(3));
        for (const char* login : {"a", "b", "c"}) {
            table.append();
            table.setText("login", login);
            table.post();
        }
    }
    const std::string before = readFile(path);
    Table table = Table::open(path, Access::ReadWrite);
    ASSERT_TRUE(table.locate({{"login", "b"}}));
    table.edit();
    table.setLogical("01x00x01", true);
    table.post();
    EXPECT_EQ(table.bytesWritten(), 1u + 50 + 3); // one record, nothing else

    const std::string after = readFile(path);
    ASSERT_EQ(after.size(), before.size());
    std::size_t firstChange = after.size(), lastChange = 0;
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i] != before[i]) {
            firstChange = std::min(firstChange, i);
            lastChange = i;
        }
    const std::size_t recordStart = 32 + 32 * 4 + 1 + 54; // second record
    EXPECT_EQ(firstChange, lastChange);
    EXPECT_EQ(firstChange, recordStart + 1 + 50 + 1);
    EXPECT_EQ(after[firstChange], 'T');
}

TEST(Write, AppendedRecordsGetBlankFieldsAndCountInHeader) {
    ScratchDir dir;
    const auto path = dir / "user.dbf";
    {
        Table table = Table::create(
            path, {characterField("login", 10), characterField("fio", 30), logicalField("flag")});
        table.append();
        table.setText("login", "petrov");
        table.post();
        EXPECT_EQ(table.recordCount(), 1);
        EXPECT_EQ(table.text("fio"), "");
        EXPECT_EQ(table.text("flag"), ""); // empty logical reads as empty text
        EXPECT_EQ(table.logical("flag"), std::nullopt);
        table.append();
        table.setText("login", "sidorov");
        table.first(); // moving posts the appended record
        EXPECT_EQ(table.recordCount(), 2);
    }
    EXPECT_EQ(u32At(readFile(path), 4), 2u);
    Table table = Table::open(path);
    table.last();
    EXPECT_EQ(table.text("login"), "sidorov");
}

// A table opened for appending alone reads none of its records, yet appends after every record
// in the file, another handle's appends since it was opened included; edits through it reach the
// records it appended; a file shorter than its count is refused.
TEST(Write, OpenForAppendWritesAfterEveryRecordWithoutReadingThem) {
    ScratchDir dir;
    const auto path = dir / "journal.dbf";
    {
        Table table = Table::create(path, {characterField("login", 10), logicalField("flag")});
        for (const char* login : {"a", "b", "c"}) {
            table.append();
            table.setText("login", login);
            table.post();
        }
    }
    Table appender = Table::openForAppend(path);
    EXPECT_EQ(appender.recordCount(), 0);
    {
        Table other = Table::open(path, Access::ReadWrite);
        other.append();
        other.setText("login", "d");
        other.post();
    }
    appender.append();
    appender.setText("login", "e");
    appender.post();
    EXPECT_EQ(appender.text("login"), "e");
    appender.edit();
    appender.setLogical("flag", true);
    appender.post();

    Table table = Table::open(path);
    std::vector<std::string> logins;
    for (table.first(); !table.eof(); table.next())
        logins.push_back(table.text("login") + (table.logical("flag") == true ? "+" : ""));
    EXPECT_EQ(logins, (std::vector<std::string>{"a", "b", "c", "d", "e+"}));
    EXPECT_EQ(u32At(readFile(path), 4), 5u);

    // Cut short: the header counts 5 records, the file holds 4.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 12);
    Table cut = Table::openForAppend(path);
    EXPECT_THROW(
        {
            cut.append();
            cut.post();
        },
        DataError);
    EXPECT_EQ(u32At(readFile(path), 4), 5u);
}

TEST(Write, RefusedValuesLeaveTheRecordAsItWas) {
    ScratchDir dir;
    const auto path = dir / "user.dbf";
    Table table = Table::create(path, {characterField("login", 5), logicalField("ok"),
                                       FieldDef{"n", FieldType::Numeric, 4, 0}});
    table.append();
    table.setText("login", "abc");
    table.post();
    table.edit();
    struct Case {
        const char* field;
        const char* value;
    };
    for (const Case& c : {Case{"login", "toolong"}, // 7 bytes in a 5-byte field
                          Case{"login", "әлем"},    // Kazakh letters are not in cp1251
                          Case{"ok", "maybe"},      // not a logical value
                          Case{"n", "12345"},       // does not fit 4 characters
                          Case{"n", "1x"}}) {       // not a number
        EXPECT_THROW(table.setText(c.field, c.value), DataError) << c.field << "=" << c.value;
    }
    table.post();
    Table reread = Table::open(path);
    EXPECT_EQ(reread.text("login"), "abc");
    EXPECT_EQ(reread.text("ok"), "");
    EXPECT_EQ(reread.text("n"), "");
}

TEST(Write, CreateRefusesAnExistingFileAndBadDefinitions) {
    ScratchDir dir;
    const auto path = dir / "t.dbf";
    Table::create(path, {characterField("a", 1)});
    EXPECT_THROW(Table::create(path, {characterField("a", 1)}), DataError);
    const std::vector<std::vector<FieldDef>> bad{
        {},
        {characterField("a", 0)},
        {characterField("a", 255)},
        {characterField("name_too_long", 1)},
        {characterField("a", 1), characterField("A", 1)},
        {FieldDef{"t", 'T', 8, 0}},
        {characterField("bad name", 1)},
    };
    for (std::size_t i = 0; i < bad.size(); ++i)
        EXPECT_THROW(Table::create(dir / ("bad" + std::to_string(i) + ".dbf"), bad[i]), DataError)
            << "case " << i;
    EXPECT_THROW(Table::create(dir / "cp.dbf", {characterField("a", 1)}, 65001), DataError);
    EXPECT_TRUE(Table::remove(path));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(Table::remove(path));
}

TEST(Write, ReadOnlyTablesAndBrowseStateRefuseWrites) {
    ScratchDir dir;
    const auto path = dir / "t.dbf";
    {
        Table table = Table::create(path, {characterField("a", 3)});
        EXPECT_THROW(table.setText("a", "x"), DataError); // not editing
        EXPECT_THROW(table.edit(), DataError);            // no record to edit
        table.append();
        table.setText("a", "x");
        table.post();
    }
    Table table = Table::open(path);
    EXPECT_THROW(table.append(), DataError);
    EXPECT_THROW(table.edit(), DataError);
}

TEST(Write, CancelDropsTheEditAndAnUnpostedAppend) {
    ScratchDir dir;
    Table table = Table::create(dir / "t.dbf", {characterField("a", 3)});
    table.append();
    table.setText("a", "one");
    table.post();
    table.edit();
    table.setText("a", "two");
    EXPECT_EQ(table.text("a"), "two"); // reads see the edit buffer
    table.cancel();
    EXPECT_EQ(table.text("a"), "one");
    table.append();
    table.cancel();
    EXPECT_EQ(table.recordCount(), 1);
    EXPECT_EQ(table.text("a"), "one");
    table.refresh();
    EXPECT_EQ(table.recordCount(), 1);
}
