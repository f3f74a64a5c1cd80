// The [files] section of course.toml, with which an exported source keeps the letter case an old
// course names the builder's files in: the names are written so, and only a letter case of the
// usual name is taken.
#include "build_test_support.h"
#include "scratch_dir.h"

#include "course_source.h"
#include "course_writer.h"
#include "source_problem.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace fs = std::filesystem;

const fs::path kOneUnit = fs::path(COURSE_SOURCES_DIR) / "one_unit";

// A copy of the one-unit fixture source in `dir` with `files` as its [files] section; returns the
// line of the section's first entry.
int sourceWithFiles(const ScratchDir& dir, const std::string& files) {
    const fs::path source = build_test::copySource(kOneUnit, dir.path());
    const std::string course = readFile(source / "course.toml");
    writeFile(source / "course.toml", course + "[files]\n" + files);
    return static_cast<int>(std::count(course.begin(), course.end(), '\n')) + 2;
}

TEST(ExportFileNames, FilesAreWrittenInTheLetterCaseTheSourceGives) {
    ScratchDir dir;
    sourceWithFiles(dir, "\"unit.mdb\" = \"Unit.MDB\"\n\"test1.dbf\" = \"TEST1.DBF\"\n"
                         "\"titul.bmp\" = \"Titul.bmp\"\n");
    const auto course =
        course_builder::loadCourseSource(dir / "one_unit", course_builder::Language::Russian);
    course_builder::writeCourse(course, dir / "out");
    for (const char* name : {"Unit.MDB", "TEST1.DBF", "TEST1.DBT", "Titul.bmp", "language.dbf"}) {
        EXPECT_TRUE(fs::exists(dir / "out" / name)) << name;
    }
    for (const char* usual : {"unit.mdb", "test1.dbf", "titul.bmp"}) {
        EXPECT_FALSE(fs::exists(dir / "out" / usual)) << usual;
    }
}

TEST(ExportFileNames, OnlyALetterCaseOfAFileTheBuilderWritesIsTaken) {
    const struct {
        const char* entry;
        const char* problem;
    } cases[] = {
        {"\"unit.mdb\" = \"../unit.mdb\"",
         "'../unit.mdb' must be the name unit.mdb in another letter case"},
        {"\"test1.dbf\" = \"TEST2.DBF\"",
         "'TEST2.DBF' must be the name test1.dbf in another letter case"},
        {"\"user.dbf\" = \"USER.DBF\"", "'user.dbf' is not a file whose name can be given"},
        {"\"test1.dbf\" = 5", "'test1.dbf' must be text in double quotes"},
    };
    for (const auto& test : cases) {
        ScratchDir dir;
        const int line = sourceWithFiles(dir, std::string(test.entry) + "\n");
        try {
            course_builder::loadCourseSource(dir / "one_unit", course_builder::Language::Russian);
            ADD_FAILURE() << "taken: " << test.entry;
        } catch (const course_builder::InvalidSource& invalid) {
            EXPECT_NE(
                std::string(invalid.what())
                    .find("course.toml:" + std::to_string(line) + ": " + std::string(test.problem)),
                std::string::npos)
                << invalid.what();
        }
    }
}

} // namespace
