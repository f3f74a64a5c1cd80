#pragma once
// Reading any course folder back into a Course, for an export into a course source.
//
// The course is read with the program's own readers (unit.mdb by the Jet reader, the dBASE
// tables by the table engine), in stored order, and shaped so that building the exported source
// again writes the same tables. What a course source cannot carry, or what the builder would
// write otherwise, is not dropped silently: each such difference becomes a note.
#include "course.h"
#include "course_export_folder.h"
#include "language.h"

#include <string>
#include <vector>

namespace course_builder {

struct ExportedCourse {
    Course course; // files: every content file, paths as in the course folder
    Language language = Language::Russian; // the --language to build it again with
    std::vector<std::string> notes;        // what will not come back as it was, one line each
};

// Throws DataError when the folder holds no unit.mdb, when its unit.mdb is not a course (no
// table kb, blok, modul or unit) or cannot be read, or when a table needed cannot be read.
ExportedCourse readCourseFolder(const CourseFolderFiles& folder);

} // namespace course_builder
