#pragma once
// The program's wiring: the App for a course folder with its 21 screens, created once in their
// fixed order. The executable, the replay driver and the screen tests start the program here.
#include "core/records_choice.h"

#include <filesystem>
#include <memory>

class App;
class MessageBoxes;

// Opens the course database and creates the 21 screens. When the course database cannot be
// opened, the records folder cannot be made or the records server cannot be reached, shows a
// message naming the file or server and returns nullptr. The work tables go to the records
// folder that core/records_folder.h chooses from `courseDir` and `records.folder` (--records
// DIR); the learners' records to the server `records.server` when given, else to that folder.
std::unique_ptr<App> openCourse(const std::filesystem::path& courseDir, MessageBoxes& messages,
                                const RecordsChoice& records = {});

// openCourse() for the folder the program starts on, after making sure it is a course: a path
// that does not exist, is not a folder, holds no course database or lacks a file every course
// needs is told (in a box and, with line breaks, on standard error) and gives nullptr.
std::unique_ptr<App> openStartingCourse(const std::filesystem::path& courseDir,
                                        MessageBoxes& messages, const RecordsChoice& records);
