#pragma once
// The progress report as one self-contained HTML page (no scripts, no files or addresses it
// loads), for a browser and for printing: a heading with the course's title, the number of
// learners and units, the time the report was composed and the folder the learners' records were
// read from, then a table with one row per learner (name, login, units to study, units studied,
// per cent studied, current lesson, and a bar as long as the per cent studied; no bar for a
// learner without a trajectory record), or for an empty register a line saying so. The
// per-unit columns stay out: the page is for reading; the CSV and JSON reports carry them.
//
// Every text from the course and the learners' tables is escaped (& < > " '), so a name can
// never become markup.
#include "progress_report.h"

#include <string>
#include <string_view>

namespace report {

// Headings in `language`; `composedOn` is shown as given (the caller's clock).
std::string htmlReport(const ProgressReport& report, content::Language language,
                       std::string_view composedOn);

} // namespace report
