#pragma once
// The lesson screen's activation without widgets: the learner's current lesson (the first unit
// still to study in the trajectory table), the names of its block, module and unit, its theory
// page, and which lesson buttons the files of the course folder enable.
//
// Never another learner's lesson: a learner without a trajectory record gets NoTrajectoryRecord,
// never the lesson of the record the cursor happens to stand on.
//
// Errors: DataError when the trajectory table, the video catalogue `video.dbf` (opened at every
// activation, its contents not read) or the course database tables cannot be read.
#include "content/folders.h"
#include "learner/records_store.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace coursedb {
class CourseDb;
}

namespace lesson {

struct LessonButtons {
    bool tests = false;
    bool examples = false;
    bool reference = false;
    bool exercises = false;
    bool questions = false;
    bool dictionary = false;
    bool operator==(const LessonButtons&) const = default;
};

struct CurrentLesson {
    std::string lesb; // codes of the current lesson, as the unit key gives them
    std::string lesm;
    std::string lesu;
    std::string tekreg; // lesson suffix "." + lesb + "." + lesm + "." + lesu
    // Header names. A code the catalogue does not know gives the name of the table's first
    // record, as a failed locate leaves the cursor there.
    std::string namebl;
    std::string namemod;
    std::string nameun;
    std::filesystem::path theoryPage;
    LessonButtons buttons;
};

// How far the learner is: lessons taken off the trajectory of all its lessons.
struct LessonsStudied {
    int studied = 0;
    int total = 0;
};

struct LessonActivation {
    enum class Result {
        Lesson,             // `lesson` holds the first unit still to study
        Finished,           // no unit is left: the end of training
        NoTrajectoryRecord, // the learner has no record in the trajectory table
    };
    Result result = Result::Finished;
    CurrentLesson lesson;                   // Result::Lesson only
    std::optional<LessonsStudied> progress; // whenever the learner has a record
};

// Finds the learner's current lesson in the trajectory `records` keeps; the course's pages and
// files are looked up in `courseDir`.
LessonActivation activateLesson(const content::CourseDir& courseDir, learner::RecordsStore& records,
                                const coursedb::CourseDb& course, std::string_view login);

} // namespace lesson
