#pragma once
// The gradebook as CSV, the way spreadsheets open it: UTF-8 with a byte-order mark (so Cyrillic
// and Kazakh names read right), text fields in double quotes (quotes doubled), numbers bare,
// lines ended by CR LF. A first row names the folder the learners' records were read from
// ("# Learners' records:" and the folder, the words in the headings' language); then a header
// row; then one row per learner, or for an empty register one row saying so ("# No learners are
// registered."). A learner's row:
//   name, login, units to study, units studied (by a test, for a learner with a journal), units
//   taken off without a test, per cent studied, current lesson (or the test he is due to take),
//   final test (passed with its date, due, not reached), last activity (the day, or the words
//   "no journal" for a learner without one), time spent in whole minutes, attempts at each kind
//   of test (unit, block, module, final, placement, free);
//   then three columns per unit in catalogue order, headed "01.02.03 Name", "01.02.03 last, %",
//   "01.02.03 best, %": the state (1 studied, 0 to study, the words "no test" for a unit taken
//   off without a test, empty for a unit the trajectory table has no column for) and the last and
//   best unit-test per cent (empty when none).
// A learner without a trajectory record has empty counts and states and the words for "no
// trajectory record" as the current lesson; a learner without a journal has empty gradebook
// cells. Numbers rather than words keep 10,000 learners x 1,000 units near 50 MB.
//
// Names and logins come from the learners' own table: a cell that begins with "=", "+", "-", "@",
// a tab or a carriage return gets a leading apostrophe, so that a spreadsheet shows it as text
// and never runs it as a formula.
#include "progress_report.h"
#include "server_report.h"

#include <string>

namespace report {

// Headings and cell words in `language`.
std::string csvReport(const ProgressReport& report, content::Language language);

// Every course of a school's records server in one file: the records row, then per course an
// empty row, a row "# Course:" with its title, and its headings and learners' rows as above.
std::string csvSchoolReport(const SchoolReport& school, content::Language language);

// One learner's history: the records row, a row "# Learner's history", name, login; the headings
// (time, event, test, scope, questions, right, %, passed); a row per journal entry in the order
// written (report_wording.h historyRows), or one row saying there is none.
std::string csvHistory(const LearnerHistory& history, content::Language language);

} // namespace report
