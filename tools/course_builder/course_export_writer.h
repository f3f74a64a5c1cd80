#pragma once
// Writing an exported course as a course source (docs/course_source.md): course.toml,
// questions.toml with questions/*.rtf, dictionary.toml with sounds/*.wav, texts.toml (the rows
// that differ from the builder's standard table), titul.bmp, pages/ (every content file, with
// its name and letter case as in the course folder) and EXPORT-NOTES.txt (how to build it again
// and what will not come back as it was).
#include "course_export_reader.h"

#include <filesystem>

namespace course_builder {

// The name of the notes file in the source folder.
inline constexpr const char* kExportNotesFile = "EXPORT-NOTES.txt";

// Writes into `sourceDir`, an existing empty folder; `origin` names the course folder in the
// notes. Throws DataError when a file cannot be written.
void writeCourseSource(const ExportedCourse& exported, const std::filesystem::path& origin,
                       const std::filesystem::path& sourceDir);

} // namespace course_builder
