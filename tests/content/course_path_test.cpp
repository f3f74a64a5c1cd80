#include "common/data_error.h"
#include "content/content_files.h"
#include "content/course_path.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

using content::resolveCoursePath;
namespace fs = std::filesystem;

namespace {

// A course folder as copied from a Windows disk, with its own idea of letter case.
class CourseFolder : public testing::Test {
protected:
    void SetUp() override {
        app = fs::temp_directory_path() /
              ("course_path_test_" + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(app);
        fs::create_directories(app);
    }
    void TearDown() override { fs::remove_all(app); }
    void touch(const fs::path& relative) {
        fs::create_directories((app / relative).parent_path());
        std::ofstream(app / relative) << "x";
    }
    fs::path app;
};

TEST_F(CourseFolder, FindsEachComponentIgnoringLetterCase) {
    touch("theory/u.01.02.03.HTM");
    touch("SPRAVOCHNIK/spravochnik.htm");
    EXPECT_EQ(resolveCoursePath(app, "/Theory/U.01.02.03.htm"), app / "theory/u.01.02.03.HTM");
    EXPECT_EQ(resolveCoursePath(app, content::referencePage), app / "SPRAVOCHNIK/spravochnik.htm");
    EXPECT_EQ(resolveCoursePath(app, "\\Theory\\U.01.02.03.htm"), app / "theory/u.01.02.03.HTM");
}

TEST_F(CourseFolder, ExactSpellingWinsOverOtherCases) {
    touch("Theory/U.01.02.03.htm");
    touch("Theory/u.01.02.03.htm");
    touch("theory/U.01.02.03.htm");
    EXPECT_EQ(resolveCoursePath(app, "/Theory/U.01.02.03.htm"), app / "Theory/U.01.02.03.htm");
    EXPECT_EQ(resolveCoursePath(app, "/Theory/u.01.02.03.htm"), app / "Theory/u.01.02.03.htm");
    // No exact spelling: the first candidate in byte order.
    EXPECT_EQ(resolveCoursePath(app, "/THEORY/U.01.02.03.HTM"), app / "Theory/U.01.02.03.htm");
}

TEST_F(CourseFolder, AnotherSpellingOfAFolderIsTriedWhenTheExactOneLacksTheFile) {
    fs::create_directories(app / "Theory");
    touch("theory/U.01.02.03.htm");
    EXPECT_EQ(resolveCoursePath(app, "/Theory/U.01.02.03.htm"), app / "theory/U.01.02.03.htm");
}

TEST_F(CourseFolder, MissingFileGivesTheExactPath) {
    touch("theory/u.01.02.03.htm");
    EXPECT_EQ(resolveCoursePath(app, "/Theory/U.01.02.04.htm"), app / "Theory/U.01.02.04.htm");
    EXPECT_EQ(resolveCoursePath(app, "/Example/W.01.02.03.htm"), app / "Example/W.01.02.03.htm");
    EXPECT_EQ(resolveCoursePath(app, "/Theory/U.01.02.03.htm/x"), app / "Theory/U.01.02.03.htm/x");
}

TEST_F(CourseFolder, NamesThatWouldLeaveTheApplicationDirectoryAreRefused) {
    for (const char* fragment : {"/../outside.htm", "/Theory/../../outside.htm", "\\..\\x",
                                 "outside.htm", "", "/C:/Windows/x.htm"})
        EXPECT_THROW(resolveCoursePath(app, fragment), DataError) << fragment;
    EXPECT_EQ(resolveCoursePath(app, "/./Theory//U.htm"), app / "Theory/U.htm");
}

} // namespace
