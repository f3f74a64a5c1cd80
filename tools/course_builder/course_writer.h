#pragma once
// Writing a course folder.
#include "course.h"

#include <filesystem>

namespace course_builder {

// The file that marks a folder as written by this builder (and so safe to replace).
inline constexpr const char* kBuiltCourseMarker = ".coursebook-build";

// What becomes of the learners of a course folder that is built again.
enum class EarlierLearners { Keep, Drop };

// Writes `course` as a complete course folder `outDir`: unit.mdb, language.dbf, user.dbf,
// test1.dbf (+ .dbt), video.dbf, vocab.dbf (when there are words), titul.bmp, every content
// file, and the marker file.
//
// Nothing is lost and nothing half-written is left: the folder is assembled beside `outDir`
// in "<outDir>.partial" and moved into place only when complete. `outDir` may be missing,
// empty, or a folder this builder wrote before; in the last case, with EarlierLearners::Keep,
// its learners (user.dbf and traektory.dbf, when present) are carried into the new folder, so
// that rebuilding a course keeps its learners (a trajectory table made before units were added
// lacks their columns; the course check reports that). Any other existing folder is refused, so
// that no course or other data is ever overwritten.
//
// Throws DataError (with the file and what is wrong) on any failure; `outDir` is then as it
// was before the call. Every content file's path must stay inside the folder: an absolute
// path or a ".." part is refused before anything is written.
void writeCourse(const Course& course, const std::filesystem::path& outDir,
                 EarlierLearners learners = EarlierLearners::Keep);

} // namespace course_builder
