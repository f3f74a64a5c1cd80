#pragma once
// Helpers of the course builder tests: temporary folders, small source files, and the
// outside oracles (mdbtools' mdb-export, python3 with dbfread).
#include <filesystem>
#include <string>
#include <vector>

namespace build_test {

// A fresh folder under the system's temporary folder, removed with its contents at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

void writeFile(const std::filesystem::path& path, const std::string& bytes);
std::string readFile(const std::filesystem::path& path);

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
