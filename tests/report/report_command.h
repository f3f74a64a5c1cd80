#pragma once
// Runs coursebook-report (or another program) as a teacher would, from a shell, and catches what
// it prints: the report tests' one way of running a command.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace report_fixture {

struct CommandRun {
    int exitCode; // -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// Runs `program` with `arguments`, standard output and error caught in files of `scratch`.
CommandRun run(const std::filesystem::path& scratch, const std::vector<std::string>& arguments,
               const char* program = REPORT_EXECUTABLE);

// A report file read back by read_back.py (`kind` "csv" or "html"): what Python's csv module or
// html.parser sees in it. Fails the test when the script fails.
nlohmann::json readBack(const std::filesystem::path& scratch, const char* kind,
                        const std::filesystem::path& file);

} // namespace report_fixture
