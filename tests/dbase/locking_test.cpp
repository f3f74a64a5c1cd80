// Two programs appending to one table at the same time: every record of both must be there.
#include "dbase/table.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace dbase;

namespace {

pid_t runHelper(const std::filesystem::path& table, const std::string& prefix, int count) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const std::string countText = std::to_string(count);
        ::execl(APPEND_HELPER, APPEND_HELPER, table.c_str(), prefix.c_str(), countText.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

int waitFor(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(Locking, TwoProcessesAppendingAtOnceLoseNoRecord) {
    ScratchDir dir;
    const auto path = dir / "user.dbf";
    Table::create(path, {characterField("login", 12), blobField("note")});
    constexpr int kEach = 200;
    const pid_t first = runHelper(path, "first", kEach);
    const pid_t second = runHelper(path, "second", kEach);
    ASSERT_EQ(waitFor(first), 0);
    ASSERT_EQ(waitFor(second), 0);

    Table table = Table::open(path);
    EXPECT_EQ(table.recordCount(), 2 * kEach);
    std::set<std::string> logins;
    for (table.first(); !table.eof(); table.next()) {
        logins.insert(table.text("login"));
        EXPECT_EQ(table.bytes("note"), table.text("login")); // memo blocks were not shared
    }
    EXPECT_EQ(logins.size(), std::size_t{2 * kEach});
    for (int i = 1; i <= kEach; ++i) {
        EXPECT_TRUE(logins.count("first" + std::to_string(i))) << i;
        EXPECT_TRUE(logins.count("second" + std::to_string(i))) << i;
    }
    // The header's count and the file's length agree: no record was written over another.
    const std::string bytes = readFile(path);
    const std::size_t headerLength = 32 + 2 * 32 + 1;
    EXPECT_EQ(bytes.size(), headerLength + 2 * kEach * (1 + 12 + 10) + 1);
}
