/*
 * Reads the command line, finds the course folder to play and checks it. readCommandLine separates
 * options from the single course folder. applicationDirectory takes the given folder, or else the
 * first candidate that holds the course database. courseFolderProblem and incompleteCourseText
 * turn a missing folder or missing files into text in the learner's language. The database is the
 * only file a candidate needs in order to be chosen; missingCourseFiles checks the files a
 * language needs separately.
 */
#include "core/startup.h"

#include "content/content_files.h"
#include "content/course_path.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

CommandLine readCommandLine(int argc, const char* const argv[]) {
    CommandLine line;
    const std::string_view recordsOption = "--records";
    bool optionsEnded = false;
    // Options may come before or after the course folder; after "--" every argument, even one
    // starting with '-', counts as a course folder.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (argument == "--help" || argument == "-h")) {
            line.help = true;
        } else if (!optionsEnded && (argument == "--version" || argument == "-v")) {
            line.version = true;
        } else if (!optionsEnded && argument == recordsOption) {
            // With --records as the last argument there is no folder to take, so reading stops
            // with the error.
            if (i + 1 == argc) {
                line.error = "--records needs a folder";
                return line;
            }
            // A repeated --records replaces the earlier value.
            line.recordsDir = fs::path(argv[++i]);
        } else if (!optionsEnded && argument.starts_with("--records=")) {
            // recordsOption.size() + 1 skips "--records=": "--records=/srv/rec" gives /srv/rec,
            // and an empty value gives an empty path.
            line.recordsDir = fs::path(argument.substr(recordsOption.size() + 1));
        } else if (!optionsEnded && argument.starts_with("-") && argument.size() > 1) {
            line.error = "unknown option " + std::string(argument);
            return line;
        } else if (line.courseDir) {
            line.error = "one course folder only";
            return line;
        } else {
            line.courseDir = fs::path(argument);
        }
    }
    return line;
}

std::string usageText() {
    return "Usage: coursebook [--records DIR] [COURSE_DIR]\n"
           "Plays an electronic course book.\n"
           "\n"
           "  COURSE_DIR     the course folder (holds unit.mdb); without it the folder of the\n"
           "                 program, else the installed demo course, else a folder chooser\n"
           "  --records DIR  keep the learners' records in DIR (a classroom share); without it\n"
           "                 the course folder when it is writable, else\n"
           "                 $XDG_DATA_HOME/coursebook/<course name>\n"
           "  --records postgresql://HOST/DATABASE\n"
           "                 keep them on a PostgreSQL server (a libpq URI without a password:\n"
           "                 it comes from ~/.pgpass, PGPASSFILE or a service file); without\n"
           "                 --records, records= in ~/.config/coursebook/coursebook.conf or\n"
           "                 /etc/xdg/coursebook/coursebook.conf says where they go\n"
           "  -h, --help     show this help and end\n"
           "  -v, --version  show the version and end\n";
}

std::optional<fs::path> applicationDirectory(const std::optional<fs::path>& courseDir,
                                             const fs::path& executableDir,
                                             QLocale::Language desktop) {
    // A folder that was given is made absolute and normalized without checking that it holds a
    // course.
    if (courseDir) {
        return fs::absolute(*courseDir).lexically_normal();
    }
    using content::Language;
    const Language first = desktop == QLocale::Kazakh    ? Language::Kazakh
                           : desktop == QLocale::Russian ? Language::Russian
                                                         : Language::English;
    std::vector<Language> languages(content::kAllLanguages.begin(), content::kAllLanguages.end());
    // Moves the desktop's language to the front and keeps the rest in kAllLanguages order, so on a
    // Kazakh desktop the Kazakh demo is tried first.
    std::stable_partition(languages.begin(), languages.end(),
                          [&](Language language) { return language == first; });
    // Candidates in order: the program's own folder, the installed demos in that language order,
    // then ../../courses/demo-russian from the program's folder.
    std::vector<fs::path> candidates{executableDir};
    for (Language language : languages) {
        candidates.push_back(executableDir / ".." / "share" / "coursebook" /
                             ("demo-" + std::string(content::languageName(language))));
    }
    candidates.push_back(executableDir / ".." / ".." / "courses" / "demo-russian");
    for (const fs::path& candidate : candidates) {
        if (missingCourseDatabase(candidate).empty()) {
            return fs::absolute(candidate).lexically_normal();
        }
    }
    // Nullopt when no candidate holds the course database.
    return std::nullopt;
}

std::vector<std::string> missingCourseDatabase(const fs::path& courseDir) {
    std::error_code error;
    // A status error, or an entry that is not a regular file, counts as missing.
    if (fs::is_regular_file(content::resolveCoursePath(courseDir, content::courseDatabase),
                            error)) {
        return {};
    }
    // The database name is returned in a one-element list so callers can pass it to
    // incompleteCourseText, just like missingCourseFiles' result.
    return {std::string(content::courseDatabase)};
}

std::vector<std::string> missingCourseFiles(const fs::path& courseDir, content::Language language) {
    std::vector<std::string> missing;
    for (const std::string& fragment : content::neededCourseFiles(language)) {
        std::error_code error;
        // Unlike the database check, any existing entry, a folder included, satisfies a needed
        // file.
        if (!fs::exists(content::resolveCoursePath(courseDir, fragment), error)) {
            missing.push_back(fragment);
        }
    }
    return missing;
}

std::string courseFolderProblem(content::Language language, const fs::path& courseDir) {
    std::error_code error;
    // A status error leaves a status that fs::exists rejects, so an unreachable path is reported
    // as no such folder.
    const fs::file_status status = fs::status(courseDir, error);
    if (!fs::exists(status)) {
        return std::string(content::inLanguage(language, {"Нет такой папки: ", "Мұндай бума жоқ: ",
                                                          "There is no such folder: "})) +
               courseDir.string();
    }
    if (!fs::is_directory(status)) {
        return std::string(content::inLanguage(
                   language, {"Это не папка: ", "Бұл бума емес: ", "This is not a folder: "})) +
               courseDir.string();
    }
    const std::vector<std::string> missing = missingCourseDatabase(courseDir);
    return missing.empty() ? std::string() : incompleteCourseText(language, courseDir, missing);
}

std::string incompleteCourseText(content::Language language, const fs::path& courseDir,
                                 const std::vector<std::string>& missing) {
    std::string text(content::inLanguage(
        language, {"Папка не является полным курсом: ", "Бұл бума толық курс емес: ",
                   "This folder is not a complete course: "}));
    text += courseDir.string();
    text += "\r";
    text += content::inLanguage(
        language, {"В ней нет файлов:", "Онда мына файлдар жоқ:", "It lacks these files:"});
    for (const std::string& fragment : missing) {
        // substr(1) drops each fragment's first character (the leading '/' of a fragment such as
        // "/user.dbf"); each name goes on its own indented line.
        text += "\r  " + fragment.substr(1);
    }
    return text;
}
