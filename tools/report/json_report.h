#pragma once
// The progress report as JSON, for scripts. Keys are English and fixed, whatever the course's
// language:
//   { "course": title, "language": "kazakh"|"russian"|"english" (the course's),
//     "trajectory_table": true|false (false: no traektory.dbf yet),
//     "units": [ { "key": "01x02x03", "kodbl", "kodmod", "kodun", "name" } ... ] (catalogue order),
//     "learners": [ { "name", "login", "trajectory": true|false,
//                     "to_study", "studied", "per_cent" (numbers; null without a trajectory),
//                     "current_lesson": { "key", "kodbl", "kodmod", "kodun", "name" } or null,
//                     "finished": true|false (false without a trajectory),
//                     "units": [ "studied"|"to study"|null ... ] (one per unit; null: the
//                     trajectory table has no column for it; empty without a trajectory) } ... ] }
// Learners in the report's order (name order of the course language).
#include "progress_report.h"

#include <string>

namespace report {

std::string jsonReport(const ProgressReport& report);

} // namespace report
