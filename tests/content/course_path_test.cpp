#include "common/data_error.h"
#include "content/content_files.h"
#include "content/course_path.h"
#include "content/folder_bounds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <optional>
#include <thread>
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

// Runs `work` on a thread of its own and gives its result, or nullopt when it is still running
// after `limit`: a guard that turns a lookup that would run for hours into a failure.
template <typename Work>
std::optional<fs::path> finishedWithin(std::chrono::seconds limit, Work work) {
    std::packaged_task<fs::path()> task(work);
    auto result = task.get_future();
    std::thread(std::move(task)).detach();
    if (result.wait_for(limit) != std::future_status::ready)
        return std::nullopt;
    return result.get();
}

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

TEST_F(CourseFolder, TwoLinksToTheFolderInTwoCasesDoNotMultiplyTheSearch) {
    // "a -> ." and "A -> .": every level of "/a/a/.../x.png" has two spellings that lead to
    // the same folder; a search trying both at every level would take 2^30 steps.
    fs::create_directory_symlink(".", app / "a");
    fs::create_directory_symlink(".", app / "A");
    std::string deep;
    for (int level = 0; level < 30; ++level)
        deep += "/A";
    const auto missing = finishedWithin(std::chrono::seconds(10),
                                        [&] { return resolveCoursePath(app, deep + "/x.png"); });
    ASSERT_TRUE(missing) << "the lookup did not finish";
    EXPECT_EQ(*missing, app / (deep.substr(1) + "/x.png"));

    touch("X.PNG");
    const auto found = finishedWithin(std::chrono::seconds(10),
                                      [&] { return resolveCoursePath(app, deep + "/x.png"); });
    ASSERT_TRUE(found) << "the lookup did not finish";
    EXPECT_TRUE(fs::is_regular_file(*found));
    EXPECT_EQ(found->filename(), "X.PNG");
}

TEST_F(CourseFolder, ASpellingThatLeadsOutsideNeverShadowsTheFileInside) {
    const fs::path outside = app.string() + "_outside";
    fs::create_directories(outside / "theory");
    std::ofstream(outside / "q.htm") << "outside";
    std::ofstream(outside / "theory" / "u.htm") << "outside";
    fs::create_symlink(outside / "q.htm", app / "Q.HTM");
    touch("q.htm");
    fs::create_directory_symlink(outside / "theory", app / "THEORY");
    touch("theory/u.htm");

    EXPECT_EQ(resolveCoursePath(app, "/Q.htm"), app / "q.htm");
    EXPECT_EQ(resolveCoursePath(app, "/Q.HTM"), app / "q.htm"); // the exact spelling leads out
    EXPECT_EQ(resolveCoursePath(app, "/Theory/U.htm"), app / "theory/u.htm");
    // Nothing inside: the exact path, which a caller finds outside (requireInside refuses it).
    fs::remove(app / "q.htm");
    EXPECT_EQ(resolveCoursePath(app, "/Q.HTM"), app / "Q.HTM");
    EXPECT_THROW(content::recordsFile(app, "/Q.HTM"), DataError);
    fs::remove_all(outside);
}

TEST_F(CourseFolder, OnlyPathsThatResolveInsideTheFolderAreInside) {
    const fs::path outside = app.string() + "_outside";
    fs::create_directories(outside);
    std::ofstream(outside / "user.dbf") << "outside";
    touch("Theory/page.htm");
    fs::create_symlink(app / "Theory/page.htm", app / "inner.htm");
    fs::create_symlink(outside / "user.dbf", app / "user.dbf");
    fs::create_symlink(outside / "not-yet.dbf", app / "dangling.dbf");
    fs::create_directory_symlink(outside, app / "away");

    const struct {
        fs::path file;
        bool inside;
    } cases[] = {
        {app / "Theory/page.htm", true}, {app / "inner.htm", true},
        {app / "new.dbf", true},         {app / "Theory/../new.dbf", true},
        {app / "user.dbf", false},       {app / "dangling.dbf", false},
        {app / "away/user.dbf", false},  {app / "away/new.dbf", false},
        {app / "../x.dbf", false},       {app / "missing/new.dbf", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(content::resolvesInside(app, c.file), c.inside) << c.file;

    EXPECT_EQ(content::recordsFile(app, "/Theory/PAGE.HTM"), app / "Theory/page.htm");
    try {
        content::recordsFile(app, "/user.dbf");
        ADD_FAILURE() << "a register that links out of the folder was accepted";
    } catch (const DataError& error) {
        EXPECT_NE(std::string(error.what()).find((app / "user.dbf").string()), std::string::npos)
            << error.what();
    }
    fs::remove_all(outside);
}

} // namespace
