/*
 * Writes a course folder so that it appears either complete or not at all. It first checks content
 * paths and refuses an existing non-empty folder that lacks the builder's marker. Everything is
 * assembled in "<target>.partial", with learner tables optionally carried over from the old
 * folder. The old folder is then renamed to "<target>.previous", the partial folder is renamed
 * into place, and the previous one is removed. On a filesystem or data failure, restore deletes
 * the partial folder and moves the previous one back when the target is gone.
 */
#include "course_writer.h"

#include "course_database.h"
#include "course_tables.h"
#include "source_files.h"
#include "title_picture.h"

#include "common/data_error.h"
#include "dbase/code_page_file.h"

#include <algorithm>

namespace course_builder {

namespace fs = std::filesystem;

namespace {

// The learner tables carried across a rebuild. Any code-page file found beside each one goes with
// it.
const std::vector<std::string> kLearnerFiles = {"user.dbf", "traektory.dbf"};

void checkContentPaths(const Course& course) {
    for (const ContentFile& file : course.files) {
        const fs::path& path = file.path;
        // Checks components, not the resolved path, so "a/../b" is refused even though it would
        // stay inside the folder.
        bool climbs = std::any_of(path.begin(), path.end(),
                                  [](const fs::path& part) { return part == ".."; });
        if (path.empty() || path.is_absolute() || path.has_root_name() || climbs) {
            throw DataError("content file '" + path.string() +
                            "' would be written outside the course folder");
        }
    }
}

bool isOurCourse(const fs::path& folder) {
    return fs::exists(folder / kBuiltCourseMarker);
}

bool isEmptyFolder(const fs::path& folder) {
    return fs::is_directory(folder) && fs::is_empty(folder);
}

// A folder of ours left by an earlier run that failed may be removed; anything else may not.
void clearLeftover(const fs::path& folder) {
    if (!fs::exists(folder)) {
        return;
    }
    // A plain file at this path is neither marked nor an empty folder, so it is refused rather
    // than deleted.
    if (!isOurCourse(folder) && !isEmptyFolder(folder)) {
        throw DataError(folder.string() +
                        " exists and was not written by coursebook-build; move it away first");
    }
    fs::remove_all(folder);
}

void writeContents(const Course& course, const fs::path& folder) {
    // The marker is written first. A run that fails midway therefore leaves a marked .partial
    // folder, which clearLeftover may remove on the next run.
    writeWholeFile(folder / kBuiltCourseMarker,
                   "Written by coursebook-build. Learners (user.dbf, "
                   "traektory.dbf) are kept when it is built again.\n");
    writeCourseDatabase(course, folder / course.fileName("unit.mdb"));
    writeTextTable(course, folder);
    writeQuestionBank(course, folder);
    writeVideoCatalogue(course, folder);
    writeDictionaryMarker(course, folder);
    writeWholeFile(folder / course.fileName("titul.bmp"), titleBitmap(course.titlePicture));
    for (const ContentFile& file : course.files) {
        writeWholeFile(folder / file.path, file.bytes);
    }
}

// Each learner table goes with its .cpg, which tells the program its code page.
void carryLearners(const fs::path& from, const fs::path& to) {
    for (const std::string& name : kLearnerFiles) {
        if (fs::exists(from / name)) {
            // The destination is removed first because copy_file with default options fails when
            // the destination already exists, for example when a content file brought a user.dbf.
            fs::remove(to / name);
            fs::copy_file(from / name, to / name);
            if (const auto codePageFile = dbase::findCodePageFile(from / name)) {
                fs::copy_file(*codePageFile, to / codePageFile->filename());
            }
        }
    }
}

// After a failure: drop the half-written folder and put the earlier course back in place.
void restore(const fs::path& target, const fs::path& partial, const fs::path& previous) {
    std::error_code ignored;
    fs::remove_all(partial, ignored);
    // The earlier course is moved back only when the target is missing, that is, when the failure
    // came after the target was renamed aside.
    if (!fs::exists(target) && fs::exists(previous)) {
        fs::rename(previous, target, ignored);
    }
}

fs::path withoutTrailingSeparator(const fs::path& path) {
    // For an outDir of "out/", lexically_normal keeps the trailing separator and an empty
    // filename. Taking parent_path gives "out", so the siblings become "out.partial" rather than
    // "out/.partial".
    fs::path normal = fs::absolute(path).lexically_normal();
    return normal.has_filename() ? normal : normal.parent_path();
}

} // namespace

void writeCourse(const Course& course, const fs::path& outDir, EarlierLearners learners) {
    checkContentPaths(course);
    const fs::path target = withoutTrailingSeparator(outDir);
    // An existing empty folder is treated like a missing one: it needs no marker and is simply
    // replaced.
    const bool replacing = fs::exists(target) && !isEmptyFolder(target);
    if (replacing && !isOurCourse(target)) {
        throw DataError(target.string() +
                        " exists and is not a course written by coursebook-build; choose a new "
                        "or empty folder, so that nothing in it is lost");
    }
    const fs::path partial = target.string() + ".partial";
    const fs::path previous = target.string() + ".previous";
    clearLeftover(partial);
    clearLeftover(previous);
    try {
        fs::create_directories(partial);
        writeContents(course, partial);
        // When the target does not exist, carryLearners finds no files and copies nothing.
        if (learners == EarlierLearners::Keep) {
            carryLearners(target, partial);
        }
        // An empty register is created only when none was carried over, which is the case with
        // Drop or on a first build.
        if (!fs::exists(partial / "user.dbf")) {
            writeLearnerRegister(partial);
        }
        if (fs::exists(target)) {
            fs::rename(target, previous);
        }
        fs::rename(partial, target);
        fs::remove_all(previous);
    } catch (const fs::filesystem_error& error) {
        restore(target, partial, previous);
        // Filesystem errors are turned into DataError, so callers see a single failure type.
        throw DataError(error.what());
    } catch (const DataError&) {
        restore(target, partial, previous);
        throw;
    }
}

} // namespace course_builder
