#pragma once
// A classroom's records as a whole, for moving them between stores (coursebook-records): the
// register in its order, the trajectories in theirs, and every journal entry in the order
// written. Read from and written to the dBASE tables of a records folder here; the server store
// imports and exports it (learner/postgres_records_store.h).
#include "learner/journal.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace coursedb {
class CourseDb;
}

namespace learner {

struct ClassroomLearner {
    std::string login;
    std::string fio;
    bool operator==(const ClassroomLearner&) const = default;
};

struct ClassroomTrajectory {
    std::string login;
    std::vector<std::pair<std::string, bool>> flags; // unit key, to study; in column order
    bool operator==(const ClassroomTrajectory&) const = default;
};

struct Classroom {
    std::vector<ClassroomLearner> learners;
    std::vector<ClassroomTrajectory> trajectories;
    std::vector<JournalEntry> journal;
    bool operator==(const Classroom&) const = default;
};

// The records of `recordsDir`: user.dbf (required), traektory.dbf and journal.dbf when they
// exist. Throws DataError naming a table that cannot be read.
Classroom readClassroom(const std::filesystem::path& recordsDir);

// Writes `classroom` into `recordsDir`, which must hold no learner table yet: user.dbf (login 50,
// fio 100) and, when there are trajectories or entries, traektory.dbf with the columns of
// `course` and journal.dbf, all in RK1048 with their .cpg, as the program makes them. A
// trajectory flag of a unit the course lacks throws MissingUnitColumn; a unit the classroom has
// no flag for is not to study. Throws DataError when a table exists already or a text does not
// fit.
void writeClassroom(const std::filesystem::path& recordsDir, const coursedb::CourseDb& course,
                    const Classroom& classroom);

} // namespace learner
