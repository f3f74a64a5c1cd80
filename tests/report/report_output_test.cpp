// Where coursebook-report may write its --output file, and what it writes into names and cells:
// never a file of the course or of its records, however the path reaches it; never anything but
// an ordinary file; and no control character from a register in any format.
#include "report_command.h"
#include "report_fixture.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace fs = std::filesystem;
using report_fixture::CommandRun;
using report_fixture::readBack;
using report_fixture::run;

namespace {

// What a refused target must still be: its kind, inode and bytes, or where its link points.
struct Snapshot {
    bool exists = false;
    mode_t mode = 0;
    ino_t inode = 0;
    std::string content; // the file's bytes, or a link's target

    static Snapshot of(const fs::path& path) {
        Snapshot snapshot;
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0)
            return snapshot;
        snapshot = {true, status.st_mode, status.st_ino, ""};
        if (S_ISLNK(status.st_mode))
            snapshot.content = fs::read_symlink(path).string();
        else if (S_ISREG(status.st_mode))
            snapshot.content = readFile(path);
        return snapshot;
    }
    bool operator==(const Snapshot&) const = default;
};

// Every name in `folder` that is not in `before`: a temporary file left behind.
std::vector<std::string> newNames(const fs::path& folder, const std::vector<std::string>& before) {
    std::vector<std::string> added;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (std::find(before.begin(), before.end(), name) == before.end())
            added.push_back(name);
    }
    return added;
}

std::vector<std::string> namesIn(const fs::path& folder) {
    return newNames(folder, {});
}

} // namespace

// The fault as filed: a slip or a link made the report replace course files (user.cpg, then
// nobody could register) and, as root, a device node. Each target is refused with exit 1 and a
// message naming it; the target, and what a link points to, stay as they were, and no temporary
// file is left beside them.
TEST(ReportOutput, RefusesTargetsInTheCourseOrRecordsAndAnythingButAnOrdinaryFile) {
    ScratchDir scratch;
    const fs::path course = scratch / "course", records = scratch / "records",
                   elsewhere = scratch / "elsewhere";
    fs::copy(report_fixture::classroomDir(), course, fs::copy_options::recursive);
    for (const char* file : {"test1.dbf", "language.dbf"})
        writeFile(course / file, std::string("course's own ") + file);
    fs::create_directories(records);
    for (const char* table : {"user.dbf", "traektory.dbf"})
        fs::copy_file(course / table, records / table);
    fs::create_directories(elsewhere / "folder");
    fs::create_symlink(course / "test1.dbf", elsewhere / "link-to-course-file.csv");
    fs::create_symlink(course / "missing.csv", elsewhere / "link-to-missing-in-course.csv");
    fs::create_symlink(scratch / "elsewhere" / "plain.csv", elsewhere / "link-elsewhere.csv");
    fs::create_symlink(course, elsewhere / "course-alias");
    ASSERT_EQ(::mkfifo((elsewhere / "fifo").c_str(), 0644), 0);
    // A /dev/null of the test's own (as root): a device node nobody uses, so a fault harms nothing.
    const bool device = ::mknod((elsewhere / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;

    struct Case {
        const char* what;
        fs::path target;
        std::vector<std::string> extra = {};
    };
    std::vector<Case> cases = {
        {"the course database", course / "unit.mdb"},
        {"the register", course / "user.dbf"},
        {"the trajectory table", course / "traektory.dbf"},
        {"another course file", course / "language.dbf"},
        {"a new file in the course folder", course / "report.csv"},
        {"a path through ..", elsewhere / "folder" / ".." / ".." / "course" / "test1.dbf"},
        {"a path through a link to the course folder", elsewhere / "course-alias" / "test1.dbf"},
        {"a link to a course file", elsewhere / "link-to-course-file.csv"},
        {"a link to a missing file in the course", elsewhere / "link-to-missing-in-course.csv"},
        {"a link to a file elsewhere", elsewhere / "link-elsewhere.csv"},
        {"a file in the records folder", records / "user.dbf", {"--records", records.string()}},
        {"a new file in the records folder", records / "r.csv", {"--records", records.string()}},
        {"a FIFO", elsewhere / "fifo"},
        {"a folder", elsewhere / "folder"},
        {"a folder named with a slash", elsewhere.string() + "/"},
    };
    if (fs::exists(course / "user.cpg"))
        cases.push_back({"the register's code page file", course / "user.cpg"});
    if (device)
        cases.push_back({"a device", elsewhere / "null"});
    else
        std::cout << "[ note ] no device node case: mknod needs root\n";
    writeFile(elsewhere / "plain.csv", "a file a link points to");

    for (const auto& [what, target, extra] : cases) {
        SCOPED_TRACE(what);
        const auto before = Snapshot::of(target);
        const auto pointedBefore = Snapshot::of(fs::weakly_canonical(target));
        const auto namesBefore = namesIn(course);
        const auto elsewhereBefore = namesIn(elsewhere);
        std::vector<std::string> arguments = {course.string(), "--output", target.string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        for (const char* format : {"csv", "json"}) {
            auto withFormat = arguments;
            withFormat.insert(withFormat.end(), {"--format", format});
            const CommandRun result = run(scratch.path(), withFormat);
            EXPECT_EQ(result.exitCode, 1) << result.err;
            EXPECT_NE(result.err.find(target.string()), std::string::npos) << result.err;
        }
        EXPECT_EQ(Snapshot::of(target), before);
        EXPECT_EQ(Snapshot::of(fs::weakly_canonical(target)), pointedBefore);
        EXPECT_EQ(newNames(course, namesBefore), std::vector<std::string>{});
        EXPECT_EQ(newNames(elsewhere, elsewhereBefore), std::vector<std::string>{});
    }
}

// The reason is named: the folder the target lies in, or what the target is.
TEST(ReportOutput, RefusalSaysWhy) {
    ScratchDir scratch;
    const fs::path course = scratch / "course";
    fs::copy(report_fixture::classroomDir(), course, fs::copy_options::recursive);
    fs::create_symlink(course / "unit.mdb", scratch / "link.csv");
    fs::create_directories(scratch / "x");
    CommandRun result = run(scratch.path(), {course.string(), "--output",
                                             (scratch / "x" / ".." / "course" / "r.csv").string()});
    EXPECT_NE(result.err.find("lies inside " + course.string()), std::string::npos) << result.err;
    result = run(scratch.path(), {course.string(), "--output", (scratch / "link.csv").string()});
    EXPECT_NE(result.err.find("is a link"), std::string::npos) << result.err;
    result = run(scratch.path(), {course.string(), "--output", scratch.path().string()});
    EXPECT_NE(result.err.find("is a folder"), std::string::npos) << result.err;
}

// An ordinary file outside the course is replaced whole by the report, with its permissions. A
// hard link to a course file is only a name: the name gets the report, the course file is kept.
TEST(ReportOutput, OrdinaryFileReplacedWholeAndCourseFileBehindAHardLinkKept) {
    ScratchDir scratch;
    const fs::path course = scratch / "course", out = scratch / "out";
    fs::copy(report_fixture::classroomDir(), course, fs::copy_options::recursive);
    fs::create_directories(out);
    const CommandRun expected = run(scratch.path(), {course.string()});
    ASSERT_EQ(expected.exitCode, 0) << expected.err;

    writeFile(out / "report.csv", std::string(100000, 'x'));
    fs::permissions(out / "report.csv",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    writeFile(course / "test1.dbf", "course file");
    fs::create_hard_link(course / "test1.dbf", out / "hard-link.csv");
    for (const char* name : {"report.csv", "hard-link.csv", "new.csv"}) {
        SCOPED_TRACE(name);
        const CommandRun result =
            run(scratch.path(), {course.string(), "--output", (out / name).string()});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(readFile(out / name), expected.out);
    }
    EXPECT_EQ(fs::status(out / "report.csv").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(readFile(course / "test1.dbf"), "course file");
    EXPECT_EQ(namesIn(out).size(), 3u) << "a temporary file was left";
}

// Names with ESC, BEL, NUL and DEL in the register, and a records folder with ESC in its name:
// every format shows U+FFFD in their place, and nothing but line ends below U+0020 reaches the
// file, the terminal or standard error.
TEST(ReportOutput, ControlCharactersReplacedInEveryFormat) {
    ScratchDir scratch;
    const fs::path course = scratch / "course";
    report_fixture::writeCourse(course, report_fixture::kClassroomUnits,
                                content::Language::English);
    const fs::path records = scratch / "rec\x1b]0;owned\x07ords";
    fs::create_directories(records);
    fs::copy_file(course / "user.dbf", records / "user.dbf");
    const std::string name("A\x1b[31mB\x07"
                           "C\0D\x7f"
                           "E",
                           13);
    report_fixture::appendToRegisterOnly(records, "lo\x1bgin", name);

    const std::string shownName = "A\uFFFD[31mB\uFFFDC\uFFFDD\uFFFDE";
    const std::string shownRecords = (scratch / "rec\uFFFD]0;owned\uFFFDords").string();
    const auto onlyLineEnds = [](const std::string& text) {
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if ((byte < 0x20 && c != '\n' && c != '\r') || byte == 0x7F)
                return false;
        }
        return true;
    };
    for (const char* format : {"csv", "html", "json"}) {
        SCOPED_TRACE(format);
        const fs::path file = scratch / (std::string("report.") + format);
        const CommandRun toFile =
            run(scratch.path(), {course.string(), "--records", records.string(), "--format", format,
                                 "--output", file.string()});
        ASSERT_EQ(toFile.exitCode, 0) << toFile.err;
        const CommandRun toTerminal = run(
            scratch.path(), {course.string(), "--records", records.string(), "--format", format});
        ASSERT_EQ(toTerminal.exitCode, 0) << toTerminal.err;
        const std::string text = readFile(file);
        EXPECT_TRUE(onlyLineEnds(text));
        EXPECT_TRUE(onlyLineEnds(toTerminal.out));
        EXPECT_TRUE(onlyLineEnds(toTerminal.err)) << toTerminal.err;
        EXPECT_NE(toTerminal.err.find(shownRecords), std::string::npos) << toTerminal.err;

        if (std::string(format) == "csv") {
            const auto rows = readBack(scratch.path(), "csv", file)["rows"];
            EXPECT_EQ(rows[0][1], shownRecords);
            EXPECT_EQ(rows[2][0], shownName);
            EXPECT_EQ(rows[2][1], "lo\uFFFDgin");
        } else if (std::string(format) == "html") {
            const auto rows = readBack(scratch.path(), "html", file)["rows"];
            EXPECT_EQ(rows[0]["cells"][0], shownName);
            EXPECT_EQ(rows[0]["cells"][1], "lo\uFFFDgin");
            EXPECT_NE(text.find(shownRecords), std::string::npos);
        } else {
            const auto json = nlohmann::json::parse(text);
            EXPECT_EQ(json["records"], shownRecords);
            EXPECT_EQ(json["learners"][0]["name"], shownName);
            EXPECT_EQ(json["learners"][0]["login"], "lo\uFFFDgin");
        }
    }
}
