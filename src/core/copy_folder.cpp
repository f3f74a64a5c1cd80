#include "core/copy_folder.h"

#include "common/data_error.h"
#include "core/scratch.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = ".coursebook-";
// A folder younger than this is left alone even when its process is gone: the pid may have
// been taken again by a copy that is making its folder this moment.
constexpr auto kStaleAge = std::chrono::minutes(2);
// Another host's copies cannot be asked whether they still run.
constexpr auto kOtherHostStaleAge = std::chrono::hours(24 * 7);
constexpr int kNameTries = 100;

// The host name as it can stand in a file name on any share: other characters become '_'.
std::string hostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
        return "localhost";
    std::string host = name;
    for (char& c : host) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
        if (!plain)
            c = '_';
    }
    return host;
}

// The name of the `attempt`th try (from 1): `.coursebook-<pid>@<host>`, then
// `.coursebook-<pid>-<attempt>@<host>`.
std::string folderName(int attempt) {
    std::string name = std::string(kPrefix) + std::to_string(::getpid());
    if (attempt > 1)
        name += "-" + std::to_string(attempt);
    return name + "@" + hostName();
}

struct Owner {
    pid_t pid = 0;
    std::string host;
};

bool allDigits(std::string_view text) {
    return !text.empty() && text.size() <= 9 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The process and host a private folder's name carries; nothing when the name is not one.
std::optional<Owner> ownerOf(const std::string& name) {
    if (!name.starts_with(kPrefix))
        return std::nullopt;
    const auto at = name.find('@');
    if (at == std::string::npos || at + 1 == name.size())
        return std::nullopt;
    std::string_view numbers = std::string_view(name).substr(kPrefix.size(), at - kPrefix.size());
    const auto dash = numbers.find('-');
    if (dash != std::string_view::npos) {
        if (!allDigits(numbers.substr(dash + 1)))
            return std::nullopt;
        numbers = numbers.substr(0, dash);
    }
    if (!allDigits(numbers))
        return std::nullopt;
    return Owner{static_cast<pid_t>(std::stol(std::string(numbers))), name.substr(at + 1)};
}

bool processIsGone(pid_t pid) {
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

bool isStale(const Owner& owner, fs::file_time_type::duration age) {
    if (owner.host != hostName())
        return age >= kOtherHostStaleAge;
    return owner.pid != ::getpid() && age >= kStaleAge && processIsGone(owner.pid);
}

} // namespace

CopyFolder::CopyFolder(const fs::path& recordsDir) {
    removeStaleCopyFolders(recordsDir);
    for (int attempt = 1; attempt <= kNameTries; ++attempt) {
        const fs::path folder = recordsDir / folderName(attempt);
        if (::mkdir(folder.c_str(), 0700) == 0) {
            path_ = folder;
            return;
        }
        if (errno != EEXIST) {
            throw DataError(folder.string() + ": cannot create the private folder of this copy: " +
                            std::strerror(errno));
        }
    }
    throw DataError(recordsDir.string() + ": every private folder name of this copy is taken");
}

CopyFolder::~CopyFolder() {
    if (!path_.empty())
        deleteTree(path_, [](const std::string&) {});
}

CopyFolder::CopyFolder(CopyFolder&& other) noexcept : path_(std::exchange(other.path_, {})) {}

CopyFolder& CopyFolder::operator=(CopyFolder&& other) noexcept {
    if (this != &other) {
        CopyFolder ended(std::move(*this));
        path_ = std::exchange(other.path_, {});
    }
    return *this;
}

int removeStaleCopyFolders(const fs::path& recordsDir) {
    int removed = 0;
    std::error_code error;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(recordsDir, error), end; !error && it != end;
         it.increment(error)) {
        const std::optional<Owner> owner = ownerOf(it->path().filename().string());
        std::error_code entryError;
        if (!owner || !it->is_directory(entryError) || it->is_symlink(entryError))
            continue;
        const auto modified = fs::last_write_time(it->path(), entryError);
        if (entryError || !isStale(*owner, now - modified))
            continue;
        if (deleteTree(it->path(), [](const std::string&) {}))
            ++removed;
    }
    return removed;
}
