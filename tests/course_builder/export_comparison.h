#pragma once
// Comparing two course folders the way an export must reproduce one: the same file names, letter
// case included; unit.mdb tables equal by mdbtools' mdb-export, dBASE tables equal by
// python3-dbfread, every other file byte for byte. Memo files are compared through their tables.
#include <filesystem>
#include <string>
#include <vector>

namespace build_test {

// Every difference found, one line each; empty when the folders hold the same course.
std::vector<std::string> courseDifferences(const std::filesystem::path& original,
                                           const std::filesystem::path& rebuilt);

} // namespace build_test
