// coursebook-report: the gradebook of every learner of a course folder (progress, scores, dates,
// time spent, attempts), or one learner's history, as CSV (for a spreadsheet), HTML (to read or
// print) or JSON (for scripts). Reads the learners' records where
// the program keeps them for the course (core/records_folder.h) and names that folder in the
// report. Only reads; see docs/report.md.
#include "csv_report.h"
#include "html_report.h"
#include "json_report.h"
#include "printable_text.h"
#include "progress_report.h"
#include "report_file.h"

#include "common/data_error.h"
#include "content/content_files.h"
#include "content/course_path.h"
#include "content/folders.h"
#include "core/records_folder.h"
#include "coursedb/course_db.h"
#include "learner/trajectory.h"

#include <QDateTime>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

namespace {

constexpr const char* kUsage =
    "Usage: coursebook-report COURSE_DIR [--records DIR] [--format csv|html|json]\n"
    "                         [--output FILE] [--language kazakh|russian|english]\n"
    "                         [--learner LOGIN]\n"
    "Reports every learner's progress through the course in COURSE_DIR: units to study and\n"
    "studied, per cent studied and the current lesson, the final test, last activity, time\n"
    "spent, attempts and each unit's last and best test, in the course language's name order.\n"
    "  --records DIR   the folder with user.dbf, traektory.dbf and journal.dbf (default: the\n"
    "                  folder coursebook keeps this course's records in, found as it finds it)\n"
    "  --format F      csv (default; for spreadsheets), html (to read or print) or json\n"
    "  --output FILE   write the report to FILE, replacing it whole (default: standard output);\n"
    "                  FILE is an ordinary file outside the course and records folders\n"
    "  --language L    headings in L instead of the course's interface language\n"
    "  --learner LOGIN the history of one learner instead: every journal entry in order\n";

constexpr int kUsageError = 2;

enum class Format { Csv, Html, Json };

struct Options {
    std::filesystem::path courseDir;
    std::optional<std::filesystem::path> recordsDir;
    Format format = Format::Csv;
    std::optional<std::filesystem::path> output;
    std::optional<content::Language> language;
    std::optional<std::string> learner;
};

std::optional<Format> formatNamed(const std::string& name) {
    if (name == "csv")
        return Format::Csv;
    if (name == "html")
        return Format::Html;
    if (name == "json")
        return Format::Json;
    return std::nullopt;
}

// The options, or nullopt after printing what is wrong.
std::optional<Options> parseOptions(int argc, char** argv) {
    Options options;
    bool courseGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--records" && hasValue) {
            options.recordsDir = argv[++i];
        } else if (argument == "--learner" && hasValue) {
            options.learner = argv[++i];
        } else if (argument == "--output" && hasValue) {
            options.output = argv[++i];
        } else if (argument == "--format" && hasValue) {
            const auto format = formatNamed(argv[++i]);
            if (!format) {
                std::cerr << "coursebook-report: --format is csv, html or json, not \"" << argv[i]
                          << "\"\n";
                return std::nullopt;
            }
            options.format = *format;
        } else if (argument == "--language" && hasValue) {
            options.language = content::languageNamed(argv[++i]);
            if (!options.language) {
                std::cerr << "coursebook-report: --language is kazakh, russian or english, not \""
                          << argv[i] << "\"\n";
                return std::nullopt;
            }
        } else if (!courseGiven && !argument.empty() && argument[0] != '-') {
            options.courseDir = argument;
            courseGiven = true;
        } else {
            std::cerr << kUsage;
            return std::nullopt;
        }
    }
    if (!courseGiven) {
        std::cerr << kUsage;
        return std::nullopt;
    }
    return options;
}

// A message on standard error; file names in it come from the command line, the course and its
// records, so their control characters are replaced before they reach the terminal.
void tell(const std::string& message) {
    std::cerr << "coursebook-report: " << report::printableText(message) << '\n';
}

std::string compose(const report::ProgressReport& report, const Options& options) {
    const content::Language headings = options.language.value_or(report.courseLanguage);
    switch (options.format) {
    case Format::Csv:
        return report::csvReport(report, headings);
    case Format::Html:
        return report::htmlReport(
            report, headings,
            QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm").toStdString());
    case Format::Json:
        break;
    }
    return report::jsonReport(report);
}

std::string composeHistory(const report::LearnerHistory& history, const Options& options) {
    const content::Language headings = options.language.value_or(history.courseLanguage);
    switch (options.format) {
    case Format::Csv:
        return report::csvHistory(history, headings);
    case Format::Html:
        return report::htmlHistory(history, headings);
    case Format::Json:
        break;
    }
    return report::jsonHistory(history);
}

// The gradebook, with what it lacks told on standard error.
std::string gradebook(const coursedb::CourseDb& course, const content::RecordsDir& records,
                      const Options& options) {
    const auto report = report::readProgressReport(course, records.path());
    if (report.learners.empty()) {
        tell(content::resolveCoursePath(records.path(), content::learnerRegister).string() +
             ": no learners registered");
    } else if (report.trajectoryTableMissing) {
        tell(learner::trajectoryPath(records.path()).string() +
             ": no trajectory table yet; every learner is listed without a trajectory record");
    }
    return compose(report, options);
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            std::cout << kUsage;
            return EXIT_SUCCESS;
        }
    }
    const auto options = parseOptions(argc, argv);
    if (!options)
        return kUsageError;
    try {
        const coursedb::CourseDb course(
            content::resolveCoursePath(options->courseDir, content::courseDatabase));
        // The records the program reads for this course, wherever it keeps them.
        const content::RecordsDir records =
            findRecordsFolder(content::CourseDir(options->courseDir), options->recordsDir,
                              userDataHome(), [&course] { return recordsTitle(course); });
        std::string text;
        if (options->learner) {
            const auto history =
                report::readLearnerHistory(course, records.path(), *options->learner);
            if (!history) {
                throw DataError(
                    content::resolveCoursePath(records.path(), content::learnerRegister).string() +
                    ": no learner with the login " + *options->learner);
            }
            text = composeHistory(*history, *options);
        } else {
            text = gradebook(course, records, *options);
        }
        if (options->output) {
            report::writeReportFile(*options->output, text, {options->courseDir, records.path()});
        } else {
            std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
            std::cout.flush();
            if (!std::cout)
                throw DataError("standard output: cannot be written");
        }
    } catch (const DataError& error) {
        tell(error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
