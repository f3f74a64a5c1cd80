#include "dbase/posix_file.h"

#include "common/data_error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace dbase {

namespace {

// Countdowns of the injected faults (0: none); the program has one thread of file work.
int writesUntilFailure = 0;
int syncsUntilFailure = 0;

bool injectedFault(int& countdown) {
    return countdown > 0 && --countdown == 0;
}

int openFlags(PosixFile::Mode mode) {
    switch (mode) {
    case PosixFile::Mode::ReadOnly:
        return O_RDONLY;
    case PosixFile::Mode::ReadWrite:
        return O_RDWR;
    case PosixFile::Mode::CreateNew:
        return O_RDWR | O_CREAT | O_EXCL;
    case PosixFile::Mode::CreateOrTruncate:
        return O_RDWR | O_CREAT | O_TRUNC;
    }
    return O_RDONLY;
}
} // namespace

PosixFile::PosixFile(const std::filesystem::path& path, Mode mode) : path_(path) {
    fd_ = ::open(path.c_str(), openFlags(mode) | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        if (errno == EEXIST)
            fail("already exists");
        fail(std::string("cannot be opened: ") + std::strerror(errno));
    }
    struct stat info {};
    if (::fstat(fd_, &info) == 0 && !S_ISREG(info.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        fail("is not a regular file");
    }
}

PosixFile::PosixFile(PosixFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)),
      bytesWritten_(other.bytesWritten_) {}

PosixFile& PosixFile::operator=(PosixFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        bytesWritten_ = other.bytesWritten_;
    }
    return *this;
}

PosixFile::~PosixFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

void PosixFile::fail(const std::string& what) const {
    throw DataError(path_.string() + ": " + what);
}

std::uint64_t PosixFile::size() const {
    struct stat info {};
    if (::fstat(fd_, &info) != 0)
        fail(std::string("cannot be examined: ") + std::strerror(errno));
    return static_cast<std::uint64_t>(info.st_size);
}

std::string PosixFile::readAt(std::uint64_t offset, std::size_t length) const {
    std::string bytes;
    readInto(offset, length, bytes);
    return bytes;
}

void PosixFile::readInto(std::uint64_t offset, std::size_t length, std::string& buffer) const {
    buffer.resize(length);
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n =
            ::pread(fd_, buffer.data() + done, length - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(std::string("cannot be read: ") + std::strerror(errno));
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    buffer.resize(done);
}

void PosixFile::failNth(Operation operation, int nth) {
    (operation == Operation::Write ? writesUntilFailure : syncsUntilFailure) = nth;
}

void PosixFile::writeAt(std::uint64_t offset, std::string_view bytes) {
    if (injectedFault(writesUntilFailure)) {
        bytes = bytes.substr(0, bytes.size() / 2);
        writeAt(offset, bytes);
        fail("cannot be written: " + std::string(std::strerror(ENOSPC)));
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done,
                                   static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(std::string("cannot be written: ") + std::strerror(errno));
        }
        done += static_cast<std::size_t>(n);
    }
    bytesWritten_ += bytes.size();
}

void PosixFile::sync() {
    const int result = injectedFault(syncsUntilFailure) ? (errno = EIO, -1) : ::fdatasync(fd_);
    if (result != 0)
        fail(std::string("cannot be flushed to disk: ") + std::strerror(errno));
}

void PosixFile::syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int result = fd < 0                             ? -1
                       : injectedFault(syncsUntilFailure) ? (errno = EIO, -1)
                                                          : ::fsync(fd);
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    if (result != 0)
        throw DataError(folder.string() + ": cannot be flushed to disk: " + std::strerror(error));
}

PosixFile::Lock::Lock(const PosixFile& file, std::uint64_t offset, std::uint64_t length)
    : file_(file), offset_(offset), length_(length) {
    struct flock request {};
    request.l_type = F_WRLCK;
    request.l_whence = SEEK_SET;
    request.l_start = static_cast<off_t>(offset);
    request.l_len = static_cast<off_t>(length);
    while (::fcntl(file.fd_, F_OFD_SETLKW, &request) != 0) {
        if (errno != EINTR)
            file.fail(std::string("cannot be locked: ") + std::strerror(errno));
    }
}

PosixFile::Lock::~Lock() {
    struct flock request {};
    request.l_type = F_UNLCK;
    request.l_whence = SEEK_SET;
    request.l_start = static_cast<off_t>(offset_);
    request.l_len = static_cast<off_t>(length_);
    ::fcntl(file_.fd_, F_OFD_SETLK, &request);
}

} // namespace dbase
