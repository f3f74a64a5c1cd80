#pragma once
// Start-up without widgets: the command line, the course folder it names (or the one found
// without it), and whether that folder holds a whole course. Paths stay the system's bytes
// from argv on (a course unzipped from a Windows archive may have a cp1251 folder name), so
// they are std::filesystem paths here, never QStrings.
#include "content/language.h"

#include <QLocale>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    bool help = false;
    bool version = false;
    std::optional<std::filesystem::path> courseDir;  // COURSE_DIR
    std::optional<std::filesystem::path> recordsDir; // --records DIR
    std::string error; // a bad command line, said in one line; empty when it is good
};

// Reads `coursebook [--records DIR] [COURSE_DIR]`, `--help`/`-h` and `--version`/`-v`;
// "--records=DIR" works as well. Arguments after "--" are folders even when they begin
// with "-". Qt's own options (-platform, -style ...) are left for QApplication, which
// removes them before this runs when it is given argv first; here they count as errors.
CommandLine readCommandLine(int argc, const char* const argv[]);

// The text `coursebook --help` prints.
std::string usageText();

// The application directory: `courseDir` when given; else `executableDir` when it holds
// unit.mdb (a course that ships the program inside its folder); else the first of the bundled
// demo course's places that holds unit.mdb: installed, executableDir/../share/coursebook/
// demo-<language> in the desktop's language (`desktop`: Kazakh, Russian, else English) and then
// in the others; in the build tree, executableDir/../../courses/demo-russian. nullopt when there
// is none.
std::optional<std::filesystem::path>
applicationDirectory(const std::optional<std::filesystem::path>& courseDir,
                     const std::filesystem::path& executableDir,
                     QLocale::Language desktop = QLocale::system().language());

// {"/unit.mdb"} when `courseDir` holds no course database (in any letter case), else nothing.
std::vector<std::string> missingCourseDatabase(const std::filesystem::path& courseDir);

// The files of content::neededCourseFiles(language) that `courseDir` lacks (found without
// regard to letter case), as their fragments ("/language.dbf"), in the list's order.
std::vector<std::string> missingCourseFiles(const std::filesystem::path& courseDir,
                                            content::Language language);

// Why `courseDir` cannot be opened as a course, in `language`: there is no such folder, it is
// not a folder (a file, say), or it holds no course database (incompleteCourseText). Empty when it
// holds one. Lines are separated by a carriage return.
std::string courseFolderProblem(content::Language language, const std::filesystem::path& courseDir);

// The message for a folder that lacks course files: in `language`, naming the folder and each
// missing file; lines separated by a carriage return.
std::string incompleteCourseText(content::Language language, const std::filesystem::path& courseDir,
                                 const std::vector<std::string>& missing);
