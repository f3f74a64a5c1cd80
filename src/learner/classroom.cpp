/*
 * Reads a classroom's learner tables out of a records folder into one Classroom value, and writes
 * such a value into a folder that holds none. Reading takes the register, then every trajectory
 * row with its unit flags when the trajectory table exists, then the whole journal. Writing
 * creates the trajectory table and its rows first, appends the journal, and creates the register
 * last.
 */
#include "learner/classroom.h"

#include "content/content_files.h"
#include "content/folder_bounds.h"
#include "coursedb/course_db.h"
#include "dbase/table.h"
#include "learner/register_checks.h"
#include "learner/trajectory.h"

#include <algorithm>

namespace learner {

namespace {

// A flag field counts as set only when its text is exactly this; any other text reads as false.
constexpr std::string_view kTrue = "True";

} // namespace

Classroom readClassroom(const std::filesystem::path& recordsDir) {
    Classroom classroom;
    auto learners = dbase::Table::open(content::recordsFile(recordsDir, content::learnerRegister));
    for (learners.first(); !learners.isEmpty() && !learners.eof(); learners.next())
        classroom.learners.push_back({learners.text("login"), learners.text("fio")});

    const auto trajectoryFile = trajectoryPath(recordsDir);
    // A folder without a trajectory table yields learners with no trajectories.
    if (std::filesystem::exists(trajectoryFile)) {
        auto table = dbase::Table::open(trajectoryFile);
        const int loginField = table.fieldIndex(kLoginField);
        if (loginField < 0)
            throw DataError(trajectoryFile.string() + ": the trajectory table has no field login");
        for (table.first(); !table.isEmpty() && !table.eof(); table.next()) {
            ClassroomTrajectory trajectory{table.text(loginField), {}};
            // Every field other than login becomes a (name, flag) pair, in field order.
            for (int field = 0; field < table.fieldCount(); ++field) {
                if (field != loginField)
                    trajectory.flags.emplace_back(table.fields()[field].name,
                                                  table.text(field) == kTrue);
            }
            classroom.trajectories.push_back(std::move(trajectory));
        }
    }
    classroom.journal = readWholeJournal(recordsDir);
    return classroom;
}

void writeClassroom(const std::filesystem::path& recordsDir, const coursedb::CourseDb& course,
                    const Classroom& classroom) {
    const auto registerFile = content::recordsFile(recordsDir, content::learnerRegister);
    // Either table already present refuses the whole write, so nothing existing is overwritten.
    if (std::filesystem::exists(registerFile) ||
        std::filesystem::exists(trajectoryPath(recordsDir)))
        throw DataError(recordsDir.string() + ": holds learner tables already");
    // The trajectories and the journal first, the register last: a register is what makes the
    // folder a classroom's.
    if (!classroom.trajectories.empty() || !classroom.journal.empty())
        createTrajectoryTable(recordsDir, course, dbase::kRecordsCodePage);
    for (const auto& trajectory : classroom.trajectories) {
        auto record = LearnerRecord::add(recordsDir, trajectory.login);
        std::vector<std::string> studied;
        // A unit counts as studied when its flag is false or absent from the trajectory; a true
        // flag means still to study.
        for (const auto& key : record.unitKeys()) {
            const auto flag = std::find_if(trajectory.flags.begin(), trajectory.flags.end(),
                                           [&](const auto& flag) { return flag.first == key; });
            if (flag == trajectory.flags.end() || !flag->second)
                studied.push_back(key);
        }
        // Every flag must name a column of the new record. The check runs after the record is
        // added and before its flags are set.
        for (const auto& [key, toStudy] : trajectory.flags) {
            if (!record.hasUnitColumn(key))
                throw MissingUnitColumn(record.path(), key);
        }
        // The studied units are written with false; every other unit keeps the value the new
        // record starts with.
        record.setUnitFlags(studied, false);
        record.post();
    }
    for (const auto& entry : classroom.journal)
        appendJournal(recordsDir, entry);

    auto learners =
        dbase::Table::create(registerFile,
                             {dbase::characterField(std::string(kLoginField), kLoginWidth),
                              dbase::characterField("fio", kNameWidth)},
                             dbase::kRecordsCodePage);
    // Each learner becomes one register row, in the given order.
    for (const auto& learner : classroom.learners) {
        learners.append();
        learners.setText(kLoginField, learner.login);
        learners.setText("fio", learner.fio);
        learners.post();
    }
}

} // namespace learner
