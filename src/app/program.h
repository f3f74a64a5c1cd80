#pragma once
// The program's wiring: the App for a course folder with its 21 screens, created once in their
// fixed order. The executable, the replay driver and the screen tests start the program here.
#include <filesystem>
#include <memory>

class App;
class MessageBoxes;

// Opens the course database and creates the 21 screens. When the course database cannot be
// opened, shows a message naming the file and returns nullptr. The learners' tables go to
// `recordsDir` (the course folder when it is not given).
std::unique_ptr<App> openCourse(const std::filesystem::path& appDir, MessageBoxes& messages,
                                const std::filesystem::path& recordsDir = {});
