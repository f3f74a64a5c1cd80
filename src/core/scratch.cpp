#include "core/scratch.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kCannotEnter = "Не могу войти в каталог: ";
constexpr const char* kCannotDelete = "Не могу удалить файл: ";

// The names in the open folder `folderFd`, in name order; false when it cannot be listed.
bool listNames(int folderFd, std::vector<std::string>& names) {
    const int listFd = ::dup(folderFd);
    DIR* listing = listFd < 0 ? nullptr : ::fdopendir(listFd);
    if (listing == nullptr) {
        if (listFd >= 0)
            ::close(listFd);
        return false;
    }
    errno = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    const bool listed = errno == 0;
    ::closedir(listing);
    std::sort(names.begin(), names.end());
    return listed;
}

// Empties and removes the folder `name` in the open folder `parentFd`, reached without following
// a link. `shownName` is the name the messages use for it. The folder is made writable first:
// the tree belongs to this copy, so a read-only mark (a course's Windows origin) stops nothing.
bool deleteFolderAt(int parentFd, const std::string& name, const std::string& shownName,
                    const ScratchReport& report) {
    const int fd =
        ::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info {};
    if (fd >= 0 && ::fstat(fd, &info) == 0 && (info.st_mode & S_IRWXU) != S_IRWXU)
        ::fchmod(fd, info.st_mode | S_IRWXU);
    std::vector<std::string> names;
    if (fd < 0 || !listNames(fd, names)) {
        if (fd >= 0)
            ::close(fd);
        report(kCannotEnter + shownName);
        return false;
    }
    bool removed = true;
    for (const std::string& entry : names) {
        struct stat entryInfo {};
        const bool isFolder = ::fstatat(fd, entry.c_str(), &entryInfo, AT_SYMLINK_NOFOLLOW) == 0 &&
                              S_ISDIR(entryInfo.st_mode);
        if (isFolder) {
            removed = deleteFolderAt(fd, entry, entry, report);
        } else if (::unlinkat(fd, entry.c_str(), 0) != 0) {
            // Unlinking takes the name itself: a link goes as a link, never what it leads to.
            report(kCannotDelete + entry);
            removed = false;
        }
        if (!removed)
            break;
    }
    ::close(fd);
    return removed && ::unlinkat(parentFd, name.c_str(), AT_REMOVEDIR) == 0;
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
    const fs::path parent = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const int parentFd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (error || !fs::is_directory(status) || parentFd < 0) {
        if (parentFd >= 0)
            ::close(parentFd);
        report(kCannotEnter + path.string());
        return false;
    }
    const bool removed = deleteFolderAt(parentFd, path.filename().string(), path.string(), report);
    ::close(parentFd);
    return removed;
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
