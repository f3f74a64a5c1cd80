// A damaged unit.mdb is a DataError naming the file, never a crash or a freeze: the reader
// checks every pointer against the file. A table that reads short and a catalogue row without a
// code are damage, not a smaller catalogue.
#include "common/data_error.h"
#include "coursedb/course_db.h"
#include "jet4_writer.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using enum jet4::ColumnType;
namespace fs = std::filesystem;

constexpr std::size_t kPageSize = 4096;
constexpr char kTableDefinitionPage = 0x02;

jet4::Value text(const char* s) {
    return std::string(s);
}

class DamagedCourseDb : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("damaged_course_db_test_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        jet4::writeDatabase(
            dir / "good.mdb",
            {{"kb",
              {{"zagolovok", Text}, {"zagolovok2", Text}, {"base", YesNo}, {"kaz", YesNo}},
              {{text("Course"), text("Sub"), true, false}}},
             {"blok", {{"kodbl", Text, 2}, {"namebl", Text}}, {{text("01"), text("Block")}}},
             {"modul",
              {{"kodbl", Text, 2}, {"kodmod", Text, 2}, {"namemod", Text}},
              {{text("01"), text("01"), text("Module")}}},
             {"unit",
              {{"kodbl", Text, 2}, {"kodmod", Text, 2}, {"kodun", Text, 2}, {"nameun", Text}},
              {{text("01"), text("01"), text("01"), text("One")},
               {text("01"), text("01"), text("02"), std::monostate{}},
               {text("01"), text("01"), text("03"), text("Three")}}}});
        good = readFile(dir / "good.mdb");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Offsets of the table-definition pages (page type 0x02) after the system pages.
    std::vector<std::size_t> tableDefinitionPages() const {
        std::vector<std::size_t> pages;
        for (std::size_t at = kPageSize; at + kPageSize <= good.size(); at += kPageSize)
            if (good[at] == kTableDefinitionPage)
                pages.push_back(at);
        return pages;
    }

    // Reads what start-up, the authors screen and registration read; the message of the
    // DataError, or "" when everything read.
    std::string readCourse(const fs::path& file) const {
        try {
            const coursedb::CourseDb course(file);
            course.courseRecord();
            course.blocks();
            course.modules("01");
            course.allUnits();
            course.requireWholeCatalogue();
            return "";
        } catch (const DataError& error) {
            return error.what();
        }
    }

    fs::path dir;
    std::string good;
};

TEST_F(DamagedCourseDb, SoundFileReadsWhole) {
    EXPECT_EQ(readCourse(dir / "good.mdb"), "");
    const coursedb::CourseDb course(dir / "good.mdb");
    EXPECT_EQ(course.allUnits().size(), 3u);
    EXPECT_EQ(course.courseRecord().zagolovok, "Course");
}

// One byte, the usage-map pointer at byte 55 of a table-definition page, once made the reader
// follow a wild pointer (a crash at start-up). Every such file now reads or is refused with a
// message naming it.
TEST_F(DamagedCourseDb, WildUsageMapPointerIsADataErrorNotACrash) {
    const auto pages = tableDefinitionPages();
    ASSERT_GE(pages.size(), 5u);
    int refused = 0;
    for (const std::size_t page : pages) {
        for (const int value : {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF}) {
            std::string bytes = good;
            bytes[page + 55] = static_cast<char>(value);
            const fs::path file = dir / "unit.mdb";
            writeFile(file, bytes);
            const std::string message = readCourse(file);
            if (message.empty())
                continue;
            EXPECT_NE(message.find(file.string()), std::string::npos) << message;
            ++refused;
        }
    }
    EXPECT_GT(refused, 0);
}

// A table whose pages hold fewer rows than its definition states (Jet 4: 4 bytes at offset 16
// of its page) is damage: rows were lost, the table is not shorter.
TEST_F(DamagedCourseDb, TableReadingShortIsDamage) {
    const auto pages = tableDefinitionPages();
    int short_ = 0;
    for (const std::size_t page : pages) {
        std::string bytes = good;
        bytes[page + 16] = static_cast<char>(bytes[page + 16] + 1);
        const fs::path file = dir / "unit.mdb";
        writeFile(file, bytes);
        const std::string message = readCourse(file);
        if (message.find("rows; the file is damaged") != std::string::npos)
            ++short_;
    }
    EXPECT_GE(short_, 4); // kb, blok, modul, unit
}

TEST_F(DamagedCourseDb, TruncatedAndGarbageFilesAreRefusedWithTheFileNamed) {
    for (const std::size_t length :
         {std::size_t{0}, std::size_t{100}, kPageSize, 3 * kPageSize, good.size() - kPageSize}) {
        const fs::path file = dir / "unit.mdb";
        writeFile(file, good.substr(0, length));
        const std::string message = readCourse(file);
        EXPECT_NE(message.find(file.string()), std::string::npos) << length << ": " << message;
    }
}

} // namespace
