#pragma once
// The progress report as JSON, for scripts. Keys are English and fixed, whatever the course's
// language:
//   { "course": title, "language": "kazakh"|"russian"|"english" (the course's),
//     "records": the folder the learners' tables were read from,
//     "trajectory_table": true|false (false: no traektory.dbf yet),
//     "units": [ { "key": "01x02x03", "kodbl", "kodmod", "kodun", "name" } ... ] (catalogue order),
//     "learners": [ { "name", "login", "trajectory": true|false,
//                     "to_study", "studied", "per_cent" (numbers; null without a trajectory),
//                     "current_lesson": { "key", "kodbl", "kodmod", "kodun", "name" } or null,
//                     "finished": true|false (false without a trajectory),
//                     "units": [ 1|0|null ... ] (one per unit: 1 studied, 0 to study, null: the
//                     trajectory table has no column for it; empty without a trajectory) } ... ] }
// Keys in the order above; the units' states are numbers, as in the CSV report, so that 10,000
// learners x 1,000 units stay about 20 MB.
// Learners in the report's order (name order of the course language).
#include "progress_report.h"

#include <string>

namespace report {

std::string jsonReport(const ProgressReport& report);

} // namespace report
