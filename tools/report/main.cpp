// coursebook-report: the gradebook of every learner of a course folder (progress, scores, dates,
// time spent, attempts), or one learner's history, as CSV (for a spreadsheet), HTML (to read or
// print) or JSON (for scripts). Reads the learners' records where the program keeps them for the
// course: the records folder (core/records_folder.h), or the school's records server when
// --records or the records= setting names one, as the program itself chooses
// (core/records_choice.h); the report names what it read. With --all-courses, the gradebook of
// every course on the records server. Only reads; see docs/report.md.
#include "csv_report.h"
#include "html_report.h"
#include "json_report.h"
#include "printable_text.h"
#include "progress_report.h"
#include "report_file.h"
#include "server_report.h"

#include "common/data_error.h"
#include "content/content_files.h"
#include "content/course_path.h"
#include "content/folders.h"
#include "core/records_choice.h"
#include "core/records_folder.h"
#include "coursedb/course_db.h"
#include "learner/postgres_school.h"
#include "learner/trajectory.h"

#include <QDateTime>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "Usage: coursebook-report COURSE_DIR [--records DIR|URI] [--format csv|html|json]\n"
    "                         [--output FILE] [--language kazakh|russian|english]\n"
    "                         [--learner LOGIN]\n"
    "       coursebook-report --all-courses [COURSE_DIR...] [--records URI] [--format F]\n"
    "                         [--output FILE] [--language L]\n"
    "Reports every learner's progress through the course in COURSE_DIR: units to study and\n"
    "studied, per cent studied and the current lesson, the final test, last activity, time\n"
    "spent, attempts and each unit's last and best test, in the course language's name order.\n"
    "  --records DIR   the folder with user.dbf, traektory.dbf and journal.dbf\n"
    "  --records URI   a school's records server, postgresql://HOST/DATABASE, without a\n"
    "                  password (it comes from ~/.pgpass, PGPASSFILE or a service file)\n"
    "                  (default: where coursebook keeps this course's records: records= of\n"
    "                  coursebook.conf, else the records folder, found as coursebook finds them)\n"
    "  --all-courses   every course on the records server, one section each, by title; a\n"
    "                  COURSE_DIR given lends its course's unit names and language, the other\n"
    "                  courses show their units by code (headings: --language, else russian)\n"
    "  --format F      csv (default; for spreadsheets), html (to read or print) or json\n"
    "  --output FILE   write the report to FILE, replacing it whole (default: standard output);\n"
    "                  FILE is an ordinary file outside the course and records folders\n"
    "  --language L    headings in L instead of the course's interface language\n"
    "  --learner LOGIN the history of one learner instead: every journal entry in order\n";

constexpr int kUsageError = 2;

enum class Format { Csv, Html, Json };

struct Options {
    std::vector<std::filesystem::path> courseDirs; // one, or any number with --all-courses
    bool allCourses = false;
    std::optional<std::filesystem::path> records; // --records: a folder or a server URI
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
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--records" && hasValue) {
            options.records = argv[++i];
        } else if (argument == "--all-courses") {
            options.allCourses = true;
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
        } else if (!argument.empty() && argument[0] != '-') {
            options.courseDirs.emplace_back(argument);
        } else {
            std::cerr << kUsage;
            return std::nullopt;
        }
    }
    if (options.allCourses && options.learner) {
        std::cerr << "coursebook-report: --learner reads one course: give its COURSE_DIR without "
                     "--all-courses\n";
        return std::nullopt;
    }
    if (!options.allCourses && options.courseDirs.size() != 1) {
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

// When an HTML page is made, as its heading shows it.
std::string generatedAt() {
    return QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm").toStdString();
}

std::string compose(const report::ProgressReport& report, const Options& options) {
    const content::Language headings = options.language.value_or(report.courseLanguage);
    switch (options.format) {
    case Format::Csv:
        return report::csvReport(report, headings);
    case Format::Html:
        return report::htmlReport(report, headings, generatedAt());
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

std::string composeSchool(const report::SchoolReport& school, const Options& options,
                          content::Language headings) {
    switch (options.format) {
    case Format::Csv:
        return report::csvSchoolReport(school, headings);
    case Format::Html:
        return report::htmlSchoolReport(school, headings, generatedAt());
    case Format::Json:
        break;
    }
    return report::jsonSchoolReport(school);
}

// The gradebook of the records folder, with what it lacks told on standard error.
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

// The report of one course from the records folder; the records folder joins `keptFolders`.
std::string folderReport(const coursedb::CourseDb& course, const RecordsChoice& choice,
                         const Options& options, std::vector<std::filesystem::path>& keptFolders) {
    const std::filesystem::path& courseDir = options.courseDirs.front();
    // The records the program reads for this course, wherever it keeps them.
    const content::RecordsDir records =
        findRecordsFolder(content::CourseDir(courseDir), choice.folder, userDataHome(),
                          [&course] { return recordsTitle(course); });
    keptFolders.push_back(records.path());
    if (!options.learner)
        return gradebook(course, records, options);
    const auto history = report::readLearnerHistory(course, records.path(), *options.learner);
    if (!history) {
        throw DataError(
            content::resolveCoursePath(records.path(), content::learnerRegister).string() +
            ": no learner with the login " + *options.learner);
    }
    return composeHistory(*history, options);
}

// The report of one course from the records server.
std::string serverReport(const coursedb::CourseDb& course, const std::string& uri,
                         const Options& options) {
    learner::PostgresSchool school(
        uri, options.language.value_or(content::languageOfKazFlag(course.courseRecord().kaz)));
    if (!options.learner) {
        const auto report = report::readServerReport(school, course);
        if (report.learners.empty())
            tell(school.place() + ": no learners registered in this course");
        return compose(report, options);
    }
    const auto history = report::readServerHistory(school, course, *options.learner);
    if (!history)
        throw DataError(school.place() + ": no learner with the login " + *options.learner);
    return composeHistory(*history, options);
}

// The gradebook of every course on the records server.
std::string schoolReport(const std::string& uri, const Options& options) {
    const content::Language headings = options.language.value_or(content::Language::Russian);
    learner::PostgresSchool school(uri, headings);
    const auto gradebook = report::readSchoolReport(school, options.courseDirs, headings);
    for (const auto& folder : gradebook.foldersNotOnServer)
        tell(folder.string() + ": its course is not on " + school.place() + "; left out");
    if (gradebook.courses.empty())
        tell(school.place() + ": no courses yet");
    return composeSchool(gradebook, options, headings);
}

// The report the command line asks for; the folders it names join `keptFolders`.
std::string composedReport(const Options& options, const RecordsChoice& choice,
                           std::vector<std::filesystem::path>& keptFolders) {
    keptFolders = options.courseDirs;
    if (options.allCourses)
        return schoolReport(*choice.server, options);
    const coursedb::CourseDb course(
        content::resolveCoursePath(options.courseDirs.front(), content::courseDatabase));
    if (choice.server)
        return serverReport(course, *choice.server, options);
    return folderReport(course, choice, options, keptFolders);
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
    // Where the program itself keeps the records: --records, else records= of coursebook.conf.
    const RecordsChoice choice = chooseRecords(options->records, configuredRecords());
    if (options->allCourses && !choice.server) {
        std::cerr << "coursebook-report: --all-courses reads a records server: give --records "
                     "postgresql://HOST/DATABASE (or set records= in coursebook.conf)\n";
        return kUsageError;
    }
    try {
        std::vector<std::filesystem::path> keptFolders;
        const std::string text = composedReport(*options, choice, keptFolders);
        if (options->output) {
            report::writeReportFile(*options->output, text, keptFolders);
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
