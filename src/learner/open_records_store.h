#pragma once
// The records store a copy of the program writes to, as core/records_choice.h chose it: the
// server when a URI was given, else the dBASE tables of the records folder.
#include "core/records_choice.h"
#include "learner/records_store.h"

#include <filesystem>
#include <memory>

namespace learner {

// Throws DataError when the server cannot be reached, its URI carries a password, or the course's
// catalogue is damaged (server store); messages about the server are in the course's language.
std::unique_ptr<RecordsStore> openRecordsStore(const RecordsChoice& choice,
                                               const std::filesystem::path& recordsDir,
                                               const coursedb::CourseDb& course);

} // namespace learner
