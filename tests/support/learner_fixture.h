#pragma once
// Small fixtures for the tests and benchmarks of the logic: a catalogue held in memory and a
// learner register made with the table engine (the folder for them: scratch_dir.h).
#include "coursedb/course_db.h"
#include "dbase/table.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace learner_fixture {

// A catalogue whose `blok` and `modul` hold one row per block and module the units name, in
// the order given; `extraUnits` go into `unit` only (units whose module is missing).
coursedb::CourseDb catalogue(const std::vector<coursedb::Unit>& units,
                             const std::vector<coursedb::Unit>& extraUnits = {});

// The catalogue above whose `unit` table also holds `damagedRow` (a cell nullopt for NULL).
coursedb::CourseDb catalogueWithUnitRow(const std::vector<coursedb::Unit>& units,
                                        const std::vector<coursedb::Cell>& damagedRow);

// Writes `user.dbf` in `dir` with `login` and `fio` of the widths given and the learners
// (login, fio) given.
void writeRegister(const std::filesystem::path& dir,
                   const std::vector<std::pair<std::string, std::string>>& learners,
                   int loginWidth = 20, int fioWidth = 60, dbase::CodePage codePage = 1251);

// Every record of a table as text, fields joined by "|": what a test compares before and after.
std::vector<std::string> records(const std::filesystem::path& table);

} // namespace learner_fixture
