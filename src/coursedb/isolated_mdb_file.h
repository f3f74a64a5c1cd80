#pragma once
// IsolatedMdbFile: the course database read by MdbFile (libmdb) in a child process, one table
// per child, so that a damaged file can never crash or freeze the program. libmdb follows the
// file's page pointers without checking them all, and a damaged unit.mdb can make it read wild
// memory or loop; here a child that dies, fails or runs past its time limit becomes a DataError
// naming the file, and the program goes on.
//
// The child is made with fork() and ends with _exit(): it reads the file, sends the table back
// over a pipe and touches nothing else of the program (no Qt, no files written). glibc makes
// malloc and the dynamic loader usable in the child of a threaded program; libmdb's iconv
// lookups are the child's own.
//
// Owns no libmdb handle and no open file: each call opens the file afresh in its child.
// Every call may throw DataError naming the file and what is wrong.
#include "coursedb/table_source.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace coursedb {

class IsolatedMdbFile : public TableSource {
public:
    // The most one table read may take (a sound course reads in milliseconds).
    static constexpr std::chrono::milliseconds kDefaultTimeLimit{20'000};

    // Checks in a child that `path` opens as an Access database with a readable catalogue, and
    // reads the tables `readAhead` in that same child (one process start for what the program
    // needs first); throws DataError when the file does not open. A table read ahead that fails
    // throws when it is asked for; when the child stops part way, the tables it did not send
    // are read by readTable() as any other (the one it stopped in answers with the failure).
    explicit IsolatedMdbFile(const std::filesystem::path& path,
                             const std::vector<std::string>& readAhead = {},
                             std::chrono::milliseconds timeLimit = kDefaultTimeLimit);

    const std::filesystem::path& path() const override { return path_; }

    // The user tables of the file's catalogue, in catalogue order, as the child that opened the
    // file read them.
    std::vector<std::string> tableNames() const override;

    // The table called `name` (ignoring ASCII letter case), read in full by MdbFile in a child
    // (or handed over once from the tables read ahead).
    Table readTable(std::string_view name) const override;

    struct ChildOutcome;

private:
    // Why a child's read failed (time, size, a signal or a failed exit), or nullopt.
    std::optional<std::string> failureMessage(const ChildOutcome& outcome,
                                              std::string_view name) const;

    std::filesystem::path path_;
    std::chrono::milliseconds timeLimit_;
    std::vector<std::string> tableNames_;
    mutable std::map<std::string, Table> readAhead_; // by lower-case name, until asked for
    std::map<std::string, std::string> failures_;    // by lower-case name: the message
};

} // namespace coursedb
