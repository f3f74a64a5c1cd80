#pragma once
// The program's wiring: the App for a course folder with its 21 screens, created once in their
// fixed order. The executable, the replay driver and the screen tests start the program here.
#include <filesystem>
#include <memory>
#include <optional>

class App;
class MessageBoxes;

// Opens the course database and creates the 21 screens. When the course database cannot be
// opened or the records folder cannot be made, shows a message naming the file and returns
// nullptr. The learners' tables go to the records folder that core/records_folder.h chooses
// from `courseDir` and `askedRecordsDir` (--records DIR).
std::unique_ptr<App> openCourse(const std::filesystem::path& courseDir, MessageBoxes& messages,
                                const std::optional<std::filesystem::path>& askedRecordsDir = {});

// openCourse() for the folder the program starts on, after making sure it is a course: a path
// that does not exist, is not a folder, holds no course database or lacks a file every course
// needs is told (in a box and, with line breaks, on standard error) and gives nullptr.
std::unique_ptr<App>
openStartingCourse(const std::filesystem::path& courseDir, MessageBoxes& messages,
                   const std::optional<std::filesystem::path>& askedRecordsDir);
