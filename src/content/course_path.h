#pragma once
// resolveCoursePath: the one way from a content file name to a file on disk. Course
// folders come from Windows disks, where letter case does not matter, so a name is
// found whatever the case of the folders and file on disk.
#include <filesystem>
#include <string_view>

namespace content {

// The path of `fragment` (a name from content_files.h, such as "/Theory/U.01.02.03.htm")
// under `appDir`.
//  - The exact path is tried first. Then, component by component, an entry of the same
//    name ignoring ASCII letter case is taken: an entry spelled exactly wins, and among
//    several that differ only in case the first in byte order is taken.
//  - When nothing matches, the exact path is returned (the caller tests existence or
//    hands it on, as with any missing page).
//  - "/" and "\" both separate components; empty and "." components are skipped.
// The result never leaves `appDir`: a fragment that does not begin with a separator,
// has a ".." component, or begins with a drive ("C:") throws DataError naming it.
// `appDir` itself is used as given.
std::filesystem::path resolveCoursePath(const std::filesystem::path& appDir,
                                        std::string_view fragment);

} // namespace content
