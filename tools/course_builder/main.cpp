// coursebook-build: builds a course folder from a course source, or checks a course folder.
//
//   coursebook-build SOURCE_DIR OUT_DIR [--language kazakh|russian|english] [--fresh]
//   coursebook-build --check COURSE_DIR
//   coursebook-build --export COURSE_DIR SOURCE_DIR
//
// Exit status: 0 done (check: nothing found), 1 check findings, 2 bad source, bad arguments
// or a failure while writing or reading.
#include "course_check.h"
#include "course_export.h"
#include "course_source.h"
#include "course_writer.h"
#include "language.h"
#include "source_problem.h"

#include <QGuiApplication>

#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Shown on --help to stdout, and after every argument error to stderr.
constexpr const char* kUsage =
    "usage: coursebook-build SOURCE_DIR OUT_DIR [--language kazakh|russian|english] [--fresh]\n"
    "       coursebook-build --check COURSE_DIR\n"
    "       coursebook-build --export COURSE_DIR SOURCE_DIR\n"
    "\n"
    "Builds the course folder OUT_DIR from the course source SOURCE_DIR (default language:\n"
    "russian), lists what a learner would stumble on in an existing course folder, or\n"
    "exports a course folder into a new course source (notes in SOURCE_DIR/EXPORT-NOTES.txt).\n"
    "Building over a course it built before keeps that course's learners (user.dbf,\n"
    "traektory.dbf); --fresh starts with none.\n";

// Argument errors share exit status 2 with bad sources and failures.
int usageError(const std::string& message) {
    std::cerr << "coursebook-build: " << message << "\n\n" << kUsage;
    return 2;
}

// Prints findings to stdout and exits with 1 when there are any, so a script can tell findings
// apart from failures.
int check(const std::filesystem::path& courseDir) {
    auto findings = course_builder::checkCourse(courseDir);
    for (const course_builder::Finding& finding : findings) {
        std::cout << finding.message << "\n";
    }
    return findings.empty() ? 0 : 1;
}

// Notes and the rebuild hint go to stderr. Any failure is thrown and becomes status 2 in main.
int exportCourse(const std::filesystem::path& courseDir, const std::filesystem::path& sourceDir) {
    const auto exported = course_builder::exportCourse(courseDir, sourceDir);
    for (const std::string& note : exported.notes) {
        std::cerr << "note: " << note << "\n";
    }
    std::cerr << "build it again with: coursebook-build " << sourceDir.string()
              << " OUT_DIR --language " << course_builder::languageName(exported.language) << "\n";
    return 0;
}

int buildCourse(const std::filesystem::path& sourceDir, const std::filesystem::path& outDir,
                course_builder::Language language, course_builder::EarlierLearners learners) {
    try {
        // Only InvalidSource is handled here. A DataError from writeCourse reaches the catch in
        // main and also gives status 2.
        course_builder::Course course = course_builder::loadCourseSource(sourceDir, language);
        course_builder::writeCourse(course, outDir, learners);
    } catch (const course_builder::InvalidSource& invalid) {
        std::cerr << invalid.what() << "coursebook-build: nothing was written\n";
        return 2;
    }
    // The freshly written folder is checked once more; its findings are printed as warnings and do
    // not change the exit status of 0.
    for (const course_builder::Finding& finding : course_builder::checkCourse(outDir)) {
        std::cerr << "warning: " << finding.message << "\n";
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Leaves out the program name, so args[0] is the first real argument.
    std::vector<std::string> args(argv + 1, argv + argc);
    // Help is recognized only as the sole argument; elsewhere "-h" is an unknown option.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    // Questions are laid out as the test screens show them: fonts need an application, and a
    // command-line tool needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Qt is handed only the program name, so it never sees or consumes the tool's own options. The
    // count must outlive the application, which holds it by reference.
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    try {
        // --check and --export are recognized only as the first argument; anywhere else they fall
        // to the unknown-option case.
        if (!args.empty() && args[0] == "--check") {
            if (args.size() != 2) {
                return usageError("--check takes one course folder");
            }
            return check(args[1]);
        }
        if (!args.empty() && args[0] == "--export") {
            if (args.size() != 3) {
                return usageError("--export takes a course folder and a new source folder");
            }
            return exportCourse(args[1], args[2]);
        }
        std::vector<std::string> paths;
        course_builder::Language language = course_builder::Language::Russian;
        course_builder::EarlierLearners learners = course_builder::EarlierLearners::Keep;
        // Options and paths may be mixed in any order. For example, "src --fresh out --language
        // kazakh" gives the paths src and out.
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (args[i] == "--language") {
                // Both a missing value and an unknown language name lead to a usage error.
                auto named =
                    i + 1 < args.size() ? course_builder::languageNamed(args[i + 1]) : std::nullopt;
                if (!named) {
                    return usageError("--language takes kazakh, russian or english");
                }
                language = *named;
                // Skips the language name that was just consumed.
                ++i;
            } else if (args[i] == "--fresh") {
                learners = course_builder::EarlierLearners::Drop;
            } else if (args[i].starts_with("-")) {
                return usageError("unknown option " + args[i]);
            } else {
                paths.push_back(args[i]);
            }
        }
        if (paths.size() != 2) {
            return usageError("expected SOURCE_DIR and OUT_DIR");
        }
        return buildCourse(paths[0], paths[1], language, learners);
    } catch (const std::exception& error) {
        std::cerr << "coursebook-build: " << error.what() << "\n";
        return 2;
    }
}
