#pragma once
// Helpers of the course builder tests (folders and files: tests/support/scratch_dir.h): the
// outside oracles (mdbtools' mdb-export, python3 with dbfread).
#include "scratch_dir.h"

#include <filesystem>
#include <string>
#include <vector>

namespace build_test {

// Runs a shell command; returns its standard output. `status` receives the exit status.
std::string run(const std::string& command, int* status = nullptr);

// The rows of a table of an .mdb file as mdb-export prints them (CSV, header first, values
// unquoted where possible).
std::vector<std::string> mdbExportLines(const std::filesystem::path& mdb, const std::string& table);

// Evaluates a python expression over `t`, a dbfread.DBF of `dbf` (binary memos read as bytes),
// and returns what python prints.
std::string dbfRead(const std::filesystem::path& dbf, const std::string& expression);

// A copy of the course source folder `source` (the demo or a fixture) in `into`.
std::filesystem::path copySource(const std::filesystem::path& source,
                                 const std::filesystem::path& into);

} // namespace build_test
