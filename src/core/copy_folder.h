#pragma once
// CopyFolder: the private folder of one running copy of the program, in the records folder,
// named `.coursebook-<pid>@<host>`. What belongs to one running copy and not to the course (the
// scratch folder `~.temp.~` with the question files and the word sound, the answer sheet
// `~testirovanie~.dbf`) lives in it under those names, so that the 10 to 30 copies a classroom
// runs on one shared course folder never see, replace or delete each other's files.
//
// The folder is made with mkdir and mode 0700, so a name that exists already is never taken
// over (it is not ours: the next name, `.coursebook-<pid>-2@<host>` and so on, is tried) and
// another user cannot plant anything in it. It is removed with everything in it when the
// CopyFolder is destroyed; a copy that was killed leaves it for removeStaleCopyFolders().
// Movable, not copyable; a moved-from CopyFolder removes nothing.
#include <filesystem>

class CopyFolder {
public:
    // Removes the stale folders of ended copies, then makes this copy's folder in `recordsDir`.
    // Throws DataError naming the records folder when no folder can be made.
    explicit CopyFolder(const std::filesystem::path& recordsDir);
    ~CopyFolder();
    CopyFolder(CopyFolder&& other) noexcept;
    CopyFolder& operator=(CopyFolder&& other) noexcept;
    CopyFolder(const CopyFolder&) = delete;
    CopyFolder& operator=(const CopyFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Removes the private folders in `recordsDir` that ended copies left behind: those of this host
// whose process is gone and that are older than two minutes, and those of other hosts (whose
// processes cannot be asked) once they are a week old. Links and names of another form are left
// alone. Returns how many were removed; never throws.
int removeStaleCopyFolders(const std::filesystem::path& recordsDir);
