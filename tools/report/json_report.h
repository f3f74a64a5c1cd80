#pragma once
// The progress report as JSON, for scripts. Keys are English and fixed, whatever the course's
// language:
//   { "course": title, "language": "kazakh"|"russian"|"english" (the course's),
//     "records": the folder the learners' tables were read from, or the records server and
//     database,
//     "trajectory_table": true|false (false: no traektory.dbf yet),
//     "journal": true|false (false: no journal.dbf yet),
//     "units": [ { "key": "01x02x03", "kodbl", "kodmod", "kodun", "name" } ... ] (catalogue order),
//     "learners": [ { "name", "login", "trajectory": true|false,
//                     "to_study", "studied", "per_cent" (numbers; null without a trajectory),
//                     "current_lesson": { "key", "kodbl", "kodmod", "kodun", "name" } or null,
//                     "finished": true|false (false without a trajectory),
//                     "no_test": units taken off without a test (null without a journal),
//                     "units": [ 1|0|"no_test"|null ... ] (one per unit: 1 studied, 0 to study,
//                     "no_test" taken off without a test, null: the trajectory table has no
//                     column for it; empty without a trajectory),
//                     "journal": true|false (false: no entry: the gradebook keys are null),
//                     "last_activity": the last entry's stamp (UTC), "seconds_spent",
//                     "attempts": { "unit", "block", "module", "final", "placement", "free" },
//                     "final_test": "passed"|"due"|"not_reached", "final_test_passed": stamp,
//                     "due_test": { "test", "kodbl", "kodmod", "kodun" } or null,
//                     "unit_last", "unit_best": [ per cent|null ... ] (one per unit) } ... ] }
// "finished" is false while a test is due.
// Keys in the order above; the units' states are numbers, as in the CSV report, so that 10,000
// learners x 1,000 units stay about 20 MB.
// Learners in the report's order (name order of the course language).
#include "progress_report.h"
#include "server_report.h"

#include <string>

namespace report {

std::string jsonReport(const ProgressReport& report);

// Every course of a school's records server: { "records": the server and database,
//   "courses": [ each course's report as above ... ] } (by title).
std::string jsonSchoolReport(const SchoolReport& school);

// One learner's history: { "course", "language", "records", "name", "login",
//   "entries": [ { "stamp" (UTC, as written), "event", "test" (the journal's own names),
//                  "kodbl", "kodmod", "kodun", "questions", "right", "per_cent" (text, "" when
//                  none), "passed": true|false|null } ... ] } in the order written.
std::string jsonHistory(const LearnerHistory& history);

} // namespace report
