#pragma once
// The course source: a folder of plain files a teacher edits (docs/course_source.md).
//
//   course.toml       course record, catalogue (blocks, modules, units), credits
//   questions.toml    questions: the unit, the RTF file, the right answers
//   dictionary.toml   dictionary words, meanings, sounds (optional)
//   texts.toml        interface texts changed from the standard table (optional)
//   pages/            pages and pictures, copied into the course folder as they are
//
// loadCourseSource reads and checks all of it and returns the course in memory; it writes
// nothing. Texts given per language are taken in `language` (see TomlEntry::localizedText).
#include "course.h"
#include "language.h"

#include <filesystem>
#include <string>
#include <vector>

namespace course_builder {

// The files the builder writes into every course folder itself (lower case), which pages/ may
// not bring along.
const std::vector<std::string>& filesWrittenByBuilder();

// Throws InvalidSource listing every problem found (file:line: message), so that nothing is
// written from a source with problems.
Course loadCourseSource(const std::filesystem::path& sourceDir, Language language);

// Gives a course made in memory (not loaded from a source) what the loader gives every
// course: the standard interface texts when it has none, and each standard page (help,
// work-mode and trajectory-choice pages, in the language its record's `kaz` chooses) whose name
// its files lack.
void addStandardContent(Course& course);

} // namespace course_builder
