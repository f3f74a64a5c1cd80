#pragma once
// The large course every benchmark runs on, made with the course builder's library:
// by default 1,000 units (10 blocks x 10 modules x 10 units), 10 questions of about 8 KB per
// unit (10,000), a theory page per unit, and 10,000 learners in user.dbf and traektory.dbf.
//
// The content is generated, deterministic (the same size gives the same bytes), and varied
// enough to exercise the readers: Cyrillic and Latin text, bold and italic runs in the RTF
// questions, learners at every point of their trajectories.
#include "course.h"

#include <filesystem>

namespace large_course {

struct Size {
    int blocks = 10;
    int modulesPerBlock = 10;
    int unitsPerModule = 10;
    int questionsPerUnit = 10;
    int questionBytes = 8 * 1024; // approximate size of each RTF question
    int learners = 10000;
};

// The course in memory, with the builder's standard texts and pages.
course_builder::Course makeCourse(const Size& size);

// Appends `learners` learners to the course folder's user.dbf and creates its traektory.dbf
// (login and one logical column per unit, in catalogue order) with one record per learner;
// learner n has studied the first n mod (units + 1) units. Throws DataError.
void writeLearners(const course_builder::Course& course, int learners,
                   const std::filesystem::path& courseDir);

// makeCourse, writeCourse (the folder must be new, empty or built before; its learners are
// dropped) and writeLearners.
void buildLargeCourse(const Size& size, const std::filesystem::path& courseDir);

} // namespace large_course
