#pragma once
// The lock that keeps one registration whole: held on the learner register `user.dbf` from a
// registration's first check to its last write, so two copies of the program, on one machine or
// on many machines of a share, never give one login twice.
//
// It is a byte-range lock (open-file-description lock, `fcntl`) on one byte far beyond the end of
// any table, not a whole-file lock: network shares carry whole-file locks to the server as
// byte-range locks over the whole file, and the table engine's own locks on the register's header
// and records, taken through another descriptor, would then wait for the registration that holds
// them, for ever. The byte lies inside the range of a reader's whole-file lock (the report's), so
// a reader still waits for a registration to end.
//
// Errors: DataError naming the file when it cannot be opened or locked.
#include <cstdint>
#include <filesystem>

namespace learner {

class RegisterLock {
public:
    // The byte the lock covers: 1 TiB, past any dBASE table (whose size is bounded by a 32-bit
    // record count and a 16-bit record length) and past the record locks of the older program.
    static constexpr std::uint64_t kByte = std::uint64_t{1} << 40;

    // Waits until no other registration holds the register, then holds it. A register that can
    // only be read (a read-only file) is held shared: it cannot take a new learner anyway.
    explicit RegisterLock(const std::filesystem::path& learnerRegister);
    ~RegisterLock();
    RegisterLock(const RegisterLock&) = delete;
    RegisterLock& operator=(const RegisterLock&) = delete;

private:
    int fd_;
};

} // namespace learner
