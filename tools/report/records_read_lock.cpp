#include "records_read_lock.h"

#include "common/data_error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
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
    while (::fcntl(fd, F_OFD_SETLKW, &request) != 0) {
        if (errno != EINTR)
            fail(file, "cannot be locked for reading", errno);
    }
}

} // namespace

RecordsReadLock::RecordsReadLock(const std::filesystem::path& learnerRegister,
                                 const std::filesystem::path& trajectoryTable) {
    try {
        descriptors_.push_back(openForReading(learnerRegister));
        while (::flock(descriptors_.back(), LOCK_SH) != 0) {
            if (errno != EINTR)
                fail(learnerRegister, "cannot be locked for reading", errno);
        }
        lockWholeFileShared(descriptors_.back(), learnerRegister);
        trajectoryTableExists_ = std::filesystem::exists(trajectoryTable);
        if (trajectoryTableExists_) {
            descriptors_.push_back(openForReading(trajectoryTable));
            lockWholeFileShared(descriptors_.back(), trajectoryTable);
        }
    } catch (...) {
        for (const int fd : descriptors_)
            ::close(fd);
        throw;
    }
}

RecordsReadLock::~RecordsReadLock() {
    for (const int fd : descriptors_)
        ::close(fd); // closing the descriptor releases both kinds of lock
}

} // namespace report
