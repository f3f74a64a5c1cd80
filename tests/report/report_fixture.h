#pragma once
// The classroom fixture of the report tests: a course folder written by the course builder
// (unit.mdb with a small catalogue), and learners registered through the learner logic in every
// state a report meets.
#include "content/language.h"
#include "coursedb/course_db.h"
#include "dbase/code_page.h"
#include "learner/journal.h"

#include <filesystem>
#include <string>
#include <vector>

namespace report_fixture {

// Writes a course folder `dir` (must not exist) with `units` units named "Unit N" spread over
// blocks and modules of up to 10 ("01x01x01" ...; with kClassroomUnits, the classroom's four
// units below instead), the given language, an empty learner register
// in code page `registerCodePage`, and no trajectory table.
void writeCourse(const std::filesystem::path& dir, int units, content::Language language,
                 dbase::CodePage registerCodePage = 1251);

// The catalogue of the 4-unit classroom course: 01.01.01 "Кіріспе", 01.01.02 "Units & <tags>",
// 01.02.01 "Сандар", 02.01.01 "Қорытынды".
inline constexpr int kClassroomUnits = 4;

// The classroom: a Kazakh course with the four units above and these learners, registered in
// this order (logins in brackets):
//   Иванов Иван (ivan)          fresh: every unit to study
//   Иванов Иван (ivan2)         one name twice; first unit studied
//   =Smith "Jo", <b>& Co</b> (jo) part-way: units 1 and 2 studied; a name a spreadsheet or a
//                               browser could take for a formula or markup
//   Ахметов Бауыржан (bauyrzhan) finished: every unit studied
//   Петрова Анна (anna)         in the register only: no trajectory record
//   Ілияс Серікбаев (ilyas)     a Kazakh name; units 1 and 3 studied (taken off out of order)
// The Kazakh name is written with the Kazakh letters code page 1251 holds (і, І). Once the
// dBASE engine writes RK1048 registers, writeClassroom's register code page becomes RK1048 and
// the name one with ә, ғ, қ, ң, ө, ұ, ү, һ (kKazakhName below is the one place to change).
inline constexpr const char* kKazakhName = "Ілияс Серікбаев";
void writeClassroom(const std::filesystem::path& dir);

// The classroom, written once per test process into a folder of its own, removed at exit. Tests
// that change it work on a copy.
const std::filesystem::path& classroomDir();

// Appends (login, name) to the register without a trajectory record, as a register supplied
// with the course or a learner registered before the trajectory table was made again.
void appendToRegisterOnly(const std::filesystem::path& dir, const std::string& login,
                          const std::string& name);

// Registers a new learner through the learner logic and marks the units at `studied`
// (0-based, catalogue order) as studied.
void registerWithStudied(const std::filesystem::path& dir, const coursedb::CourseDb& course,
                         const std::string& login, const std::string& name,
                         const std::vector<int>& studied);

// Appends `entries` to the journal of `dir` through the learner layer, each with its own `stamp`
// (the journal itself writes the present time).
void writeJournal(const std::filesystem::path& dir,
                  const std::vector<learner::JournalEntry>& entries);

// The gradebook's classroom: an English course with the classroom's four units and learners
// with journals (stamps in March 2026, UTC):
//   Ann Lee (ann)    units 1-3 passed by tests, unit 1 three times (50, 100, then 75 after the
//                    editor put it back), the block test passed; killed after the module test
//                    became due: two sessions, 40 min and 25 min (the second without an end)
//   Bob Hand (bob)   units 1-3 taken off by hand in the editor, no test: one 2-minute session
//   Cy Old (cy)      no journal (his records predate it); unit 1 studied
//   Dan Done (dan)   every unit passed, each group test passed; killed with the final test on
//                    the screen: the final test is due; one session of 28 min without an end
//   Eve Best (eve)   a placement test and free testing, every unit passed, the final test
//                    passed on 2026-03-06: one 70-minute session
void writeGradebookClassroom(const std::filesystem::path& dir);

// The gradebook's classroom, written once per test process as classroomDir() is.
const std::filesystem::path& gradebookDir();

} // namespace report_fixture
