#pragma once
// The files of a course folder that an export may read. A course folder is untrusted: it may hold
// symbolic links to anywhere, so it is listed without following any link, and only the regular
// files found that way are ever opened.
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace course_builder {

struct CourseFolderFiles {
    std::filesystem::path root;
    std::vector<std::filesystem::path> files; // regular files, relative to root, sorted
    std::vector<std::filesystem::path> links; // symbolic links and other non-regular entries

    // The top-level file called `name`, letter case aside (the exact spelling first).
    std::optional<std::filesystem::path> topLevel(std::string_view name) const;
    // True when a link or special entry at the top level has the stem of `name` (letter case
    // aside): a table beside such an entry is not opened, since its reader would open the memo
    // or code-page file through the link.
    bool hasLinkBeside(std::string_view name) const;
};

// Lists `courseDir` (itself a folder, a link to one given by the user is followed). Throws
// DataError when it is not a folder or cannot be listed.
CourseFolderFiles listCourseFolder(const std::filesystem::path& courseDir);

} // namespace course_builder
