#pragma once
// The course database unit.mdb of a course: tables kb, blok, modul, unit, vocab, avtor.
#include "course.h"

#include <filesystem>

namespace course_builder {

// Writes unit.mdb for `course` at `file` with the Jet 4 writer. Column layout:
//   kb     zagolovok Text(255), zagolovok2 Text(255), base Yes/No,
//          kaz Yes/No -- or, when the course's kaz is empty, a Long Integer column holding
//          NULL, since a Yes/No column cannot be empty
//   blok   kodbl Text(2), namebl Text(255)
//   modul  kodbl Text(2), kodmod Text(2), namemod Text(255)
//   unit   kodbl Text(2), kodmod Text(2), kodun Text(2), nameun Text(255)
//   vocab  word Text(255), znach Memo, ozvuch OLE Object (NULL when the word has no sound)
//   avtor  fio, rab, dol Text(255), predmet Yes/No
// Throws DataError (from the writer) when a value does not fit its column.
void writeCourseDatabase(const Course& course, const std::filesystem::path& file);

} // namespace course_builder
