#pragma once
// The gradebook as one self-contained HTML page (no scripts, no files or addresses it loads), for
// a browser and for printing: a heading with the course's title, the number of learners and
// units, the time the report was composed and the folder the learners' records were read from,
// then a table with one row per learner (name, login, units to study, units studied, units taken
// off without a test, per cent studied, current lesson or the test due, final test, last
// activity, time spent as hours:minutes, attempts as unit/block/module/final/placement/free, and
// a bar as long as the per cent studied; no bar for a learner without a trajectory record), and
// a compact grid of the units: a narrow column per unit, coloured by its state, holding the last
// unit-test per cent and the best in brackets. For an empty register a line says so instead.
//
// Every text from the course and the learners' tables is escaped (& < > " '), so a name can
// never become markup.
#include "progress_report.h"
#include "server_report.h"

#include <string>
#include <string_view>

namespace report {

// Headings in `language`; `composedOn` is shown as given (the caller's clock).
std::string htmlReport(const ProgressReport& report, content::Language language,
                       std::string_view composedOn);

// Every course of a school's records server on one page: the server read and the time composed,
// then per course a heading "Course: title", its numbers of learners and units, its table and
// grid.
std::string htmlSchoolReport(const SchoolReport& school, content::Language language,
                             std::string_view composedOn);

// One learner's history as a page: his name and login, the folder read, and a table of his
// journal entries in the order written (a line saying so when there is none).
std::string htmlHistory(const LearnerHistory& history, content::Language language);

} // namespace report
