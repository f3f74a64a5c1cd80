#pragma once
// Exporting a course folder back into a course source, so that an old course can be edited as
// text and built again (coursebook-build --export COURSE_DIR SOURCE_DIR).
//
// The course folder is untrusted input: only regular files reached inside it without a symbolic
// link are read. Everything is written inside `sourceDir`, which must be new or an empty folder
// (not a link), so that nothing there is overwritten.
#include "course_export_reader.h"

#include <filesystem>

namespace course_builder {

// Reads `courseDir` and writes its source into `sourceDir`; returns what was read, with the
// language to build it with and the notes of what will not come back as it was (also written
// into the source's EXPORT-NOTES.txt). Throws DataError, before anything is written, when
// `sourceDir` is not new or empty, or `courseDir` is not a course that can be read; and when a
// file cannot be written, after removing `sourceDir` when the call made it.
ExportedCourse exportCourse(const std::filesystem::path& courseDir,
                            const std::filesystem::path& sourceDir);

} // namespace course_builder
