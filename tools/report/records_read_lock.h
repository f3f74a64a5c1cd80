#pragma once
// RecordsReadLock: shared locks under which a reader sees the learner tables whole while other
// copies of the program write them: a shared open-file-description lock (fcntl F_OFD_SETLKW,
// F_RDLCK) over the whole of each table.
//  - The table engine writes every post and append under an exclusive byte-range lock
//    (dbase/table.h), so the reader waits for a write in progress and holds the next one off
//    until it is done reading.
//  - A registration holds an exclusive lock on one byte of the register far past its end
//    (learner/register_lock.h) from its checks to its last write; the whole-file lock covers
//    that byte, so a reader sees a registration - trajectory record and register record -
//    entirely or not at all.
// The register is locked first, in the order a registration takes its locks, so a reader and a
// registration cannot wait for each other. Hold the lock only while reading: writers wait for it.
//
// Owns its descriptors; released by the destructor. Errors: DataError naming the file (missing,
// unreadable, or the lock refused).
#include <filesystem>
#include <vector>

namespace report {

class RecordsReadLock {
public:
    // Locks `learnerRegister`, then each of `otherTables` (the trajectory table, the journal)
    // that exists once the register is locked; exists() tells which did.
    RecordsReadLock(const std::filesystem::path& learnerRegister,
                    const std::vector<std::filesystem::path>& otherTables);
    ~RecordsReadLock();
    RecordsReadLock(const RecordsReadLock&) = delete;
    RecordsReadLock& operator=(const RecordsReadLock&) = delete;

    // Whether `table`, one of the other tables, existed and is locked.
    bool exists(const std::filesystem::path& table) const;

private:
    std::vector<int> descriptors_;
    std::vector<std::filesystem::path> locked_;
};

} // namespace report
