// A course catalogue written by the writer, read by our own course database reader.
#include "coursedb/course_db.h"
#include "jet4_writer.h"
#include "readback.h"
#include "scratch_dir.h"
#include "vocabulary_entries.h"

#include <gtest/gtest.h>

namespace jet4 {
namespace {

using enum ColumnType;
using Bytes = std::vector<std::uint8_t>;

TEST(CourseDbReadback, TheCourseReaderSeesEveryTableOfAWrittenCourse) {
    const Bytes wav(150000, 0x52);
    const std::vector<Table> tables = {
        {"kb",
         {{"zagolovok", Text}, {"zagolovok2", Text}, {"base", YesNo}, {"kaz", LongInteger}},
         {{std::string("Қазақ тілі"), std::string("Оқулық"), true, std::monostate{}}}},
        {"blok",
         {{"kodbl", Text, 2}, {"namebl", Text}},
         {{std::string("02"), std::string("Екінші")}, {std::string("01"), std::string("Бірінші")}}},
        {"modul",
         {{"kodbl", Text, 2}, {"kodmod", Text, 2}, {"namemod", Text}},
         {{std::string("01"), std::string("01"), std::string("Модуль")}}},
        {"unit",
         {{"kodbl", Text, 2}, {"kodmod", Text, 2}, {"kodun", Text, 2}, {"nameun", Text}},
         {{std::string("01"), std::string("01"), std::string("02"), std::string("Екі")},
          {std::string("01"), std::string("01"), std::string("01"), std::string("Бір")}}},
        {"vocab",
         {{"word", Text}, {"znach", Memo}, {"ozvuch", OleObject}},
         {{std::string("сөз"), std::string("{\\rtf1 мағына}"), wav},
          {std::string("әріп"), std::string(), std::monostate{}}}},
        {"avtor",
         {{"fio", Text}, {"rab", Text}, {"dol", Text}, {"predmet", YesNo}},
         {{std::string("Аты Жөні"), std::string("Университет"), std::string("доцент"), true}}},
    };
    ScratchDir dir;
    const auto file = (dir / "unit.mdb");
    writeDatabase(file, tables);

    const coursedb::CourseDb course(file);
    const auto record = course.courseRecord();
    EXPECT_EQ(record.zagolovok, "Қазақ тілі");
    EXPECT_EQ(record.zagolovok2, "Оқулық");
    EXPECT_EQ(record.base, std::optional<bool>(true));
    EXPECT_EQ(record.kaz, std::nullopt); // NULL Long Integer: English

    const auto blocks = course.blocks();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].kodbl, "01");
    EXPECT_EQ(blocks[1].namebl, "Екінші");
    ASSERT_EQ(course.modules("01").size(), 1u);
    EXPECT_EQ(course.modules("01")[0].namemod, "Модуль");
    const auto units = course.units("01", "01");
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0].nameun, "Бір");
    EXPECT_EQ(units[1].kodun, "02");

    const auto words = vocabularyEntries(course);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].word, "сөз");
    EXPECT_EQ(words[0].znach, "{\\rtf1 мағына}");
    EXPECT_TRUE(words[0].ozvuch == std::vector<unsigned char>(wav.begin(), wav.end()));
    EXPECT_TRUE(words[1].ozvuch.empty());

    const auto credits = course.credits(true);
    ASSERT_EQ(credits.size(), 1u);
    EXPECT_EQ(credits[0].fio, "Аты Жөні");
    EXPECT_TRUE(course.credits(false).empty());
}

} // namespace
} // namespace jet4
