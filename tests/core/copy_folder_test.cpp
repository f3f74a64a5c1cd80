// The private folder of a running copy: its own, never one that exists already, removed at
// the end with everything in it, and the folders of ended copies cleaned up at the start.
#include "core/copy_folder.h"

#include "common/data_error.h"
#include "core/scratch.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The host name fills the part after "@" in every expected folder name; the zeroed buffer and the
// size one short of it keep a terminating null even if gethostname truncates.
std::string thisHost() {
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

// The pid of a process that has ended.
pid_t endedProcess() {
    // The child exits at once and waitpid reaps it, so the returned pid names a process that is no
    // longer running, as a stale copy's would.
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

// The scratch subfolder and file are written first and the folder's time is set last, because
// adding entries to a folder updates its modification time and would undo the ageing.
void makeAged(const fs::path& folder, std::chrono::minutes age) {
    fs::create_directories(folder / "~.temp.~");
    writeFile(folder / "~.temp.~" / "vopr1.rtf", "{\\rtf1 }");
    fs::last_write_time(folder, fs::file_time_type::clock::now() - age);
}

} // namespace

TEST(CopyFolder, EachCopyGetsAFolderOfItsOwnRemovedWithItsReadOnlyFilesAtTheEnd) {
    ScratchDir records;
    fs::path first;
    {
        CopyFolder one(records.path());
        CopyFolder two(records.path());
        first = one.path();
        EXPECT_NE(one.path(), two.path());
        EXPECT_EQ(one.path().parent_path(), records.path());
        // Masking with perms::all drops the special bits, so the folder must be exactly owner
        // read, write and search, with nothing for group or others.
        EXPECT_EQ((fs::status(one.path()).permissions() & fs::perms::all), fs::perms::owner_all);
        prepareScratch(one.path(), [](const std::string&) {});
        writeFile(scratchDirectory(one.path()) / "a.rtf", "x");
        fs::permissions(scratchDirectory(one.path()) / "a.rtf", fs::perms::owner_read);
        // Both moved and the moved-from two end with the block; the empty records folder
        // afterwards shows the second folder removed once, along with the read-only file in the
        // first.
        CopyFolder moved(std::move(two));
    }
    EXPECT_TRUE(fs::is_empty(records.path()));
    EXPECT_EQ(first.filename().string(),
              ".coursebook-" + std::to_string(::getpid()) + "@" + thisHost());
}

TEST(CopyFolder, ANameThatExistsIsNeverTakenOver) {
    ScratchDir records;
    ScratchDir outside;
    const std::string ours = ".coursebook-" + std::to_string(::getpid()) + "@" + thisHost();
    // A course ships a folder under the name and a link under the next one.
    fs::create_directories(records / ours);
    writeFile(records / ours / "keep.txt", "course");
    // Names are tried as the base, then with -2, -3 and so on before the "@"; a folder holds the
    // first and a link the second, so the copy must land on -3.
    const std::string second = ".coursebook-" + std::to_string(::getpid()) + "-2@" + thisHost();
    fs::create_directory_symlink(outside.path(), records / second);
    {
        CopyFolder copy(records.path());
        EXPECT_EQ(copy.path().filename().string(),
                  ".coursebook-" + std::to_string(::getpid()) + "-3@" + thisHost());
    }
    EXPECT_EQ(readFile(records / ours / "keep.txt"), "course");
    EXPECT_TRUE(fs::is_symlink(records / second));
}

// The constructor does not make the parent: records/missing does not exist, so creating the folder
// fails and surfaces as DataError.
TEST(CopyFolder, AFolderThatCannotBeMadeIsADataError) {
    ScratchDir records;
    EXPECT_THROW(CopyFolder(records / "missing"), DataError);
}

TEST(CopyFolder, OnlyFoldersOfEndedCopiesAreCleanedUp) {
    ScratchDir records;
    ScratchDir outside;
    const std::string host = thisHost();
    const std::string ended = std::to_string(endedProcess());
    // The parent of the test process is alive while the test runs, so its pid stands for a copy
    // that is still running.
    const std::string running = std::to_string(::getppid());
    struct Case {
        std::string name;
        std::chrono::minutes age;
        bool removed;
    };
    const std::vector<Case> cases = {
        {".coursebook-" + ended + "@" + host, std::chrono::minutes(5), true},
        {".coursebook-" + ended + "-2@" + host, std::chrono::minutes(5), true},
        {".coursebook-" + ended + "-3@" + host, std::chrono::minutes(0), false}, // too young
        {".coursebook-" + running + "@" + host, std::chrono::minutes(60), false},
        {".coursebook-" + ended + "@other-host", std::chrono::minutes(60 * 24), false},
        {".coursebook-" + ended + "@other-host.lan", std::chrono::minutes(60 * 24 * 8), true},
        {".coursebook-x@" + host, std::chrono::minutes(60), false}, // not a copy's name
        {"~.temp.~", std::chrono::minutes(60), false},
    };
    for (const Case& entry : cases)
        makeAged(records / entry.name, entry.age);
    // A link under a stale name is left alone, and so is what it leads to.
    writeFile(outside / "keep.txt", "keep");
    const std::string linkName = ".coursebook-" + ended + "-4@" + host;
    fs::create_directory_symlink(outside.path(), records / linkName);

    // Three are removed: the two ended copies of this host aged five minutes and the
    // other-host.lan folder aged eight days; the one-day-old other-host folder, the fresh one, the
    // running one, the odd names and the link stay.
    EXPECT_EQ(removeStaleCopyFolders(records.path()), 3);

    for (const Case& entry : cases)
        EXPECT_EQ(fs::exists(records / entry.name), !entry.removed) << entry.name;
    EXPECT_TRUE(fs::is_symlink(records / linkName));
    EXPECT_EQ(readFile(outside / "keep.txt"), "keep");
}
