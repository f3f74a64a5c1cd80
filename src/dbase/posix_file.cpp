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

// The open folder that holds the last name of `relative`: `folder` as given, then each name of
// `relative` but the last, opened without following a link. `file` names the file in errors.
struct FolderBeneath {
    FolderBeneath(const std::filesystem::path& folder, const std::filesystem::path& relative,
                  const std::filesystem::path& file) {
        fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            fail(file, folder.string() + " cannot be opened: " + std::strerror(errno));
        const std::filesystem::path last = relative.filename();
        if (relative.is_absolute() || last.empty() || last == "." || last == "..")
            fail(file, "names no file inside its folder " + folder.string());
        for (const std::filesystem::path& name : relative.parent_path()) {
            if (name == ".." || name == ".")
                fail(file, "names no file inside its folder " + folder.string());
            const int next =
                ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (next < 0)
                fail(file,
                     "the folder " + name.string() +
                         " on its way is a symbolic link or no folder: " + std::strerror(errno));
            ::close(fd);
            fd = next;
        }
    }
    ~FolderBeneath() {
        if (fd >= 0)
            ::close(fd);
    }
    FolderBeneath(const FolderBeneath&) = delete;
    FolderBeneath& operator=(const FolderBeneath&) = delete;

    [[noreturn]] void fail(const std::filesystem::path& file, const std::string& what) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
        throw DataError(file.string() + ": " + what);
    }

    int fd = -1;
};
} // namespace

PosixFile::PosixFile(const std::filesystem::path& path, Mode mode) : path_(path) {
    if (mode != Mode::ReadOnly) {
        // The folder the caller names is taken as given; only the file's own name is checked.
        const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
        open(FolderBeneath(folder, path.filename(), path).fd, path.filename(), mode);
        return;
    }
    fd_ = ::open(path.c_str(), openFlags(mode) | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0)
        fail(std::string("cannot be opened: ") + std::strerror(errno));
    requireRegularFile();
}

PosixFile::PosixFile(const std::filesystem::path& folder, const std::filesystem::path& relative,
                     Mode mode)
    : path_(folder / relative) {
    const FolderBeneath parent(folder, relative, path_);
    open(parent.fd, relative.filename(), mode);
}

void PosixFile::open(int folderFd, const std::filesystem::path& name, Mode mode) {
    // O_NONBLOCK: opening a FIFO returns at once instead of waiting for its other end.
    fd_ = ::openat(folderFd, name.c_str(), openFlags(mode) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                   0644);
    if (fd_ < 0) {
        if (errno == EEXIST)
            fail("already exists");
        if (errno == ELOOP)
            fail("is a symbolic link; nothing is written through it");
        fail(std::string("cannot be opened: ") + std::strerror(errno));
    }
    requireRegularFile();
}

void PosixFile::requireRegularFile() {
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        fail("is not a regular file");
    }
    // Reads and writes of a regular file wait as usual.
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

void PosixFile::removeBeneath(const std::filesystem::path& folder,
                              const std::filesystem::path& relative) {
    const std::filesystem::path file = folder / relative;
    const FolderBeneath parent(folder, relative, file);
    if (::unlinkat(parent.fd, relative.filename().c_str(), 0) != 0 && errno != ENOENT)
        throw DataError(file.string() + ": cannot be removed: " + std::strerror(errno));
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
