#pragma once
// requireWholeTable: refuses a dBASE table cut short. The table engine reads a file that holds
// fewer records than its header states as the whole records present (dbase/table.h), which suits
// a program that goes on working; a report would drop learners without a word. Called under the
// records' read lock, when no append is half done (an append writes its record before the
// header's count, so a sound file never holds fewer records than stated).
#include <filesystem>

namespace report {

// Throws DataError naming the file when it is shorter than its header's record count and
// lengths make it. A header too short to tell is left to the table engine, which refuses it.
void requireWholeTable(const std::filesystem::path& file);

} // namespace report
