#pragma once
// Keeping course and records files inside their folder. A course folder is untrusted input: any
// of its names may be a symbolic link to somewhere else, so a path built from a folder and a name
// is only taken once every link on the way has been followed and the place it reaches still lies
// inside the folder.
#include <filesystem>
#include <string_view>

namespace content {

// True when `file`, with every symbolic link followed, lies inside `folder` (itself resolved the
// same way). A file that does not exist yet counts as inside when its parent folder resolves
// inside and its own name is not a link (a link that leads nowhere may lead out once its target
// is made). False when the folder cannot be resolved. Never throws.
bool resolvesInside(const std::filesystem::path& folder, const std::filesystem::path& file);

// `file` when it resolves inside `folder`; otherwise throws DataError naming the file and the
// folder it leaves. For every file coursebook opens for writing.
const std::filesystem::path& requireInside(const std::filesystem::path& folder,
                                           const std::filesystem::path& file);

// The records file a fragment names (content_files.h: "/user.dbf", "/traektory.dbf", the work
// tables), found as resolveCoursePath finds it under `recordsDir`, and checked with
// requireInside() so that no write through it can leave the records folder.
std::filesystem::path recordsFile(const std::filesystem::path& recordsDir,
                                  std::string_view fragment);

} // namespace content
