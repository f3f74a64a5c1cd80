#include "learner/whole_table.h"

#include "common/data_error.h"
#include "dbase/code_page_file.h"
#include "dbase/posix_file.h"
#include "dbase/table.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <unistd.h>

namespace learner {

namespace {

constexpr std::string_view kTemporaryPrefix = ".~";
constexpr std::string_view kTemporarySuffix = ".dbf";
// A temporary table younger than this is left alone even when its process is not on this
// machine: on a shared records folder it may be another computer's table being made.
constexpr auto kStaleAge = std::chrono::minutes(2);

std::string temporaryPrefix(std::string_view stem) {
    return std::string(kTemporaryPrefix) + std::string(stem) + '.';
}

std::filesystem::path temporaryTablePath(const std::filesystem::path& recordsDir,
                                         std::string_view stem) {
    return recordsDir /
           (temporaryPrefix(stem) + std::to_string(::getpid()) + std::string(kTemporarySuffix));
}

// The process id a temporary table's name carries, or 0 when the name is not one.
pid_t temporaryTableOwner(const std::string& name, std::string_view stem) {
    const std::string prefix = temporaryPrefix(stem);
    if (!name.starts_with(prefix) || !name.ends_with(kTemporarySuffix))
        return 0;
    const std::string digits =
        name.substr(prefix.size(), name.size() - prefix.size() - kTemporarySuffix.size());
    if (digits.empty() || digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return static_cast<pid_t>(std::stol(digits));
}

bool processIsGone(pid_t pid) {
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

} // namespace

int removeStaleTemporaryTables(const std::filesystem::path& recordsDir, std::string_view stem) {
    int removed = 0;
    std::error_code error;
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const auto& entry : std::filesystem::directory_iterator(recordsDir, error)) {
        const pid_t owner = temporaryTableOwner(entry.path().filename().string(), stem);
        if (owner == 0 || owner == ::getpid() || !processIsGone(owner))
            continue;
        std::error_code timeError;
        const auto modified = entry.last_write_time(timeError);
        if (timeError || now - modified < kStaleAge)
            continue;
        dbase::Table::remove(entry.path());
        ++removed;
    }
    return removed;
}

bool createWholeTable(const std::filesystem::path& recordsDir, const std::filesystem::path& target,
                      std::string_view stem, const std::vector<dbase::FieldDef>& fields,
                      dbase::CodePage codePage) {
    const auto temporary = temporaryTablePath(recordsDir, stem);
    dbase::Table::remove(temporary);
    dbase::Table::create(temporary, fields, codePage); // closed again at once
    // The .cpg goes first, so the table never appears without it; another copy of the program
    // making the table at the same moment writes the same .cpg.
    dbase::placeCodePageFile(target, codePage);
    // On the disk before it has its name, and the name on the disk after: a power loss leaves
    // either no table or a whole one.
    dbase::PosixFile(temporary, dbase::PosixFile::Mode::ReadOnly).sync();
    const int linked = ::link(temporary.c_str(), target.c_str());
    const int linkError = errno;
    dbase::Table::remove(temporary);
    if (linked == 0) {
        dbase::PosixFile::syncFolder(recordsDir);
        return true;
    }
    if (linkError == EEXIST)
        return false;
    dbase::removeCodePageFile(target);
    throw DataError(target.string() + ": cannot create the table: " + std::strerror(linkError));
}

} // namespace learner
