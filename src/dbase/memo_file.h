#pragma once
// MemoFile: the memo file of a table (.dbt or .fpt), read and appended by block number.
//
// dBASE III .dbt: 512-byte blocks; block 0 is the header, its bytes 0..3 the next free block
// (uint32 LE). A memo starts at a block boundary and ends with 0x1A (we write 0x1A 0x1A).
// dBASE IV/5 .dbt (what we write):
//   header, block 0:  0  4  next free block (uint32 LE)
//                     8  8  table name without extension, NUL padded
//                     16 4  00 00 02 01
//                     20 2  block size (uint16 LE, 512)
//   memo at block n:  0  4  FF FF 08 00
//                     4  4  length of the memo including these 8 bytes (uint32 LE)
//                     8  .. the memo's bytes, then 1F 1F, zero padding to the block's end
// A .dbt block is read by its own first bytes: marked FF FF 08 00, by its stated length; else up
// to 0x1A. The block size is 512 for dBASE III tables and the header's for the others.
// FoxPro .fpt (read only): header 0..3 next free block, 6..7 block size (both big-endian);
//   memo: 0..3 type (0 picture, 1 text, 2 object; big-endian), 4..7 length (big-endian), data.
#include "dbase/posix_file.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace dbase {

enum class MemoFormat { DBase3, DBase4, FoxPro };

struct Memo {
    std::string bytes;
    bool binary = false; // FoxPro marks picture and object memos; dBASE memos are never marked
};

class MemoFile {
public:
    // The memo file beside `tablePath`: same name, extension .dbt or .fpt in any letter case.
    static std::optional<std::filesystem::path> find(const std::filesystem::path& tablePath);
    // The name a new memo file gets: .dbt, in the letter case of the table's extension.
    static std::filesystem::path nameFor(const std::filesystem::path& tablePath);

    // Opens a memo file for a table of the given version byte. Throws DataError.
    static MemoFile open(const std::filesystem::path& path, std::uint8_t tableVersion,
                         bool writable);
    // Creates a dBASE IV memo file (replacing a stale one of that name). Throws DataError.
    static MemoFile create(const std::filesystem::path& path);

    // The memo starting at `block`. Throws DataError when the block lies past the end of the
    // file or the memo runs past it.
    Memo read(std::uint64_t block) const;
    // Throws as read() would when the memo at `block` starts past the end of the file or states
    // a length that runs past it; reads only the memo's 8-byte head.
    void check(std::uint64_t block) const;
    // Writes a new memo at the first free block (under a lock on the header) and returns that
    // block number. Earlier memos are never overwritten. Throws for FoxPro memo files.
    std::uint32_t append(std::string_view bytes);

    // Flushes what append() wrote to the disk.
    void sync() { file_.sync(); }

    const std::filesystem::path& path() const { return file_.path(); }
    std::uint64_t bytesWritten() const { return file_.bytesWritten(); }

private:
    MemoFile(PosixFile file, MemoFormat format, std::uint32_t blockSize);
    // Where the memo at `block` begins and, when its head states one, its length.
    struct Head {
        std::uint64_t offset;
        std::optional<std::uint64_t> length; // nullopt: the memo runs to a 0x1A byte
        bool binary;
    };
    // Reads `readSize` bytes at the memo's start into scratch_ and checks its head against the
    // file's size. Throws DataError.
    Head readHead(std::uint64_t block, std::size_t readSize) const;
    std::string readUntilEndMarker(std::uint64_t offset) const;
    [[noreturn]] void fail(const std::string& what) const;

    PosixFile file_;
    MemoFormat format_;
    std::uint32_t blockSize_;
    mutable std::string scratch_; // the bytes of the last read, reused by the next
};

} // namespace dbase
