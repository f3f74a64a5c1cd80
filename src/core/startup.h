#pragma once
// Start-up: where the course folder is. No widgets.
#include <filesystem>
#include <optional>
#include <string>

// The application directory: `courseDir` when given; else `executableDir` when it holds
// unit.mdb (a course that ships the program inside its folder); else the first of the bundled
// demo course's places (installed: executableDir/../share/coursebook/demo; build tree:
// executableDir/../../courses/demo-russian) that holds unit.mdb. nullopt when there is none.
std::optional<std::filesystem::path>
applicationDirectory(const std::optional<std::string>& courseDir,
                     const std::filesystem::path& executableDir);
