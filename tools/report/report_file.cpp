#include "report_file.h"

#include "common/data_error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <random>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace report {

namespace {

namespace fs = std::filesystem;

// An open descriptor, closed when this goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    void reset(int fd) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }
    // Closes now, for the error close may report. False (errno set) when it fails.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Where a file lives: two paths name the same file or folder exactly when these agree.
struct FileId {
    dev_t device;
    ino_t inode;
    bool operator==(const FileId&) const = default;
};

FileId idOf(const struct stat& status) {
    return {status.st_dev, status.st_ino};
}

[[noreturn]] void fail(const fs::path& file, const std::string& what) {
    throw DataError(file.string() + ": " + what);
}

[[noreturn]] void failWithErrno(const fs::path& file, const std::string& what) {
    fail(file, what + ": " + std::strerror(errno));
}

// The folder open as `folder` and every folder above it, up to the root. A folder on the way that
// cannot be looked at refuses the file: it might be the course's.
std::vector<FileId> folderAndAncestors(int folder, const fs::path& file) {
    std::vector<FileId> ids;
    Descriptor current(::openat(folder, ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat status {};
    while (true) {
        if (current.get() < 0 || ::fstat(current.get(), &status) != 0)
            failWithErrno(file, "the folders it lies in cannot be looked at");
        if (!ids.empty() && idOf(status) == ids.back())
            return ids; // the root is its own parent
        ids.push_back(idOf(status));
        current.reset(::openat(current.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
}

void refuseInsideKeptFolders(int folder, const fs::path& file,
                             const std::vector<fs::path>& keptFolders) {
    const auto ancestors = folderAndAncestors(folder, file);
    for (const auto& kept : keptFolders) {
        struct stat status {};
        if (::stat(kept.c_str(), &status) != 0)
            failWithErrno(kept, "cannot be read");
        for (const auto& ancestor : ancestors) {
            if (ancestor == idOf(status)) {
                fail(file, "lies inside " + kept.string() +
                               ", the folder of the course or of its learners' records; the "
                               "report is never written there");
            }
        }
    }
}

const char* kindOf(mode_t mode) {
    if (S_ISLNK(mode))
        return "a link";
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not an ordinary file";
}

// The existing file's permissions, none when there is no file; refuses anything but an ordinary
// file (links are not followed).
std::optional<mode_t> existingPermissions(int folder, const std::string& name,
                                          const fs::path& file) {
    struct stat status {};
    if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return std::nullopt;
        failWithErrno(file, "cannot be read");
    }
    if (!S_ISREG(status.st_mode)) {
        fail(file, std::string("is ") + kindOf(status.st_mode) +
                       "; the report is only written to an ordinary file");
    }
    return status.st_mode & 07777;
}

// A new file in `folder` under a name of its own: ".NAME.XXXXXX", created exclusively.
std::string createTemporary(int folder, const std::string& name, const fs::path& file,
                            Descriptor& out) {
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = "." + name + "." + std::to_string(random() % 1000000);
        const int fd = ::openat(folder, temporary.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            out.reset(fd);
            return temporary;
        }
        if (errno != EEXIST)
            failWithErrno(file, "cannot be written: no temporary file beside it");
    }
    fail(file, "cannot be written: no free temporary name beside it");
}

void writeWhole(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw std::system_error(errno, std::generic_category());
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace

void writeReportFile(const fs::path& file, std::string_view text,
                     const std::vector<fs::path>& keptFolders) {
    const std::string name = file.filename().string();
    if (name.empty() || name == "." || name == "..")
        fail(file, "names a folder; the report is only written to an ordinary file");
    const fs::path folderPath = file.has_parent_path() ? file.parent_path() : fs::path(".");
    Descriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0)
        failWithErrno(file, "its folder cannot be opened");
    refuseInsideKeptFolders(folder.get(), file, keptFolders);
    const auto permissions = existingPermissions(folder.get(), name, file);

    Descriptor out(-1);
    const std::string temporary = createTemporary(folder.get(), name, file, out);
    try {
        if (permissions && ::fchmod(out.get(), *permissions) != 0)
            throw std::system_error(errno, std::generic_category());
        writeWhole(out.get(), text);
        if (::fsync(out.get()) != 0 || !out.close())
            throw std::system_error(errno, std::generic_category());
        if (::renameat(folder.get(), temporary.c_str(), folder.get(), name.c_str()) != 0)
            throw std::system_error(errno, std::generic_category());
    } catch (const std::system_error& error) {
        ::unlinkat(folder.get(), temporary.c_str(), 0);
        fail(file, std::string("cannot be written: ") + error.code().message());
    }
    // The rename made durable; the report is whole and in place whatever this answers.
    ::fsync(folder.get());
}

} // namespace report
