// The coursebook-build command: its exit status and messages for a good source, a bad source,
// bad arguments, and --check.
#include "build_test_support.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using build_test::run;

const std::string kBuilder = BUILDER_EXECUTABLE;
const fs::path kFixtures = COURSE_SOURCES_DIR;

std::string builder(const std::string& arguments, int* status) {
    // Standard error is joined to the output, so warnings and errors can be searched in one
    // string.
    return run(kBuilder + " " + arguments + " 2>&1", status);
}

TEST(BuilderCommand, BuildsWarnsAndChecks) {
    ScratchDir dir;
    int status = -1;
    std::string output = builder((kFixtures / "unit_without_questions").string() + " " +
                                     (dir / "course").string() + " --language english",
                                 &status);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("warning: unit 01.01.02: has no question"), std::string::npos) << output;

    // The warning that did not stop the build is a finding for --check, which then exits with 1.
    output = builder("--check " + (dir / "course").string(), &status);
    EXPECT_EQ(status, 1) << output;
    EXPECT_NE(output.find("unit 01.01.02: has no question"), std::string::npos) << output;

    builder((kFixtures / "one_unit").string() + " " + (dir / "clean").string(), &status);
    EXPECT_EQ(status, 0);
    // Findings go to standard output; a clean course has none.
    output = run(kBuilder + " --check " + (dir / "clean").string(), &status);
    // Without 2>&1, only standard output is compared with the empty string.
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output, "");
}

TEST(BuilderCommand, BadSourceWritesNothing) {
    ScratchDir dir;
    writeFile(dir / "source/course.toml", "[course]\ntitle = \"T\"\n[[unit]]\n"
                                          "code = \"01.01.01\"\nname = \"U\"\n");
    int status = -1;
    std::string output = builder((dir / "source").string() + " " + (dir / "out").string(), &status);
    // A unit whose module is not defined is an error: status 2, a message with file and line, and
    // neither out nor out.partial exists afterwards.
    EXPECT_EQ(status, 2);
    EXPECT_NE(output.find("course.toml:3: unit 01.01.01: its module 01.01 is not defined"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("nothing was written"), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(dir / "out"));
    EXPECT_FALSE(fs::exists(dir / "out.partial"));
}

TEST(BuilderCommand, BadArguments) {
    // Each list is wrong in its own way: too few paths, an unknown language, a language without a
    // value, an unknown option, --check with no folder or with two; all exit with 2 and print the
    // usage.
    for (const char* arguments : {"", "only-one", "a b --language german", "a b --language",
                                  "a b --colour", "--check", "--check a b"}) {
        int status = -1;
        std::string output = builder(arguments, &status);
        EXPECT_EQ(status, 2) << arguments;
        EXPECT_NE(output.find("usage: coursebook-build"), std::string::npos) << arguments;
    }
    int status = -1;
    // --help prints the usage too but exits with 0.
    EXPECT_NE(builder("--help", &status).find("usage"), std::string::npos);
    EXPECT_EQ(status, 0);
}

} // namespace
