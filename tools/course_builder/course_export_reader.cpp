/*
 * Reads a course folder back into an ExportedCourse by running the part readers in a fixed order,
 * then taking the title picture, the content files and the standard pages. The order matters:
 * readQuestionBank checks each question against the catalogue readCourseDatabase filled,
 * noteOtherTables looks at the dictionary words read there, and noteStandardPages compares with
 * the files readContentFiles collected. Every difference from what the builder would write becomes
 * a line in `notes`. Missing tables only cause notes, but a content file that cannot be read
 * throws DataError.
 */
#include "course_export_reader.h"

#include "course_export_parts.h"
#include "course_source.h"
#include "course_writer.h"
#include "source_files.h"
#include "title_picture.h"

#include "common/data_error.h"
#include "coursedb/plain_text.h"

#include <algorithm>

namespace course_builder {

namespace fs = std::filesystem;

namespace {

// Stems of the tables the builder writes or the program keeps records in, and the extensions of
// a table and its companion files (memo, code page, index, lock files): these are made anew with
// the tables, never copied.
const std::vector<std::string> kTableStems = {"unit",  "language", "user",      "test1",
                                              "video", "vocab",    "traektory", "journal"};
// Compared with the lower-cased extension, dot included, so ".DBF" and ".Cdx" both match.
const std::vector<std::string> kTableExtensions = {".mdb", ".ldb", ".dbf", ".dbt", ".fpt", ".cpg",
                                                   ".mdx", ".cdx", ".ndx", ".ntx", ".idx"};

// Only top-level entries count, so "pages/unit.dbf" is copied as content. Stem and extension are
// matched separately in lower case: "TEST1.CDX" gives "test1" and ".cdx" and is a table file.
// titul.bmp counts too, in any case, since readTitlePicture takes it on its own.
bool isTableFile(const fs::path& file) {
    if (file.has_parent_path()) {
        return false;
    }
    const auto isAmong = [](const std::vector<std::string>& names, const fs::path& part) {
        return std::find(names.begin(), names.end(), coursedb::asciiLowerCase(part.string())) !=
               names.end();
    };
    return (isAmong(kTableStems, file.stem()) && isAmong(kTableExtensions, file.extension())) ||
           coursedb::asciiLowerCase(file.string()) == "titul.bmp";
}

// Exact, case-sensitive match against the builder's own file names.
bool isWrittenByBuilder(const fs::path& file) {
    const auto& written = filesWrittenByBuilder();
    return std::find(written.begin(), written.end(), file.string()) != written.end();
}

// True when any path component starts with a dot, e.g. "img/.cache/a.png".
bool isHidden(const fs::path& file) {
    return std::any_of(file.begin(), file.end(),
                       [](const fs::path& part) { return part.string().starts_with("."); });
}

// Goes through tableFile, so a link beside titul.bmp or another letter case is handled as for the
// tables.
void readTitlePicture(const CourseFolderFiles& folder, ExportedCourse& exported) {
    const auto file = tableFile(folder, "titul.bmp", exported);
    const auto bytes = file ? readWholeFile(folder.root / *file) : std::nullopt;
    if (!bytes || !isReadablePicture(*bytes)) {
        exported.notes.push_back("titul.bmp: missing or not a picture that can be read; the "
                                 "builder draws a plain one");
        return;
    }
    exported.course.titlePicture = *bytes;
    // The course keeps the original bytes; the note says only that the builder would store the
    // picture differently.
    if (titleBitmap(*bytes) != *bytes) {
        exported.notes.push_back("titul.bmp: written again as a 24-bit BMP (the same picture in "
                                 "other bytes)");
    }
}

void readContentFiles(const CourseFolderFiles& folder, ExportedCourse& exported) {
    for (const fs::path& link : folder.links) {
        exported.notes.push_back(link.generic_string() +
                                 ": a symbolic link or special file; not followed, left out");
    }
    // Compares the relative path with the marker name exactly, letter case included.
    if (std::find(folder.files.begin(), folder.files.end(), kBuiltCourseMarker) ==
        folder.files.end()) {
        exported.notes.push_back(std::string(kBuiltCourseMarker) +
                                 ": missing; the builder adds the file that marks its courses");
    }
    for (const fs::path& file : folder.files) {
        // The marker and the builder's own files are made anew, so they are neither copied nor
        // noted.
        if (file == kBuiltCourseMarker || isWrittenByBuilder(file)) {
            continue;
        }
        if (isTableFile(file)) {
            // A table file is noted only when its lower-cased name is not among the builder's
            // files, e.g. an index or lock file; names the builder does write are left to the
            // table readers.
            if (!isWrittenByBuilder(coursedb::asciiLowerCase(file.string()))) {
                exported.notes.push_back(file.generic_string() +
                                         ": belongs to a table the builder writes anew; left out");
            }
            continue;
        }
        if (isHidden(file)) {
            exported.notes.push_back(file.generic_string() +
                                     ": a hidden name, which the builder does not copy; left out");
            continue;
        }
        // Unlike a missing table, an unreadable content file stops the whole export.
        auto bytes = readWholeFile(folder.root / file);
        if (!bytes) {
            throw DataError((folder.root / file).string() + ": cannot be read");
        }
        exported.course.files.push_back({file, std::move(*bytes)});
    }
}

// Notes each standard page the builder adds because the course folder lacks it.
void noteStandardPages(ExportedCourse& exported) {
    // Works on a copy, and assumes addStandardContent only appends: entries past the original
    // count are the added pages. For example, with 10 files read and 12 after adding, entries 10
    // and 11 are noted.
    Course built = exported.course;
    addStandardContent(built);
    for (std::size_t k = exported.course.files.size(); k < built.files.size(); ++k) {
        exported.notes.push_back(built.files[k].path.generic_string() +
                                 ": missing; the builder adds its standard page");
    }
}

} // namespace

// The readers share `exported` and must run in this order.
ExportedCourse readCourseFolder(const CourseFolderFiles& folder) {
    ExportedCourse exported;
    readCourseDatabase(folder, exported);
    readQuestionBank(folder, exported);
    readTextTable(folder, exported);
    noteOtherTables(folder, exported);
    readTitlePicture(folder, exported);
    readContentFiles(folder, exported);
    noteStandardPages(exported);
    return exported;
}

} // namespace course_builder
