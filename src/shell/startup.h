#pragma once
// Start-up: where the course folder is, and opening it.
#include <QLocale>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class App;
class MessageBoxes;

// The application directory: `courseDir` when given; else `executableDir` when it holds
// unit.mdb (a course that ships the program inside its folder); else the first of the bundled
// demo course's places that holds unit.mdb: installed, executableDir/../share/coursebook/
// demo-<language> in the desktop's language (`desktop`: Kazakh, Russian, else English) and then
// in the others; in the build tree, executableDir/../../courses/demo-russian. nullopt when there
// is none.
std::optional<std::filesystem::path>
applicationDirectory(const std::optional<std::string>& courseDir,
                     const std::filesystem::path& executableDir,
                     QLocale::Language desktop = QLocale::system().language());

// Opens the course database and creates the 21 screens. When the course database cannot be
// opened, shows a message naming the file and returns nullptr.
std::unique_ptr<App> openCourse(const std::filesystem::path& appDir, MessageBoxes& messages);
