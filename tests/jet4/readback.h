#pragma once
// Test helpers: mdbtools' command-line tools, and a direct libmdb
// reader that keeps NULL apart from empty values. These are the oracles the writer's
// files are checked against.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace jet4test {

// Runs `program` with `arguments` (no shell) and returns its standard output.
// Throws std::runtime_error when it cannot run or exits with a non-zero status.
std::string runTool(const std::string& program, const std::vector<std::string>& arguments);

// One value as libmdb reads it: text as UTF-8 (numbers and Yes/No as libmdb prints them,
// dates as "%Y-%m-%d %H:%M:%S"), OLE and Binary values as bytes.
struct Cell {
    bool isNull = true;
    std::string text;
    std::vector<std::uint8_t> bytes;
};

struct TableContents {
    std::vector<std::string> columnNames;
    std::uint32_t rowCountInDefinition = 0;
    std::vector<std::vector<Cell>> rows;
};

// Reads a whole table with libmdb. Throws std::runtime_error when the file or the table
// cannot be opened.
TableContents readWithLibmdb(const std::filesystem::path& file, const std::string& table);

// `bytes` as lower-case hex digits.
std::string hex(const std::vector<std::uint8_t>& bytes);

} // namespace jet4test
