#include "core/records_folder.h"

#include "common/data_error.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace fs = std::filesystem;

namespace {

// A course title as the course database would give it.
std::function<std::string()> titled(const std::string& title) {
    return [title] { return title; };
}

// The records folder the program takes, and the one a reading tool finds, as plain paths.
fs::path recordsIn(const fs::path& course, const std::optional<fs::path>& asked,
                   const fs::path& dataHome, const std::function<std::string()>& title) {
    return recordsFolder(content::CourseDir(course), asked, dataHome, title).path();
}
fs::path foundIn(const fs::path& course, const std::optional<fs::path>& asked,
                 const fs::path& dataHome, const std::function<std::string()>& title) {
    return findRecordsFolder(content::CourseDir(course), asked, dataHome, title).path();
}

// A course folder with learners' tables (the register in another letter case, as on a disk
// from Windows) under a fresh root that everyone may enter.
struct Folders {
    fs::path root;
    fs::path course;
    fs::path dataHome;

    explicit Folders(const std::string& name)
        : root(fs::temp_directory_path() / ("records_folder_test_" + name)),
          course(root / "algebra"), dataHome(root / "data") {
        fs::remove_all(root);
        writeFile(course / "USER.DBF", "register");
        writeFile(course / "traektory.dbf", "trajectories");
        writeFile(course / "traektory.dbt", "memo");
        writeFile(course / "unit.mdb", "catalogue");
        fs::create_directories(dataHome);
        fs::permissions(root, fs::perms::all);
        fs::permissions(dataHome, fs::perms::all);
    }
    ~Folders() {
        std::error_code error;
        fs::permissions(course, fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(root, error);
    }
};

// Runs `check` in a child process that cannot write the read-only course folder: a plain
// user is refused by the folder's permissions; root ignores them, so the child becomes the
// unprivileged user "nobody" first. nullopt when that is not possible here (no setuid).
std::optional<bool> inReadOnlyWorld(const std::function<bool()>& check) {
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            _exit(3);
        }
        bool passed = false;
        try {
            passed = check();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
        }
        _exit(passed ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 3) {
        return std::nullopt;
    }
    return WEXITSTATUS(status) == 0;
}

TEST(RecordsFolder, AWritableCourseKeepsItsOwnRecords) {
    Folders folders("writable");
    EXPECT_TRUE(canWriteRecords(folders.course));
    EXPECT_EQ(recordsIn(folders.course, std::nullopt, folders.dataHome, titled("Algebra")),
              folders.course);
    // A mistyped course folder makes no records folder.
    EXPECT_EQ(
        recordsIn(folders.root / "nowhere", std::nullopt, folders.dataHome, titled("Algebra")),
        folders.root / "nowhere");
    EXPECT_FALSE(fs::exists(folders.dataHome / "coursebook"));
}

TEST(RecordsFolder, ARecordsFolderIsSeededOnceWithTheLearnersTables) {
    Folders folders("asked");
    const fs::path share = folders.root / "share" / "class7";
    EXPECT_EQ(recordsIn(folders.course, share, folders.dataHome, titled("Algebra")), share);
    EXPECT_EQ(readFile(share / "user.dbf"), "register");
    EXPECT_EQ(readFile(share / "traektory.dbf"), "trajectories");
    EXPECT_EQ(readFile(share / "traektory.dbt"), "memo");
    EXPECT_FALSE(fs::exists(share / "unit.mdb"));
    EXPECT_FALSE(fs::exists(share / "user.cpg"));

    // Learners registered in the records folder stay: it is never seeded again.
    writeFile(share / "user.dbf", "register with a new learner");
    fs::remove(share / "traektory.dbf");
    recordsIn(folders.course, share, folders.dataHome, titled("Algebra"));
    EXPECT_EQ(readFile(share / "user.dbf"), "register with a new learner");
    EXPECT_FALSE(fs::exists(share / "traektory.dbf"));
}

TEST(RecordsFolder, AReadOnlyCourseWritesToTheUsersOwnFolder) {
    Folders folders("read_only");
    fs::permissions(folders.course, fs::perms::owner_read | fs::perms::owner_exec |
                                        fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
    const fs::path expected = folders.dataHome / "coursebook" / "algebra";
    const auto passed = inReadOnlyWorld([&] {
        return !canWriteRecords(folders.course) &&
               recordsIn(folders.course, std::nullopt, folders.dataHome, titled("Algebra")) ==
                   expected &&
               readFile(expected / "user.dbf") == "register" &&
               readFile(expected / "traektory.dbf") == "trajectories";
    });
    if (!passed) {
        GTEST_SKIP() << "no user here for whom a folder can be read-only (root without setuid)";
    }
    EXPECT_TRUE(*passed);
}

// Read-only courses whose folders share a name (discs mounted at /media/cdrom) keep their
// records apart; a course opened from another place finds its own again; a records folder from
// before titles were kept is taken over; an unreadable title falls back to the plain name.
TEST(RecordsFolder, NamesakeCoursesKeepTheirRecordsApart) {
    Folders folders("namesakes");
    const fs::path own = folders.dataHome / "coursebook";
    const fs::path older = own / "cdrom";
    writeFile(older / "user.dbf", "records of a course opened by an earlier version");
    const auto readOnlyCourse = [&](const std::string& place, const std::string& register_) {
        const fs::path course = folders.root / place / "cdrom";
        writeFile(course / "user.dbf", register_);
        fs::permissions(folders.root / place, fs::perms::all);
        fs::permissions(course, fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
        return course;
    };
    const fs::path algebra = readOnlyCourse("drive1", "algebra register");
    const fs::path geometry = readOnlyCourse("drive2", "geometry register");
    const fs::path algebraAgain = readOnlyCourse("drive3", "algebra register");
    const fs::path unreadable = readOnlyCourse("drive4", "damaged register");
    fs::permissions(own, fs::perms::all);
    fs::permissions(older, fs::perms::all);
    fs::permissions(older / "user.dbf", fs::perms::all);
    const auto failing = []() -> std::string { throw DataError("unit.mdb: damaged"); };
    const auto passed = inReadOnlyWorld([&] {
        return recordsIn(algebra, std::nullopt, folders.dataHome, titled("Algebra 7")) == older &&
               readFile(older / "user.dbf") == "records of a course opened by an earlier version" &&
               recordsIn(geometry, std::nullopt, folders.dataHome, titled("Geometry 7")) ==
                   own / "cdrom-2" &&
               readFile(own / "cdrom-2" / "user.dbf") == "geometry register" &&
               recordsIn(algebraAgain, std::nullopt, folders.dataHome, titled("Algebra 7")) ==
                   older &&
               recordsIn(geometry, std::nullopt, folders.dataHome, titled("Geometry 7")) ==
                   own / "cdrom-2" &&
               recordsIn(unreadable, std::nullopt, folders.dataHome, failing) == older;
    });
    if (!passed) {
        GTEST_SKIP() << "no user here for whom a folder can be read-only (root without setuid)";
    }
    EXPECT_TRUE(*passed);
}

// A tool that only reads the records finds the folder the program takes, by the same rule, and
// makes nothing: before the program made a folder of the user's own (or seeded it), the course's
// own records are the ones it would be given.
TEST(RecordsFolder, FindingTheFolderAgreesWithTheProgramAndMakesNothing) {
    Folders folders("find");
    EXPECT_EQ(foundIn(folders.course, std::nullopt, folders.dataHome, titled("Algebra")),
              folders.course);
    const fs::path share = folders.root / "share";
    EXPECT_EQ(foundIn(folders.course, share, folders.dataHome, titled("Algebra")), share);
    EXPECT_FALSE(fs::exists(share));

    const fs::path own = folders.dataHome / "coursebook";
    const auto readOnly = [&](const std::string& place) {
        const fs::path course = folders.root / place / "algebra";
        writeFile(course / "user.dbf", "register of " + place);
        fs::permissions(folders.root / place, fs::perms::all);
        fs::permissions(course, fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
        return course;
    };
    const fs::path algebra = readOnly("drive1");
    const fs::path geometry = readOnly("drive2");
    const fs::path history = readOnly("drive3");
    const auto nothingIn = [](const fs::path& folder) {
        return !fs::exists(folder) || fs::is_empty(folder);
    };
    const auto passed = inReadOnlyWorld([&] {
        const bool beforeOpening =
            foundIn(algebra, std::nullopt, folders.dataHome, titled("Algebra")) == algebra &&
            nothingIn(folders.dataHome);
        // The program opens algebra and geometry; geometry's folder is made but not seeded yet
        // (its register taken away, as a copy stopped part way leaves it).
        const fs::path algebraRecords =
            recordsIn(algebra, std::nullopt, folders.dataHome, titled("Algebra"));
        const fs::path geometryRecords =
            recordsIn(geometry, std::nullopt, folders.dataHome, titled("Geometry"));
        fs::remove(geometryRecords / "user.dbf");
        const auto before = std::distance(fs::recursive_directory_iterator(own), {});
        return beforeOpening && algebraRecords == own / "algebra" &&
               geometryRecords == own / "algebra-2" &&
               foundIn(algebra, std::nullopt, folders.dataHome, titled("Algebra")) ==
                   algebraRecords &&
               foundIn(geometry, std::nullopt, folders.dataHome, titled("Geometry")) == geometry &&
               foundIn(history, std::nullopt, folders.dataHome, titled("History")) == history &&
               std::distance(fs::recursive_directory_iterator(own), {}) == before &&
               !fs::exists(own / "algebra-3");
    });
    if (!passed) {
        GTEST_SKIP() << "no user here for whom a folder can be read-only (root without setuid)";
    }
    EXPECT_TRUE(*passed);
}

TEST(RecordsFolder, AReadOnlyRegisterInAWritableFolderCountsAsReadOnly) {
    Folders folders("read_only_register");
    fs::permissions(folders.course / "USER.DBF",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(folders.course, fs::perms::all);
    const auto passed = inReadOnlyWorld([&] {
        // "nobody" may create files in the folder but not write the register.
        return !canWriteRecords(folders.course) &&
               recordsIn(folders.course, std::nullopt, folders.dataHome, titled("Algebra")) ==
                   folders.dataHome / "coursebook" / "algebra";
    });
    if (!passed) {
        GTEST_SKIP() << "no user here for whom a file can be read-only (root without setuid)";
    }
    EXPECT_TRUE(*passed);
}

TEST(RecordsFolder, AFolderThatCannotBeMadeIsNamed) {
    Folders folders("blocked");
    writeFile(folders.root / "file", "not a folder");
    try {
        recordsIn(folders.course, folders.root / "file" / "records", folders.dataHome,
                  titled("Algebra"));
        FAIL() << "no error";
    } catch (const DataError& error) {
        EXPECT_NE(std::string(error.what()).find("file/records"), std::string::npos)
            << error.what();
    }
}

} // namespace
