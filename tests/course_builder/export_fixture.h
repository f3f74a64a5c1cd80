#pragma once
// Small courses made in memory for the export tests, written by the builder's writer, so that a
// test can give a course folder the quirks an old course has before exporting it.
#include "course.h"

#include <filesystem>

namespace build_test {

// A Russian course: two blocks, a module each, three units with theory pages, questions, a word
// with a sound and one without, credits in both groups.
course_builder::Course smallCourse();

// Writes `course` (with the builder's standard texts and pages) as the course folder `folder`.
void writeCourseFolder(course_builder::Course course, const std::filesystem::path& folder);

} // namespace build_test
