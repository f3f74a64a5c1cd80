// A unit.mdb written by our Jet 4 writer as another course tool might have made it:
// names in other letter cases, logical fields made as text, a long rich-text meaning
// with characters beyond the Basic Multilingual Plane.
#include "common/data_error.h"
#include "coursedb/course_db.h"
#include "jet4_writer.h"
#include "vocabulary_entries.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <unistd.h>

namespace {

using enum jet4::ColumnType;
using jet4::Value;
namespace fs = std::filesystem;

Value text(const char* s) {
    return std::string(s);
}

class WrittenCourse : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("written_course_test_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(WrittenCourse, NamesInOtherCasesTextLogicalsAndLongMeaningsReadBack) {
    std::string meaning = "{\\rtf1\\ansi ";
    while (meaning.size() < 100000)
        meaning += "Мағына \xF0\x9F\x98\x80 line\\par\r\n";
    meaning += "}";
    const std::vector<jet4::Table> tables = {
        {"KB",
         {{"Zagolovok", Text}, {"ZAGOLOVOK2", Text}, {"Base", Text}, {"Kaz", Text}},
         {{text("Title"), std::monostate{}, text("True"), text("")},
          {text("second record"), text(""), text("False"), text("True")}}},
        {"Unit",
         {{"KodBl", Text, 2}, {"KodMod", Text, 2}, {"KodUn", Text, 2}, {"NameUn", Text}},
         {{text("01"), text("01"), text("02"), std::monostate{}},
          {text("01"), text("01"), text("01"), text("first")}}},
        {"Vocab",
         {{"Word", Text}, {"Znach", Memo}, {"Ozvuch", OleObject}},
         {{text("\xF0\x9F\x98\x80 smile"), meaning, std::monostate{}}}},
        {"Avtor",
         {{"Fio", Text}, {"Rab", Text}, {"Dol", Text}, {"Predmet", Text}},
         {{text("A"), text("a"), text("a"), text("False")},
          {text("B"), text("b"), text("b"), text("")},
          {text("C"), text("c"), text("c"), text("1")}}},
    };
    const fs::path file = dir / "unit.mdb";
    jet4::writeDatabase(file, tables);
    const coursedb::CourseDb course(file);

    const auto record = course.courseRecord();
    EXPECT_EQ(record.zagolovok, "Title");
    EXPECT_EQ(record.zagolovok2, "");
    EXPECT_EQ(record.base, true);
    EXPECT_EQ(record.kaz, std::nullopt); // empty text: English, not Russian

    const auto units = course.units("01", "01");
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0].nameun, "first");
    EXPECT_EQ(units[1].nameun, "");

    EXPECT_TRUE(course.hasDictionary()); // "Vocab"
    const auto words = vocabularyEntries(course);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].word, "\xF0\x9F\x98\x80 smile");
    EXPECT_EQ(words[0].znach.size(), meaning.size());
    EXPECT_TRUE(words[0].znach == meaning);
    EXPECT_TRUE(words[0].ozvuch.empty());

    ASSERT_EQ(course.credits(false).size(), 1u);
    EXPECT_EQ(course.credits(false)[0].fio, "A");
    ASSERT_EQ(course.credits(true).size(), 1u);
    EXPECT_EQ(course.credits(true)[0].fio, "C");
}

// The dictionary is the table named "vocab" in any letter case, and no other: the catalogue's
// names come from the child process that opened the file.
TEST_F(WrittenCourse, TheDictionaryIsTheVocabTableByNameAlone) {
    const std::vector<jet4::Column> wordColumns = {{"word", Text}, {"znach", Memo}};
    const struct {
        const char* table;
        bool dictionary;
    } cases[] = {{"VOCAB", true}, {"vocabulary", false}, {"vocab_old", false}};
    for (const auto& [table, dictionary] : cases) {
        SCOPED_TRACE(table);
        const fs::path file = dir / (std::string(table) + ".mdb");
        jet4::writeDatabase(file, {{"kb", {{"zagolovok", Text}}, {}}, {table, wordColumns, {}}});
        EXPECT_EQ(coursedb::CourseDb(file).hasDictionary(), dictionary);
    }
}

// A long value whose page chain holds more than its header says (as a damaged or
// looping chain does) is refused instead of being read without end.
TEST_F(WrittenCourse, LongValueLongerThanItsHeaderSaysIsADataError) {
    const std::vector<std::uint8_t> sound(150000, 0x52);
    const fs::path file = dir / "unit.mdb";
    jet4::writeDatabase(file, {{"vocab",
                                {{"word", Text}, {"znach", Memo}, {"ozvuch", OleObject}},
                                {{text("w"), text("m"), sound}}}});
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string declared("\xF0\x49\x02\x00", 4); // 150000, multi-page flags 0
    const auto at = bytes.find(declared);
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(bytes.find(declared, at + 1), std::string::npos);
    bytes[at + 1] = 0x01; // the header now says 496 bytes
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    try {
        vocabularyEntries(coursedb::CourseDb(file));
        FAIL() << "read a long value past its stored length";
    } catch (const DataError& error) {
        EXPECT_NE(std::string(error.what()).find("\"ozvuch\""), std::string::npos) << error.what();
    }
}

} // namespace
