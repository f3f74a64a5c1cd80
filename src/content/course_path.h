#pragma once
// resolveCoursePath: the one way from a content file name to a file on disk. Course
// folders come from Windows disks, where letter case does not matter, so a name is
// found whatever the case of the folders and file on disk.
#include <filesystem>
#include <string_view>

namespace content {

// The path of `fragment` (a name from content_files.h, such as "/Theory/U.01.02.03.htm")
// under `courseDir`.
//  - The exact path is tried first. Then the components are matched ignoring ASCII
//    letter case: at each level an entry spelled exactly is tried first, then the others
//    in byte order, and the first spelling under which the whole path exists is taken.
//  - A spelling that resolves outside `courseDir` through a symbolic link is passed over, as is
//    a folder already tried at the same level; the search looks at a bounded number of
//    spellings, so links crafted to multiply them cannot make it take long.
//  - When nothing matches, the exact path is returned (the caller tests existence or
//    hands it on, as with any missing page; a write checks it with requireInside()).
//  - "/" and "\" both separate components; empty and "." components are skipped.
// The result never leaves `courseDir` by its name: a fragment that does not begin with a separator,
// has a ".." component, or begins with a drive ("C:") throws DataError naming it.
// `courseDir` itself is used as given.
std::filesystem::path resolveCoursePath(const std::filesystem::path& courseDir,
                                        std::string_view fragment);

} // namespace content
