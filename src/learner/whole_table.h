#pragma once
// Making a records table (the trajectory table, the journal) so that it appears whole or not at
// all, while other copies of the program on the same records folder may be making it too.
//
// The table is written under a temporary name `.~<stem>.<pid>.dbf`, flushed to the disk, linked
// to its own name without replacing one that exists, and the folder flushed. Temporary tables
// left by a program killed while making one are removed by the next maker.
#include "dbase/code_page.h"
#include "dbase/field.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace learner {

// Removes the temporary tables `.~<stem>.<pid>.dbf` in `recordsDir` whose process is gone and
// that are older than two minutes (a shared records folder may hold another computer's table
// being made). Returns how many were removed; throws DataError when one cannot be removed.
int removeStaleTemporaryTables(const std::filesystem::path& recordsDir, std::string_view stem);

// Creates `target` (a file of `recordsDir`, checked with content::recordsFile by the caller) with
// `fields` in `codePage`, with the .cpg naming it when the driver byte cannot. Returns false
// when the table already existed (another copy of the program made it first), which is not an
// error. Throws DataError naming `target` when it cannot be made.
bool createWholeTable(const std::filesystem::path& recordsDir, const std::filesystem::path& target,
                      std::string_view stem, const std::vector<dbase::FieldDef>& fields,
                      dbase::CodePage codePage);

} // namespace learner
