// The register's lock against the locks that meet it on `user.dbf`: the table engine's own locks
// (its header and records) never wait for it, so a registration cannot wait for itself even on a
// share that turns whole-file locks into byte-range ones; another registration and the report's
// whole-file read lock do wait for it.
#include "learner/register_lock.h"

#include "common/data_error.h"

#include "learner_fixture.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

struct Probe {
    const char* what;
    short kind;
    off_t start;
    off_t length; // 0: to the end of the file, however it grows
    bool waits;
};

// Whether a lock of another open file description would have to wait.
bool wouldWait(const std::filesystem::path& file, const Probe& probe) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    EXPECT_GE(fd, 0);
    struct flock request {};
    request.l_type = probe.kind;
    request.l_whence = SEEK_SET;
    request.l_start = probe.start;
    request.l_len = probe.length;
    EXPECT_EQ(::fcntl(fd, F_OFD_GETLK, &request), 0);
    ::close(fd);
    return request.l_type != F_UNLCK;
}

TEST(RegisterLock, MeetsOnlyOtherRegistrationsAndWholeFileReaders) {
    ScratchDir dir;
    learner_fixture::writeRegister(dir.path(), {{"ann", "Ann"}});
    const auto registerFile = dir / "user.dbf";
    const auto byte = static_cast<off_t>(learner::RegisterLock::kByte);
    const Probe probes[] = {
        {"the table engine's header lock", F_WRLCK, 0, 32, false},
        {"a record lock anywhere in a table", F_WRLCK, 0, byte, false},
        {"another registration", F_WRLCK, byte, 1, true},
        {"the report's whole-file read lock", F_RDLCK, 0, 0, true},
    };
    {
        const learner::RegisterLock lock(registerFile);
        for (const auto& probe : probes)
            EXPECT_EQ(wouldWait(registerFile, probe), probe.waits) << probe.what;
    }
    for (const auto& probe : probes)
        EXPECT_FALSE(wouldWait(registerFile, probe)) << probe.what << " after the registration";
}

TEST(RegisterLock, RefusesAMissingRegisterAndALinkNamingIt) {
    ScratchDir dir;
    EXPECT_THROW(learner::RegisterLock(dir / "user.dbf"), DataError);
    std::filesystem::create_directories(dir / "elsewhere");
    learner_fixture::writeRegister(dir / "elsewhere", {{"ann", "Ann"}});
    std::filesystem::create_symlink(dir / "elsewhere" / "user.dbf", dir / "user.dbf");
    try {
        learner::RegisterLock lock(dir / "user.dbf");
        FAIL() << "a link was followed";
    } catch (const DataError& error) {
        EXPECT_NE(std::string(error.what()).find("user.dbf"), std::string::npos);
    }
}

} // namespace
