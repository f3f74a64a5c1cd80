#pragma once
// Test helpers: mdbtools' command-line tools (an outside oracle), and our course database
// reader (JetFile), which keeps NULL apart from empty values. The writer's files are checked
// against both.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace jet4test {

// Runs `program` with `arguments` (no shell) and returns its standard output.
// Throws std::runtime_error when it cannot run or exits with a non-zero status.
std::string runTool(const std::string& program, const std::vector<std::string>& arguments);

// One value as JetFile reads it: text as UTF-8 (numbers, dates and Yes/No in the reader's
// text forms), OLE and Binary values as bytes.
struct Cell {
    bool isNull = true;
    std::string text;
    std::vector<std::uint8_t> bytes;
};

struct TableContents {
    std::vector<std::string> columnNames;
    std::vector<std::vector<Cell>> rows;
};

// Reads a whole table with JetFile (which also checks that it holds as many rows as its
// definition counts). Throws DataError when the file or the table cannot be read.
TableContents readWithJetFile(const std::filesystem::path& file, const std::string& table);

// `bytes` as lower-case hex digits.
std::string hex(const std::vector<std::uint8_t>& bytes);

} // namespace jet4test
