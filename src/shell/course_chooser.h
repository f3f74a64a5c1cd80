#pragma once
// The folder chooser shown when coursebook starts with no course folder given and none found
// beside it or installed; the courses opened before are offered first (the most recent is
// where the chooser opens). They are kept in the user's settings as the path's bytes.
#include "content/language.h"

#include <filesystem>
#include <optional>
#include <vector>

// Asks for a course folder, with a title in `language`; nullopt when the learner cancels.
std::optional<std::filesystem::path> chooseCourseFolder(content::Language language);

// Puts `courseDir` first in the list of recent courses (at most ten are kept).
void rememberCourseFolder(const std::filesystem::path& courseDir);

// The recent courses, most recent first.
std::vector<std::filesystem::path> recentCourseFolders();
