#pragma once
// The classroom fixture of the report tests: a course folder written by the course builder
// (unit.mdb with a small catalogue), and learners registered through the learner logic in every
// state a report meets.
#include "content/language.h"
#include "coursedb/course_db.h"
#include "dbase/code_page.h"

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

} // namespace report_fixture
