#pragma once
// Checks table and column definitions before anything is written: names of 1..64
// characters without control characters or . ! ` [ ], unique within their scope ignoring
// ASCII letter case, table names not starting with "MSys"; 1..255 columns per table;
// Text lengths 1..255. Values are checked later, row by row (see encodeRow).
#include "jet4_writer.h"

#include <filesystem>
#include <vector>

namespace jet4 {

// Throws DataError naming `file` and the offending table or column.
void checkSchema(const std::filesystem::path& file, const std::vector<Table>& tables);

} // namespace jet4
