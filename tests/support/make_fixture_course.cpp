// make-fixture-course OUT_DIR [kaz=empty|false|true] [base=true|false] [credits-false=N]
// [credits-true=N] [text-rows=N]: writes a fixture course folder for the scenarios.
#include "fixture_course.h"

#include "common/data_error.h"

#include <cstdio>
#include <filesystem>
#include <string>

// Reads each key=value argument after OUT_DIR into a FixtureCourse, then writes the course. Status
// 2 means a usage error, 1 a DataError while writing, and 0 success.
int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make-fixture-course OUT_DIR [key=value ...]\n");
        return 2;
    }
    FixtureCourse course;
    for (int i = 2; i < argc; ++i) {
        const std::string option = argv[i];
        const auto equals = option.find('=');
        const std::string key = option.substr(0, equals);
        // An argument without "=" keeps its whole text as the key and gets an empty value.
        const std::string value = equals == std::string::npos ? "" : option.substr(equals + 1);
        if (key == "kaz") {
            // Only "kaz=empty" leaves the flag unset; any other value, including an empty one, is
            // false unless it is exactly "true".
            course.kaz = value == "empty" ? std::nullopt : std::optional<bool>(value == "true");
        } else if (key == "base") {
            course.base = value == "true";
        } else if (key == "credits-false") {
            course.creditsFalse = std::stoi(value);
        } else if (key == "credits-true") {
            course.creditsTrue = std::stoi(value);
        } else if (key == "text-rows") {
            course.textRows = std::stoi(value);
        } else {
            std::fprintf(stderr, "make-fixture-course: unknown option %s\n", option.c_str());
            return 2;
        }
    }
    try {
        // The folder is cleared before writing, so nothing of an earlier fixture stays in OUT_DIR.
        std::filesystem::remove_all(argv[1]);
        writeFixtureCourse(argv[1], course);
    } catch (const DataError& error) {
        std::fprintf(stderr, "make-fixture-course: %s\n", error.what());
        return 1;
    }
    return 0;
}
