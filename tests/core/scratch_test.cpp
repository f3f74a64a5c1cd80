/*
 * Checks the scratch folder helpers on throwaway trees: prepareScratch must leave an empty real
 * "~.temp.~" folder under the app folder, deleteTree must remove a whole tree without following
 * links, and ensureScratch must make the folder only when it is missing. Each test gets its own
 * root holding the app folder, and records every message reported through the ScratchReport
 * callback, in order. TearDown gives back owner permissions before removing the root, since
 * several tests leave read-only entries behind.
 */
#include "core/scratch.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

class ScratchTest : public testing::Test {
protected:
    void SetUp() override {
        // Pid and test name keep separate processes and tests out of each other's root; remove_all
        // clears what an earlier interrupted run left.
        root = fs::temp_directory_path() /
               ("scratch_test_" + std::to_string(::getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "app");
        app = root / "app";
    }
    void TearDown() override {
        // The iterator hands back a folder before descending into it, so the permission added here
        // lets it enter a read-only subfolder and lets remove_all unlink its contents; links are
        // skipped because permissions would change the target they lead to.
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_symlink()) {
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
            }
        }
        fs::remove_all(root);
    }
    static void touch(const fs::path& file) { std::ofstream(file) << "x"; }
    ScratchReport recorder() {
        return [this](const std::string& message) { messages.push_back(message); };
    }

    fs::path root;
    fs::path app;
    std::vector<std::string> messages;
};

TEST_F(ScratchTest, PrepareCreatesAMissingDirectoryWithoutMessage) {
    prepareScratch(app, recorder());
    EXPECT_TRUE(fs::is_directory(app / "~.temp.~"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ScratchTest, PrepareEmptiesQuestionFilesSoundSubdirectoryAndLinks) {
    const fs::path scratch = scratchDirectory(app);
    fs::create_directories(scratch / "sub" / "deeper");
    for (int n = 1; n <= 12; ++n) {
        touch(scratch / ("vopr" + std::to_string(n) + ".rtf"));
    }
    touch(scratch / "wav2.wav");
    touch(scratch / "sub" / "inner.txt");
    touch(scratch / "sub" / "deeper" / "innermost.txt");
    fs::create_directories(root / "outside");
    touch(root / "outside" / "keep.txt");
    fs::create_directory_symlink(root / "outside", scratch / "link_to_outside");
    fs::create_symlink(root / "outside" / "keep.txt", scratch / "link_to_file");

    prepareScratch(app, recorder());

    EXPECT_TRUE(messages.empty());
    ASSERT_TRUE(fs::is_directory(scratch));
    EXPECT_TRUE(fs::is_empty(scratch));
    EXPECT_TRUE(fs::exists(root / "outside" / "keep.txt")) << "a link must never be followed";
}

// The scratch folder belongs to this copy alone: a read-only mark (a course's Windows origin,
// or a file planted there) on a file sorted first or on a subfolder stops nothing.
TEST_F(ScratchTest, ReadOnlyFilesAndFoldersAreRemovedWithoutMessage) {
    const fs::path scratch = scratchDirectory(app);
    fs::create_directories(scratch / "sub");
    for (const fs::path& file : {scratch / "a.rtf", scratch / "b.rtf", scratch / "sub" / "c.wav"}) {
        touch(file);
        fs::permissions(file, fs::perms::owner_read);
    }
    // Without write permission on sub, its file cannot be unlinked until deleteTree makes the
    // folder writable again.
    fs::permissions(scratch / "sub", fs::perms::owner_read | fs::perms::owner_exec);
    fs::create_directories(root / "outside");
    touch(root / "outside" / "keep.txt");
    fs::permissions(root / "outside" / "keep.txt", fs::perms::owner_read);
    // The link sorts before a.rtf and leads to a read-only file outside, so making entries
    // writable on the way must act on the link itself, never on its target.
    fs::create_symlink(root / "outside" / "keep.txt", scratch / "0link.rtf");

    EXPECT_TRUE(deleteTree(scratch, recorder()));

    EXPECT_TRUE(messages.empty());
    // symlink_status does not follow links, so even a dangling link left under the name would
    // still count as existing.
    EXPECT_FALSE(fs::exists(fs::symlink_status(scratch)));
    EXPECT_TRUE(fs::exists(root / "outside" / "keep.txt"));
    EXPECT_EQ(fs::status(root / "outside" / "keep.txt").permissions(), fs::perms::owner_read)
        << "nothing outside the tree is made writable";
}

TEST_F(ScratchTest, PathThatIsNoDirectoryCannotBeEntered) {
    touch(app / "plain.txt");
    for (const fs::path& path : {app / "plain.txt", app / "missing"}) {
        messages.clear();
        EXPECT_FALSE(deleteTree(path, recorder()));
        // Both a plain file and a missing path give false, exactly one message naming the path,
        // and leave the file in place.
        EXPECT_EQ(messages, std::vector<std::string>{"Не могу войти в каталог: " + path.string()});
    }
    EXPECT_TRUE(fs::exists(app / "plain.txt"));
}

TEST_F(ScratchTest, ScratchDirectoryThatIsALinkLosesOnlyTheLink) {
    fs::create_directories(root / "elsewhere");
    touch(root / "elsewhere" / "precious.txt");
    fs::create_directory_symlink(root / "elsewhere", scratchDirectory(app));

    prepareScratch(app, recorder());

    EXPECT_TRUE(fs::exists(root / "elsewhere" / "precious.txt"));
    EXPECT_FALSE(fs::is_symlink(scratchDirectory(app)));
    EXPECT_TRUE(fs::is_directory(scratchDirectory(app)));
}

TEST_F(ScratchTest, EnsureKeepsWhatIsThere) {
    fs::create_directories(scratchDirectory(app));
    touch(scratchDirectory(app) / "wav2.wav");
    ensureScratch(app);
    EXPECT_TRUE(fs::exists(scratchDirectory(app) / "wav2.wav"));
    fs::remove_all(scratchDirectory(app));
    ensureScratch(app);
    EXPECT_TRUE(fs::is_directory(scratchDirectory(app)));
}

} // namespace
