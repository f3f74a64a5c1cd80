#pragma once
// The progress report as CSV, the way spreadsheets open it: UTF-8 with a byte-order mark (so
// Cyrillic and Kazakh names read right), text fields in double quotes (quotes doubled), numbers
// bare, lines ended by CR LF. A first row names the folder the learners' records were read from
// ("# Learners' records:" and the folder, the words in the headings' language); then a header
// row; then one row per learner, or for an empty register one row saying so ("# No learners are
// registered."). A learner's row: name, login, units to study, units studied, per cent studied,
// current lesson, and one column per unit in catalogue order, headed "01.02.03 Name": 1 studied,
// 0 to study (numbers, so a spreadsheet can count a unit's column), empty for a unit the
// trajectory table has no column for. A learner without a trajectory record has empty number and
// unit cells and the words for "no trajectory record" as the current lesson. Numbers rather than
// words keep 10,000 learners x 1,000 units at 20 MB.
//
// Names and logins come from the learners' own table: a cell that begins with "=", "+", "-", "@",
// a tab or a carriage return gets a leading apostrophe, so that a spreadsheet shows it as text
// and never runs it as a formula.
#include "progress_report.h"

#include <string>

namespace report {

// Headings and cell words in `language`.
std::string csvReport(const ProgressReport& report, content::Language language);

} // namespace report
