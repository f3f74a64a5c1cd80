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
    try {
        fs::create_directories(sourceDir);
    } catch (const fs::filesystem_error& failure) {
        throw DataError(sourceDir.string() + ": cannot be made: " + failure.what());
    }
    writeCourseSource(exported, courseDir, sourceDir);
    return exported;
}

} // namespace course_builder
