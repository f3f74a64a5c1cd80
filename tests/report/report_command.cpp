/*
 * Runs a program through the shell with its output caught in files, and reads a report file back
 * through a Python script as JSON. `quoted` makes each word a single shell argument, `run` joins
 * and redirects them, and `readBack` builds on `run`.
 */
#include "report_command.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

namespace report_fixture {

namespace {

// Wraps the argument in single quotes and turns each quote inside it into '\'' (close, escaped
// quote, reopen), so the shell passes it as one word whatever it holds: it's becomes 'it'\''s'.
std::string quoted(const std::string& argument) {
    std::string out = "'";
    for (const char c : argument)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace

// Each call in the same `scratch` overwrites its stdout and stderr files, so a result must be read
// before the next run.
CommandRun run(const std::filesystem::path& scratch, const std::vector<std::string>& arguments,
               const char* program) {
    std::string command = quoted(program);
    for (const auto& argument : arguments)
        command += " " + quoted(argument);
    const auto out = scratch / "stdout", err = scratch / "stderr";
    command += " >" + quoted(out.string()) + " 2>" + quoted(err.string());
    const int status = std::system(command.c_str());
    // A program ended by a signal gives -1 rather than an exit code.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(out), readFile(err)};
}

nlohmann::json readBack(const std::filesystem::path& scratch, const char* kind,
                        const std::filesystem::path& file) {
    const CommandRun result =
        run(scratch, {READ_BACK_SCRIPT, kind, file.string()}, PYTHON_EXECUTABLE);
    // EXPECT rather than ASSERT, so the script's stderr is shown; parse still throws when the
    // script printed no JSON, which also stops the test.
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return nlohmann::json::parse(result.out);
}

} // namespace report_fixture
