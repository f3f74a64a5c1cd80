#pragma once
// Start-up: where the course folder is. No widgets.
#include <QLocale>

#include <filesystem>
#include <optional>
#include <string>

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
