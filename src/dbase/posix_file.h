#pragma once
// PosixFile: one open file descriptor with positioned reads and writes and POSIX byte-range
// locks. Every failure throws DataError naming the file. Owns the descriptor; movable.
//
// Opening only ever yields a regular file, and never waits: a FIFO, a device or a socket under
// the name throws DataError naming the file. A file opened for writing (every mode but
// ReadOnly) is never reached through a symbolic link: its own name must not be a link, and
// with the (folder, relative) constructor neither may any folder between `folder` and it, so a
// write cannot be steered out of `folder` by links planted in it, even while it is written.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace dbase {

class PosixFile {
public:
    enum class Mode { ReadOnly, ReadWrite, CreateNew, CreateOrTruncate };

    PosixFile() = default;
    PosixFile(const std::filesystem::path& path, Mode mode);
    // `relative` (plain names, no "..") under `folder`; `folder` itself is taken as given, every
    // name below it is opened without following a link (a link there throws DataError).
    PosixFile(const std::filesystem::path& folder, const std::filesystem::path& relative,
              Mode mode);
    PosixFile(PosixFile&& other) noexcept;
    PosixFile& operator=(PosixFile&& other) noexcept;
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;
    ~PosixFile();

    const std::filesystem::path& path() const { return path_; }
    std::uint64_t size() const;
    // Reads up to `length` bytes at `offset`; fewer only at the end of the file.
    std::string readAt(std::uint64_t offset, std::size_t length) const;
    // The same into `buffer`, whose size becomes the number of bytes read; reusing one buffer
    // saves an allocation and zero fill per read.
    void readInto(std::uint64_t offset, std::size_t length, std::string& buffer) const;
    void writeAt(std::uint64_t offset, std::string_view bytes);
    // Flushes written data to the disk (fdatasync).
    void sync();
    std::uint64_t bytesWritten() const { return bytesWritten_; }

    // Removes the file `relative` under `folder` when it exists, reached as the (folder,
    // relative) constructor reaches it: a link as its own name is removed as a link, a link on
    // the way throws. Throws DataError when the file exists and cannot be removed.
    static void removeBeneath(const std::filesystem::path& folder,
                              const std::filesystem::path& relative);

    // Flushes the folder's entries (a file just linked or renamed into it) to the disk.
    static void syncFolder(const std::filesystem::path& folder);

    // Fault injection for tests: the nth write (writeAt) or sync from now on, counted over every
    // file of the process, fails as a full or failing disk would. A failing write stores the
    // first half of its bytes and then throws DataError; a failing sync throws. 0 turns the
    // fault off; a fault fires once.
    enum class Operation { Write, Sync };
    static void failNth(Operation operation, int nth);

    // An exclusive lock on [offset, offset + length) of the file, held until destroyed. Open file
    // description locks (F_OFD_SETLKW): they exclude other processes and other descriptors of
    // this process alike, and closing another descriptor of the file does not drop them.
    class Lock {
    public:
        Lock(const PosixFile& file, std::uint64_t offset, std::uint64_t length);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        const PosixFile& file_;
        std::uint64_t offset_;
        std::uint64_t length_;
    };

private:
    [[noreturn]] void fail(const std::string& what) const;
    void open(int folderFd, const std::filesystem::path& name, Mode mode);
    void requireRegularFile();

    int fd_ = -1;
    std::filesystem::path path_;
    std::uint64_t bytesWritten_ = 0;
};

} // namespace dbase
