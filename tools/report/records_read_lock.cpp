/*
 * Holds shared whole-file read locks on the learner register and then on each other table present.
 * Every descriptor stays open until destruction, because closing it drops its lock. Any failure to
 * open or lock throws DataError with the file and the system's error text.
 */
#include "records_read_lock.h"

#include "common/data_error.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace report {

namespace {

[[noreturn]] void fail(const std::filesystem::path& file, const char* what, int error) {
    throw DataError(file.string() + ": " + what + ": " + std::strerror(error));
}

int openForReading(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        fail(file, "cannot open", errno);
    return fd;
}

void lockWholeFileShared(int fd, const std::filesystem::path& file) {
    struct flock request {};
    request.l_type = F_RDLCK;
    request.l_whence = SEEK_SET;
    request.l_start = 0;
    request.l_len = 0; // to the end of the file, however it grows
    // F_OFD_SETLKW blocks until no writer's exclusive lock overlaps; a signal interrupting the
    // wait only retries it.
    while (::fcntl(fd, F_OFD_SETLKW, &request) != 0) {
        if (errno != EINTR)
            fail(file, "cannot be locked for reading", errno);
    }
}

} // namespace

RecordsReadLock::RecordsReadLock(const std::filesystem::path& learnerRegister,
                                 const std::vector<std::filesystem::path>& otherTables) {
    try {
        descriptors_.push_back(openForReading(learnerRegister));
        lockWholeFileShared(descriptors_.back(), learnerRegister);
        for (const auto& table : otherTables) {
            // A missing table is skipped, not an error; it stays out of locked_, so exists()
            // answers false for it.
            if (!std::filesystem::exists(table))
                continue;
            descriptors_.push_back(openForReading(table));
            lockWholeFileShared(descriptors_.back(), table);
            locked_.push_back(table);
        }
    } catch (...) {
        // The destructor never runs for a throwing constructor, so the descriptors opened so far,
        // including one whose lock failed, are closed here.
        for (const int fd : descriptors_)
            ::close(fd);
        throw;
    }
}

bool RecordsReadLock::exists(const std::filesystem::path& table) const {
    return std::find(locked_.begin(), locked_.end(), table) != locked_.end();
}

RecordsReadLock::~RecordsReadLock() {
    for (const int fd : descriptors_)
        ::close(fd); // closing the descriptor releases its lock
}

} // namespace report
