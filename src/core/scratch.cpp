#include "core/scratch.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kCannotEnter = "Не могу войти в каталог: ";
constexpr const char* kCannotDelete = "Не могу удалить файл: ";

bool isReadOnly(const fs::file_status& status) {
    constexpr auto anyWrite =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    return (status.permissions() & anyWrite) == fs::perms::none;
}

// `shownName` is the name the messages use for this directory.
bool deleteDirectory(const fs::path& directory, const std::string& shownName,
                     const ScratchReport& report) {
    std::error_code error;
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        entries.push_back(*it);
    }
    if (error) {
        report(kCannotEnter + shownName);
        return false;
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.path().filename() < b.path().filename();
    });
    for (const fs::directory_entry& entry : entries) {
        const fs::file_status status = entry.symlink_status(error);
        const std::string bareName = entry.path().filename().string();
        if (!error && fs::is_directory(status)) {
            if (!deleteDirectory(entry.path(), bareName, report)) {
                return false;
            }
            continue;
        }
        const bool refused = !error && !fs::is_symlink(status) && isReadOnly(status);
        if (refused || error || !fs::remove(entry.path(), error) || error) {
            report(kCannotDelete + bareName);
            return false;
        }
    }
    return fs::remove(directory, error) && !error;
}

} // namespace

fs::path scratchDirectory(const fs::path& folder) {
    return folder / "~.temp.~";
}

bool deleteTree(const fs::path& path, const ScratchReport& report) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (!error && fs::is_symlink(status)) {
        return fs::remove(path, error) && !error;
    }
    if (error || !fs::is_directory(status)) {
        report(kCannotEnter + path.string());
        return false;
    }
    return deleteDirectory(path, path.string(), report);
}

void prepareScratch(const fs::path& folder, const ScratchReport& report) {
    const fs::path scratch = scratchDirectory(folder);
    std::error_code error;
    if (fs::exists(fs::symlink_status(scratch, error))) {
        deleteTree(scratch, report);
    }
    fs::create_directory(scratch, error);
}

void ensureScratch(const fs::path& folder) {
    const fs::path scratch = scratchDirectory(folder);
    std::error_code error;
    if (!fs::exists(fs::symlink_status(scratch, error))) {
        fs::create_directory(scratch, error);
    }
}
