// The typed calls of CourseDb over tables held in memory: which rows, in which order,
// names matched without regard to letter case, logical fields of several column types.
#include "common/data_error.h"
#include "coursedb/course_db.h"
#include "coursedb/plain_text.h"
#include "vocabulary_entries.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace coursedb;

namespace {

// Serves whole Table values from a vector as a TableSource. readTable returns a copy of the first
// table whose name matches without regard to ASCII letter case, and throws DataError naming the
// path and the asked-for name when none matches.
class TablesInMemory : public TableSource {
public:
    // reads may be null, and then calls go uncounted. The counter belongs to the caller and must
    // outlive this source.
    explicit TablesInMemory(std::vector<Table> tables, int* reads = nullptr)
        : tables_(std::move(tables)), reads_(reads) {}
    const std::filesystem::path& path() const override { return path_; }
    // Names come in stored order and in their stored case, whatever case the callers use to read
    // them.
    std::vector<std::string> tableNames() const override {
        std::vector<std::string> names;
        for (const auto& table : tables_)
            names.push_back(table.name);
        return names;
    }
    // The count rises before the lookup, so a read of a missing table counts too.
    Table readTable(std::string_view name) const override {
        if (reads_)
            ++*reads_;
        for (const auto& table : tables_)
            if (equalsIgnoringAsciiCase(table.name, name))
                return table;
        // MissingTableOrFieldNamesFileAndName looks for the path and for the table name in double
        // quotes in this message.
        throw DataError(path_.string() + ": the database has no table \"" + std::string(name) +
                        "\"");
    }

private:
    // A fixed path, so that error messages can be searched for it.
    std::filesystem::path path_ = "/course/unit.mdb";
    std::vector<Table> tables_;
    int* reads_;
};

// Every column starts as Text; callers change a column's type afterwards by its index, as kbTable
// and the credits and vocabulary tests do.
Table textTable(std::string name, std::vector<std::string> columns,
                std::vector<std::vector<Cell>> rows) {
    Table table{std::move(name), {}, std::move(rows)};
    for (auto& column : columns)
        table.columns.push_back({std::move(column), ColumnType::Text});
    return table;
}

// The catalogue as another program may have written it: table and field names in
// mixed case, rows out of order, a code stored as "1" beside "01".
CourseDb catalogue(int* reads = nullptr) {
    std::vector<Table> tables;
    // "1" and "01" are different codes compared as text. The "01" row is stored last, so lookups
    // must search all rows rather than stop at a near match.
    tables.push_back(textTable("Blok", {"KODBL", "NameBl"},
                               {{"02", "second"}, {"1", "one"}, {"10", "tenth"}, {"01", "first"}}));
    // Two rows share block "01" and module "01", which shows that sorting keeps equal codes in
    // stored order.
    tables.push_back(textTable("MODUL", {"kodbl", "KodMod", "namemod"},
                               {{"01", "02", "m2"},
                                {"02", "01", "other block"},
                                {"01", "01", "m1"},
                                {"01", "01", "m1 again"}}));
    // One unit has a NULL block code, and one has unit code "1" beside "01" in the same module.
    tables.push_back(textTable("Unit", {"kodbl", "kodmod", "kodun", "NAMEUN"},
                               {{"01", "02", "01", "u1 of m2"},
                                {"01", "01", "03", "u3"},
                                {"02", "01", "01", "other block"},
                                {"01", "01", "01", "u1"},
                                {"01", "01", "1", "code without zero"},
                                {std::nullopt, "01", "02", "no block"}}));
    // The CourseDb takes ownership of the source; the read counter passes straight through.
    return CourseDb(std::make_unique<TablesInMemory>(std::move(tables), reads));
}

std::vector<std::string> unitNames(const std::vector<Unit>& units) {
    std::vector<std::string> names;
    for (const auto& unit : units)
        names.push_back(unit.nameun);
    return names;
}

// Text order compares byte by byte: "01" < "02" < "1" < "10" because '0' sorts before '1'.
// modules("1") is empty because codes are never padded to "01". Units of 01/01 sort by kodun as
// "01", "03", "1".
TEST(CourseDbCatalogue, BlocksModulesAndUnitsComeInCodeOrderComparedAsText) {
    const CourseDb db = catalogue();
    std::vector<std::string> codes;
    for (const auto& block : db.blocks())
        codes.push_back(block.kodbl);
    EXPECT_EQ(codes, (std::vector<std::string>{"01", "02", "1", "10"}));

    const auto modules = db.modules("01");
    ASSERT_EQ(modules.size(), 3u);
    EXPECT_EQ(modules[0].namemod, "m1"); // equal codes keep their stored order
    EXPECT_EQ(modules[1].namemod, "m1 again");
    EXPECT_EQ(modules[2].namemod, "m2");
    EXPECT_TRUE(db.modules("1").empty());

    EXPECT_EQ(unitNames(db.units("01", "01")),
              (std::vector<std::string>{"u1", "u3", "code without zero"}));
    EXPECT_EQ(unitNames(db.units("01", "02")), (std::vector<std::string>{"u1 of m2"}));
}

// unitsOfBlock("01") filters without sorting, giving stored rows 0, 1, 3 and 4. allUnits keeps all
// six rows, the NULL-block row included. allUnitsSorted orders by block, module and unit code as
// text, and the NULL-block row comes before every coded row.
TEST(CourseDbCatalogue, UnitListsInStoredAndInFullCodeOrder) {
    const CourseDb db = catalogue();
    EXPECT_EQ(unitNames(db.unitsOfBlock("01")),
              (std::vector<std::string>{"u1 of m2", "u3", "u1", "code without zero"}));
    EXPECT_EQ(unitNames(db.allUnits()),
              (std::vector<std::string>{"u1 of m2", "u3", "other block", "u1", "code without zero",
                                        "no block"}));
    EXPECT_EQ(unitNames(db.allUnitsSorted()),
              (std::vector<std::string>{"no block", "u1", "u3", "code without zero", "u1 of m2",
                                        "other block"}));
}

// block("01") finds "first", the fourth stored row, while "1" finds "one". module("01", "01")
// takes the first of the two stored matches.
TEST(CourseDbCatalogue, LookupsFindTheFirstStoredRowWithExactlyTheseCodes) {
    const CourseDb db = catalogue();
    EXPECT_EQ(db.block("1")->namebl, "one");
    EXPECT_EQ(db.block("01")->namebl, "first");
    EXPECT_FALSE(db.block("03"));
    EXPECT_EQ(db.module("01", "01")->namemod, "m1");
    EXPECT_FALSE(db.module("02", "02"));
    EXPECT_EQ(db.unit("01", "01", "1")->nameun, "code without zero");
    EXPECT_EQ(db.unit("01", "01", "01")->nameun, "u1");
    EXPECT_FALSE(db.unit("01", "02", "03"));
}

// blocks and block share one read of Blok, and units, allUnitsSorted and unit share one read of
// Unit. Five calls giving two reads shows that each table is read once and then kept; MODUL is
// never touched.
TEST(CourseDbCatalogue, EachTableIsReadOnce) {
    int reads = 0;
    const CourseDb db = catalogue(&reads);
    db.blocks();
    db.units("01", "01");
    db.allUnitsSorted();
    db.unit("01", "01", "01");
    db.block("01");
    EXPECT_EQ(reads, 2);
}

// kb's column 2 (base) becomes Boolean and column 3 (kaz) takes the type under test.
Table kbTable(ColumnType kazType, std::vector<std::vector<Cell>> rows) {
    Table kb = textTable("kb", {"zagolovok", "zagolovok2", "base", "kaz"}, std::move(rows));
    kb.columns[2].type = ColumnType::Boolean;
    kb.columns[3].type = kazType;
    return kb;
}

// Builds a source with no read counter.
CourseDb courseWith(std::vector<Table> tables) {
    return CourseDb(std::make_unique<TablesInMemory>(std::move(tables)));
}

// For kaz, a Boolean "1" or "0", an Integer "0" and a Text "True" or "False" give a value. NULL of
// any type, and empty text, give no value. The second kb row never shows in the record, so only
// the first stored row is read.
TEST(CourseDbCourseRecord, KazEmptyIsToldApartFromFalse) {
    struct Case {
        ColumnType type;
        Cell kaz;
        std::optional<bool> expected;
    };
    const Case cases[] = {
        {ColumnType::Boolean, "1", true},     {ColumnType::Boolean, "0", false},
        {ColumnType::Integer, "0", false},    {ColumnType::Integer, std::nullopt, std::nullopt},
        {ColumnType::Text, "True", true},     {ColumnType::Text, "False", false},
        {ColumnType::Text, "", std::nullopt}, {ColumnType::Text, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const CourseDb db =
            courseWith({kbTable(c.type, {{"Title", "Line 2", "1", c.kaz}, {"x", "y", "0", "0"}})});
        const CourseRecord record = db.courseRecord();
        EXPECT_EQ(record.zagolovok, "Title");
        EXPECT_EQ(record.zagolovok2, "Line 2");
        EXPECT_EQ(record.base, true);
        // value_or prints NULL cells by that name, so a failing case can be told apart.
        EXPECT_EQ(record.kaz, c.expected) << "kaz \"" << c.kaz.value_or("NULL") << "\"";
    }
}

// An empty kb table is not an error: the title is empty and both logical fields are absent.
TEST(CourseDbCourseRecord, EmptyTableGivesEmptyTitleAndNoLogicalValues) {
    const CourseRecord record = courseWith({kbTable(ColumnType::Boolean, {})}).courseRecord();
    EXPECT_EQ(record.zagolovok, "");
    EXPECT_EQ(record.base, std::nullopt);
    EXPECT_EQ(record.kaz, std::nullopt);
}

// kb without a kaz column makes courseRecord fail, naming the file and the field. A missing vocab
// table fails through TablesInMemory::readTable. A Text kaz of "maybe" is neither True nor False
// and fails, naming both the field and the value.
TEST(CourseDbErrors, MissingTableOrFieldNamesFileAndName) {
    Table kb = textTable("kb", {"zagolovok", "zagolovok2", "base"}, {});
    const CourseDb db = courseWith({kb});
    // Returns the DataError's message, or "no error" when the call returns; any other exception
    // propagates.
    auto messageOf = [](auto call) {
        try {
            call();
        } catch (const DataError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    const std::string missingField = messageOf([&] { db.courseRecord(); });
    EXPECT_NE(missingField.find("/course/unit.mdb"), std::string::npos) << missingField;
    EXPECT_NE(missingField.find("\"kaz\""), std::string::npos) << missingField;
    const std::string missingTable = messageOf([&] { db.vocabularyWords(); });
    EXPECT_NE(missingTable.find("\"vocab\""), std::string::npos) << missingTable;
    const std::string badValue = messageOf([&] {
        courseWith({kbTable(ColumnType::Text, {{"t", "t", "1", "maybe"}})}).courseRecord();
    });
    EXPECT_NE(badValue.find("\"kaz\""), std::string::npos) << badValue;
    EXPECT_NE(badValue.find("maybe"), std::string::npos) << badValue;
}

// credits(true) takes the rows whose Integer Predmet is "1", and credits(false) the rows where it
// is "0". D, with a NULL Predmet, is in neither group. Each group keeps stored order (AC, BE), and
// C's NULL rab comes back as "".
TEST(CourseDbCredits, GroupedByPredmetInStoredOrder) {
    Table avtor = textTable("Avtor", {"FIO", "rab", "dol", "Predmet"},
                            {{"A", "work A", "pos A", "1"},
                             {"B", "work B", "pos B", "0"},
                             {"C", std::nullopt, "pos C", "1"},
                             {"D", "work D", "pos D", std::nullopt},
                             {"E", "work E", "pos E", "0"}});
    avtor.columns[3].type = ColumnType::Integer; // a NULL predmet belongs to no group
    const CourseDb db = courseWith({avtor});
    auto names = [](const std::vector<Credit>& credits) {
        std::string all;
        for (const auto& credit : credits)
            all += credit.fio;
        return all;
    };
    const auto second = db.credits(true);
    EXPECT_EQ(names(second), "AC");
    EXPECT_EQ(second[1].rab, "");
    EXPECT_TRUE(second[1].predmet);
    EXPECT_EQ(names(db.credits(false)), "BE");
    EXPECT_EQ(db.credits(false)[0].dol, "pos B");
}

TEST(CourseDbVocabulary, WordsInStoredOrderWithExactBytes) {
    // The explicit length 13 keeps the embedded zero bytes, which a C string would end at.
    const std::string wav("RIFF\0\0\0\0WAVE\xff", 13);
    Table vocab = textTable("VOCAB", {"Word", "ZNACH", "ozvuch"},
                            {{"beta", "{\\rtf1 b}", wav}, {"alpha", "{\\rtf1 a}", std::nullopt}});
    vocab.columns[1].type = ColumnType::Memo;
    vocab.columns[2].type = ColumnType::Ole;
    const coursedb::CourseDb db = courseWith({vocab});
    // Words come back in stored order, not sorted: "beta" before "alpha".
    EXPECT_EQ(db.vocabularyWords(), (std::vector<std::string>{"beta", "alpha"}));
    const auto words = vocabularyEntries(db);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].word, "beta");
    EXPECT_EQ(words[0].znach, "{\\rtf1 b}");
    // Entries carry the memo text unchanged and the OLE bytes exactly; a NULL OLE value becomes an
    // empty byte vector.
    EXPECT_EQ(words[0].ozvuch, std::vector<unsigned char>(wav.begin(), wav.end()));
    EXPECT_EQ(words[1].word, "alpha");
    EXPECT_TRUE(words[1].ozvuch.empty());
}

} // namespace
