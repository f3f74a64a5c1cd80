#pragma once
// The readers of the single parts of a course folder, called by readCourseFolder in this order;
// each adds what it reads to `exported.course` and what cannot come back as it was to
// `exported.notes`.
#include "course_export_reader.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace course_builder {

// unit.mdb: course record (and the language it chooses), catalogue, dictionary, credits.
void readCourseDatabase(const CourseFolderFiles& folder, ExportedCourse& exported);
// test1.dbf: the question bank; needs the catalogue read.
void readQuestionBank(const CourseFolderFiles& folder, ExportedCourse& exported);
// language.dbf: the interface text table.
void readTextTable(const CourseFolderFiles& folder, ExportedCourse& exported);
// The other tables the builder writes (video.dbf, vocab.dbf) and the learners' records.
void noteOtherTables(const CourseFolderFiles& folder, ExportedCourse& exported);

// The course folder's file `name` (letter case aside) when it may be opened: a regular file
// with no link beside it. A missing file is nullopt; a file beside a link is noted. A file in
// another letter case keeps it in the course's fileNames, or is noted where a source cannot
// name it.
std::optional<std::filesystem::path> tableFile(const CourseFolderFiles& folder,
                                               std::string_view name, ExportedCourse& exported);

} // namespace course_builder
