// Every command answers --help with its usage and refuses an unknown option, writing nothing in
// the folder it runs in (a command that took the option for a folder name would make one there).
#include "build_test_support.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Tool {
    const char* name;
    const char* executable;
};

// Names the tool in test names and failure messages, rather than the bytes of its pointers.
void PrintTo(const Tool& tool, std::ostream* out) {
    *out << tool.name;
}

// Runs `executable argument` in `dir`, standard error left to the test's log; returns the
// standard output.
std::string runIn(const fs::path& dir, const std::string& executable, const std::string& argument,
                  int* status) {
    return build_test::run("cd '" + dir.string() + "' && '" + executable + "' " + argument, status);
}

std::string lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

class ToolOptions : public testing::TestWithParam<Tool> {};

TEST_P(ToolOptions, HelpPrintsTheUsage) {
    ScratchDir dir;
    int status = -1;
    const std::string output = runIn(dir.path(), GetParam().executable, "--help", &status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(lowercase(output).find(std::string("usage: ") + GetParam().name), std::string::npos)
        << output;
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST_P(ToolOptions, AnUnknownOptionIsRefusedAndNothingIsWritten) {
    ScratchDir dir;
    int status = 0;
    runIn(dir.path(), GetParam().executable, "--bogus", &status);
    EXPECT_NE(status, 0);
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

const Tool kTools[] = {
    {"coursebook", COURSEBOOK_EXECUTABLE},
    {"coursebook-report", REPORT_EXECUTABLE},
    {"coursebook-build", BUILD_EXECUTABLE},
    {"coursebook-rtf", RTF_EXECUTABLE},
    {"coursebook-dbf", DBF_EXECUTABLE},
    {"coursebook-records", RECORDS_EXECUTABLE},
    {"coursebook-replay", REPLAY_EXECUTABLE},
#ifdef LARGE_COURSE_EXECUTABLE
    {"coursebook-large-course", LARGE_COURSE_EXECUTABLE},
#endif
};

INSTANTIATE_TEST_SUITE_P(Commands, ToolOptions, testing::ValuesIn(kTools),
                         [](const testing::TestParamInfo<Tool>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
