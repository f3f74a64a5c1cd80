#pragma once
// RecordsReadLock: shared locks under which a reader sees the learner tables whole while other
// copies of the program write them.
//  - A shared flock on the learner register: a registration holds it exclusively from its checks
//    to its last write (learner/learner_register.h), so a reader sees a registration - trajectory
//    record and register record - entirely or not at all.
//  - A shared open-file-description lock (fcntl F_OFD_SETLKW, F_RDLCK) over the whole of each
//    table: the table engine writes every post and append under an exclusive byte-range lock
//    (dbase/table.h), so the reader waits for a write in progress and holds the next one off
//    until it is done reading.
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
    // Locks `learnerRegister`, then `trajectoryTable` when that file exists once the register is
    // locked (no registration can create it then). trajectoryTableExists() tells which.
    RecordsReadLock(const std::filesystem::path& learnerRegister,
                    const std::filesystem::path& trajectoryTable);
    ~RecordsReadLock();
    RecordsReadLock(const RecordsReadLock&) = delete;
    RecordsReadLock& operator=(const RecordsReadLock&) = delete;

    bool trajectoryTableExists() const { return trajectoryTableExists_; }

private:
    std::vector<int> descriptors_;
    bool trajectoryTableExists_ = false;
};

} // namespace report
