#pragma once
// The scratch directory `~.temp.~` in the private folder of a running copy (core/copy_folder.h),
// where tests write their question documents and the dictionary its word sound, and the
// delete-tree routine that removes a directory with everything in it. Both only ever work on
// a folder this copy owns.
//
// No widgets: a message for the learner goes to the `report` callback (the caller shows it in a
// modal box with the application's title and returns when it is dismissed). Nothing here
// throws; failures are reported as the contracts below say.
#include <filesystem>
#include <functional>
#include <string>

using ScratchReport = std::function<void(const std::string& message)>;

// folder + "/~.temp.~"
std::filesystem::path scratchDirectory(const std::filesystem::path& folder);

// Removes `path` and everything in it, entries taken in name order. Returns true when the
// directory and all its entries were removed. The tree is this copy's own: a file's read-only
// mark does not stop its removal (unlinking needs only the folder's write access, which a
// folder of the tree is given when it lacks it). Stops at the first failure and returns false,
// leaving in place what was not removed yet:
//  - a directory that cannot be listed: report("Не могу войти в каталог: " + name), where name
//    is `path` as passed at the top level and the bare name of a subdirectory further down;
//  - a file that cannot be removed: report("Не могу удалить файл: " + bare name);
//  - the emptied directory that cannot be removed: false without a message.
// Symbolic links are never followed, not even when one replaces a folder of the tree while it
// is removed: a link (to a file or a directory) is removed as a link, and when `path` itself is
// a link, only that link is removed.
bool deleteTree(const std::filesystem::path& path, const ScratchReport& report);

// Removes the scratch directory when it exists (the result is ignored), then creates it
// (a failure is ignored: the directory may still be there).
void prepareScratch(const std::filesystem::path& folder, const ScratchReport& report);

// Creates the scratch directory when it does not exist; a failure is ignored.
void ensureScratch(const std::filesystem::path& folder);
