/*
 * Reads and writes whole files of a course source, and checks the names that TOML files give.
 * readNamedFile checks a name in three steps: lexically (not empty, not absolute, no ".." part),
 * then that it exists, then with isWithin after links are resolved. Only then does it read the
 * file with readWholeFile, and each failure becomes one problem at the naming file's line.
 * readPages walks pages/ recursively, skips hidden entries, reports links, non-regular files and
 * reserved names, and returns the pages sorted by relative path, so the order does not depend on
 * the directory listing.
 */
#include "source_files.h"

#include "common/data_error.h"
#include "coursedb/plain_text.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace course_builder {

namespace fs = std::filesystem;

// Opened in binary mode, so bytes and line ends arrive unchanged.
std::optional<std::string> readWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Only a hard read error on `in` fails; an empty file gives an empty string.
    if (in.bad()) {
        return std::nullopt;
    }
    return std::move(bytes).str();
}

void writeWholeFile(const fs::path& path, std::string_view bytes) {
    // create_directories throws filesystem_error when a folder cannot be made.
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the check makes a failed final flush show in the stream state.
    out.close();
    if (!out) {
        throw DataError(path.string() + ": cannot be written");
    }
}

namespace {

// Any ".." part is refused, even one that would stay inside, such as a/../b.
bool climbsOut(const fs::path& relative) {
    return std::any_of(relative.begin(), relative.end(),
                       [](const fs::path& part) { return part == ".."; });
}

// weakly_canonical resolves symbolic links and ".." for the parts that exist, so a link inside the
// folder that leads out of it is caught.
bool isWithin(const fs::path& path, const fs::path& folder) {
    std::error_code error;
    fs::path real = fs::weakly_canonical(path, error);
    fs::path realFolder = fs::weakly_canonical(folder, error);
    if (error) {
        return false;
    }
    // The path is inside when every part of the folder matches its leading parts. For example,
    // /src against /src/q/1.rtf matches, but /src against /src2/x does not, since parts are
    // compared whole.
    auto [folderEnd, pathAt] =
        std::mismatch(realFolder.begin(), realFolder.end(), real.begin(), real.end());
    return folderEnd == realFolder.end();
}

} // namespace

std::optional<std::string> readNamedFile(const fs::path& sourceDir, std::string_view name,
                                         const fs::path& namedIn, int line,
                                         SourceProblems& problems) {
    fs::path relative(name);
    // The lexical checks come first, so nothing outside the folder is touched on disk.
    if (name.empty() || relative.is_absolute() || climbsOut(relative)) {
        problems.add(namedIn, line,
                     "'" + std::string(name) +
                         "' must be a file name inside the course source folder");
        return std::nullopt;
    }
    fs::path path = sourceDir / relative;
    // is_regular_file follows links, so a link to a regular file passes here and is judged by
    // isWithin next.
    if (!fs::is_regular_file(path)) {
        problems.add(namedIn, line, "file '" + std::string(name) + "' does not exist");
        return std::nullopt;
    }
    if (!isWithin(path, sourceDir)) {
        problems.add(namedIn, line,
                     "'" + std::string(name) + "' leads out of the course source folder");
        return std::nullopt;
    }
    auto bytes = readWholeFile(path);
    if (!bytes) {
        problems.add(namedIn, line, "file '" + std::string(name) + "' cannot be read");
    }
    return bytes;
}

std::vector<ContentFile> readPages(const fs::path& pagesDir,
                                   const std::vector<std::string>& reservedNames,
                                   SourceProblems& problems) {
    std::vector<ContentFile> pages;
    // A missing pages folder gives no pages and no problem.
    if (!fs::is_directory(pagesDir)) {
        return pages;
    }
    std::vector<std::string> reserved;
    // Reserved names are lower-cased once, so each page compares to them without regard to ASCII
    // case.
    std::transform(reservedNames.begin(), reservedNames.end(), std::back_inserter(reserved),
                   coursedb::asciiLowerCase);
    fs::recursive_directory_iterator walk(pagesDir), end;
    for (; walk != end; ++walk) {
        const fs::directory_entry& entry = *walk;
        fs::path relative = entry.path().lexically_relative(pagesDir);
        // Hidden entries are skipped; for a hidden folder, recursion is also stopped, so nothing
        // under it is read.
        if (entry.path().filename().string().starts_with(".")) {
            if (entry.is_directory()) {
                walk.disable_recursion_pending();
            }
            continue;
        }
        // Checked before is_directory, which follows links, so a link to a folder is reported
        // rather than taken as a folder.
        if (entry.is_symlink()) {
            problems.add(entry.path(), 0, "symbolic links are not copied into a course");
            continue;
        }
        if (entry.is_directory()) {
            continue;
        }
        if (!entry.is_regular_file()) {
            problems.add(entry.path(), 0, "not a regular file");
            continue;
        }
        // Compared on the generic path with "/", so a reserved name such as kazakh/help.htm
        // matches on every platform.
        if (std::find(reserved.begin(), reserved.end(),
                      coursedb::asciiLowerCase(relative.generic_string())) != reserved.end()) {
            problems.add(entry.path(), 0,
                         "the builder writes " + relative.generic_string() +
                             " itself; remove it from pages/");
            continue;
        }
        auto bytes = readWholeFile(entry.path());
        if (!bytes) {
            problems.add(entry.path(), 0, "cannot be read");
            continue;
        }
        pages.push_back({relative, std::move(*bytes)});
    }
    // Sorting by relative path gives a stable page order whatever the walk order was.
    std::sort(pages.begin(), pages.end(),
              [](const ContentFile& a, const ContentFile& b) { return a.path < b.path; });
    return pages;
}

} // namespace course_builder
