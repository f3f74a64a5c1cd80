#include "course_export.h"

#include "course_export_folder.h"
#include "course_export_writer.h"

#include "common/data_error.h"

namespace course_builder {

namespace fs = std::filesystem;

namespace {

void requireNewOrEmpty(const fs::path& sourceDir) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(sourceDir, error);
    if (!fs::exists(status)) {
        return;
    }
    if (!fs::is_directory(status) || !fs::is_empty(sourceDir, error) || error) {
        throw DataError(sourceDir.string() +
                        " exists and is not an empty folder; choose a new or empty folder for "
                        "the course source, so that nothing in it is lost");
    }
}

} // namespace

ExportedCourse exportCourse(const fs::path& courseDir, const fs::path& sourceDir) {
    requireNewOrEmpty(sourceDir);
    ExportedCourse exported = readCourseFolder(listCourseFolder(courseDir));
    const bool madeHere = !fs::exists(sourceDir);
    try {
        fs::create_directories(sourceDir);
        writeCourseSource(exported, courseDir, sourceDir);
    } catch (const std::exception& failure) {
        // A folder made here holds nothing but this half-written source; an existing folder
        // is left as it is, since it may hold what others put there meanwhile.
        std::error_code ignored;
        if (madeHere) {
            fs::remove_all(sourceDir, ignored);
        }
        throw DataError(sourceDir.string() + ": the course source cannot be written" +
                        (madeHere ? "" : " (the folder holds part of it)") + ": " + failure.what());
    }
    return exported;
}

} // namespace course_builder
