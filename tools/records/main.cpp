// coursebook-records: moves a classroom's learners' records between the dBASE tables of a records
// folder and a school's PostgreSQL database (docs/records_server.md), whole: the register, the
// trajectories and the journal, Kazakh names included.
//
//   coursebook-records import COURSE_DIR [--records DIR] --to URI
//   coursebook-records export --from URI COURSE_DIR --to DIR
//
// The course is known on the server by the title and catalogue of COURSE_DIR's unit.mdb. Import
// reads the records where coursebook keeps them for the course (or --records DIR) and refuses a
// login the server's course has already; export writes into a folder that holds no learner
// tables yet, in the layout the program makes (user.dbf, traektory.dbf, journal.dbf, RK1048).
#include "common/data_error.h"
#include "content/content_files.h"
#include "content/course_path.h"
#include "content/folders.h"
#include "core/records_choice.h"
#include "core/records_folder.h"
#include "coursedb/course_db.h"
#include "learner/classroom.h"
#include "learner/postgres_records_store.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr const char* kUsage =
    "Usage: coursebook-records import COURSE_DIR [--records DIR] --to URI\n"
    "       coursebook-records export --from URI COURSE_DIR --to DIR\n"
    "Moves the learners' register, trajectories and journal of the course in COURSE_DIR\n"
    "between dBASE tables and a PostgreSQL database (URI: postgresql://HOST/DATABASE, without a\n"
    "password: it comes from ~/.pgpass, PGPASSFILE or a service file).\n"
    "  import  from the folder coursebook keeps the course's records in (or --records DIR)\n"
    "  export  into DIR, which must hold no learner tables yet\n";

constexpr int kUsageError = 2;

struct Options {
    bool import = true;
    std::filesystem::path courseDir;
    std::optional<std::filesystem::path> recordsDir; // import: --records
    std::string uri;
    std::filesystem::path exportDir; // export: --to
};

// Reads the command line; nullopt (after saying why) when it is not one of the two forms.
std::optional<Options> readOptions(int argc, char* argv[]) {
    if (argc < 2)
        return std::nullopt;
    Options options;
    const std::string_view command = argv[1];
    if (command != "import" && command != "export")
        return std::nullopt;
    options.import = command == "import";
    std::optional<std::string> to, from;
    for (int i = 2; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--to" && hasValue)
            to = argv[++i];
        else if (argument == "--from" && hasValue && !options.import)
            from = argv[++i];
        else if (argument == "--records" && hasValue && options.import)
            options.recordsDir = std::filesystem::path(argv[++i]);
        else if (!argument.starts_with("-") && options.courseDir.empty())
            options.courseDir = argv[i];
        else
            return std::nullopt;
    }
    if (options.courseDir.empty() || !to || (options.import == from.has_value()))
        return std::nullopt;
    if (options.import) {
        options.uri = *to;
    } else {
        options.uri = *from;
        options.exportDir = *to;
    }
    if (!isServerUri(options.uri)) {
        std::cerr << "coursebook-records: " << options.uri
                  << " is no server URI (postgresql://...)\n";
        return std::nullopt;
    }
    return options;
}

int run(const Options& options) {
    const coursedb::CourseDb course(
        content::resolveCoursePath(options.courseDir, content::courseDatabase));
    const content::Language language = content::languageOfKazFlag(course.courseRecord().kaz);
    learner::PostgresRecordsStore store(options.uri, learner::courseIdentity(course), language);
    if (options.import) {
        const content::RecordsDir records =
            findRecordsFolder(content::CourseDir(options.courseDir), options.recordsDir,
                              userDataHome(), [&course] { return recordsTitle(course); });
        const learner::Classroom classroom = learner::readClassroom(records.path());
        const int notCarried = store.importClassroom(classroom);
        std::cout << "imported " << classroom.learners.size() << " learners, "
                  << classroom.trajectories.size() - static_cast<std::size_t>(notCarried)
                  << " trajectories and " << classroom.journal.size() << " journal entries from "
                  << records.path().string() << " to " << store.place() << "\n";
        if (notCarried > 0) {
            std::cout << notCarried
                      << " trajectory records of logins not in the register (registrations "
                         "never finished) were left behind\n";
        }
        return 0;
    }
    std::filesystem::create_directories(options.exportDir);
    const learner::Classroom classroom = store.exportClassroom();
    learner::writeClassroom(options.exportDir, course, classroom);
    std::cout << "exported " << classroom.learners.size() << " learners, "
              << classroom.trajectories.size() << " trajectories and " << classroom.journal.size()
              << " journal entries from " << store.place() << " to " << options.exportDir.string()
              << "\n";
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    const auto options = readOptions(argc, argv);
    if (!options) {
        std::cerr << kUsage;
        return kUsageError;
    }
    try {
        return run(*options);
    } catch (const DataError& error) {
        std::cerr << "coursebook-records: " << error.what() << "\n";
        return 1;
    } catch (const std::filesystem::filesystem_error& error) {
        std::cerr << "coursebook-records: " << error.what() << "\n";
        return 1;
    }
}
