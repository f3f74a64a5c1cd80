/*
 * Lists a course folder once, recursively, into sorted relative paths. Regular files go into one
 * list and every entry that is neither a regular file nor a folder into another, judged by
 * symlink_status so that links never count as files. Lookups then run over this listing instead of
 * the disk. topLevel finds a top-level file by exact name first and then ignoring ASCII letter
 * case; hasLinkBeside tells whether a top-level non-file entry shares a name's stem.
 */
#include "course_export_folder.h"

#include "common/data_error.h"
#include "coursedb/plain_text.h"

#include <algorithm>

namespace course_builder {

namespace fs = std::filesystem;

namespace {

std::string lowerStem(const fs::path& path) {
    return coursedb::asciiLowerCase(path.stem().string());
}

} // namespace

std::optional<fs::path> CourseFolderFiles::topLevel(std::string_view name) const {
    const fs::path exact(name);
    if (std::find(files.begin(), files.end(), exact) != files.end()) {
        return exact;
    }
    const std::string wanted = coursedb::asciiLowerCase(name);
    for (const fs::path& file : files) {
        if (!file.has_parent_path() && coursedb::asciiLowerCase(file.string()) == wanted) {
            return file;
        }
    }
    return std::nullopt;
}

bool CourseFolderFiles::hasLinkBeside(std::string_view name) const {
    // Only stems are compared, so a top-level link "UNIT.ldb" counts as beside "unit.mdb".
    const std::string stem = lowerStem(fs::path(name));
    return std::any_of(links.begin(), links.end(), [&](const fs::path& link) {
        return !link.has_parent_path() && lowerStem(link) == stem;
    });
}

CourseFolderFiles listCourseFolder(const fs::path& courseDir) {
    std::error_code error;
    if (!fs::is_directory(courseDir, error)) {
        throw DataError(courseDir.string() + ": not a course folder");
    }
    CourseFolderFiles listing;
    listing.root = courseDir;
    try {
        // With default options the walk does not descend through a link to a folder; such a link
        // is not a folder by symlink_status and is listed among links.
        for (fs::recursive_directory_iterator walk(courseDir), end; walk != end; ++walk) {
            const fs::path relative = walk->path().lexically_relative(courseDir);
            const fs::file_status status = walk->symlink_status();
            if (fs::is_regular_file(status)) {
                listing.files.push_back(relative);
            } else if (!fs::is_directory(status)) {
                listing.links.push_back(relative);
            }
        }
    } catch (const fs::filesystem_error& failure) {
        throw DataError(courseDir.string() + ": cannot be listed: " + failure.what());
    }
    std::sort(listing.files.begin(), listing.files.end());
    std::sort(listing.links.begin(), listing.links.end());
    return listing;
}

} // namespace course_builder
