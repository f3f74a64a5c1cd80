#include "learner/register_lock.h"

#include "common/data_error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace learner {

namespace {

[[noreturn]] void fail(const std::filesystem::path& file, const char* what, int error) {
    throw DataError(file.string() + ": " + what + ": " + std::strerror(error));
}

bool readOnlyFile(int error) {
    return error == EACCES || error == EROFS || error == EPERM;
}

} // namespace

// Not following a link and not waiting on a pipe: the register comes from an untrusted folder.
RegisterLock::RegisterLock(const std::filesystem::path& learnerRegister)
    : fd_(::open(learnerRegister.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK)) {
    short kind = F_WRLCK;
    if (fd_ < 0 && readOnlyFile(errno)) {
        fd_ = ::open(learnerRegister.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        kind = F_RDLCK; // a write lock needs a descriptor open for writing
    }
    if (fd_ < 0)
        fail(learnerRegister, "cannot open", errno);
    struct flock request {};
    request.l_type = kind;
    request.l_whence = SEEK_SET;
    request.l_start = static_cast<off_t>(kByte);
    request.l_len = 1;
    while (::fcntl(fd_, F_OFD_SETLKW, &request) != 0) {
        if (errno == EINTR)
            continue;
        const int error = errno;
        ::close(fd_);
        fail(learnerRegister, "cannot lock", error);
    }
}

RegisterLock::~RegisterLock() {
    ::close(fd_);
} // closing the descriptor releases the lock

} // namespace learner
