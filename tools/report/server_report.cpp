#include "server_report.h"

#include "learner_records.h"

#include "common/data_error.h"
#include "content/content_files.h"
#include "content/course_path.h"
#include "content/unit_key.h"
#include "learner/postgres_records_store.h"
#include "learner/postgres_school.h"
#include "learner/trajectory.h"

#include <map>
#include <unordered_map>
#include <utility>

namespace report {

namespace {

// A unit known by its key alone.
CourseUnit unitOfKey(const std::string& key) {
    return {key, content::splitUnitKey(key), {}};
}

// The row of a learner's `flags` (learner::SchoolLearner), flag i being unitKeys[i], which is
// the catalogue's unit unitOfFlag[i] (-1: none).
TrajectoryRow trajectoryRow(const std::string& flags, const std::vector<std::string>& unitKeys,
                            const std::vector<long>& unitOfFlag,
                            const std::vector<CourseUnit>& catalogue) {
    TrajectoryRow row;
    row.units.assign(catalogue.size(), UnitState::NoColumn);
    for (std::size_t i = 0; i < flags.size() && i < unitOfFlag.size(); ++i) {
        if (flags[i] == ' ')
            continue;
        const bool toStudy = flags[i] == 't';
        const long unit = unitOfFlag[i];
        // The first unit to study in catalogue order: the lesson the program opens.
        if (toStudy && !row.currentLesson) {
            row.currentLesson =
                unit < 0 ? unitOfKey(unitKeys[i]) : catalogue[static_cast<std::size_t>(unit)];
        }
        if (unit < 0)
            continue;
        row.units[static_cast<std::size_t>(unit)] =
            toStudy ? UnitState::ToStudy : UnitState::Studied;
        ++(toStudy ? row.toStudy : row.studied);
    }
    return row;
}

// A course's records from the server, as the report reads the dBASE tables: the register in
// registration order, each learner's flags against `catalogue` (the flags in the order of the
// server's `unitKeys`), each login's journal.
LearnerRecords learnerRecordsOf(learner::CourseRecords course,
                                const std::vector<std::string>& unitKeys,
                                const std::vector<CourseUnit>& catalogue) {
    std::unordered_map<std::string, std::size_t> catalogueIndex;
    for (std::size_t i = 0; i < catalogue.size(); ++i)
        catalogueIndex.emplace(catalogue[i].key, i);
    // Per flag: its catalogue unit, -1 when the catalogue lacks it.
    std::vector<long> unitOfFlag;
    unitOfFlag.reserve(unitKeys.size());
    for (const auto& key : unitKeys) {
        const auto unit = catalogueIndex.find(key);
        unitOfFlag.push_back(unit == catalogueIndex.end() ? -1 : static_cast<long>(unit->second));
    }
    LearnerRecords records;
    records.learners.reserve(course.learners.size());
    for (auto& learner : course.learners) {
        if (learner.flags) {
            records.trajectories.emplace(
                learner.login, trajectoryRow(*learner.flags, unitKeys, unitOfFlag, catalogue));
        }
        records.learners.push_back({std::move(learner.fio), std::move(learner.login)});
    }
    for (auto& entry : course.journal) {
        auto& journal = records.journals[entry.login];
        journal.push_back(std::move(entry));
    }
    return records;
}

// The course of `course` on the server.
learner::ServerCourse serverCourse(learner::PostgresSchool& school,
                                   const coursedb::CourseDb& course) {
    auto found = school.course(learner::courseIdentity(course));
    if (!found) {
        throw DataError(school.place() + ": holds no records of the course \"" +
                        course.courseRecord().zagolovok +
                        "\" with this catalogue; coursebook enters a course there when it first "
                        "opens it with this server");
    }
    return std::move(*found);
}

// The first line of a title the server keeps: the course record's title.
std::string titleLine(const std::string& title) {
    return title.substr(0, title.find('\n'));
}

// A report of the course of `course` without learners: its title, language and catalogue.
ProgressReport courseReport(const coursedb::CourseDb& course) {
    ProgressReport report;
    report.courseTitle = course.courseRecord().zagolovok;
    report.courseLanguage = content::languageOfKazFlag(course.courseRecord().kaz);
    report.units = catalogueUnits(course);
    return report;
}

} // namespace

ProgressReport readServerReport(learner::PostgresSchool& school, const coursedb::CourseDb& course) {
    const auto onServer = serverCourse(school, course);
    ProgressReport report = courseReport(course);
    report.records = school.place();
    addLearners(report,
                learnerRecordsOf(school.records(onServer.id), onServer.unitKeys, report.units));
    return report;
}

std::optional<LearnerHistory> readServerHistory(learner::PostgresSchool& school,
                                                const coursedb::CourseDb& course,
                                                const std::string& login) {
    const auto onServer = serverCourse(school, course);
    LearnerHistory history;
    history.courseTitle = course.courseRecord().zagolovok;
    history.courseLanguage = content::languageOfKazFlag(course.courseRecord().kaz);
    history.records = school.place();
    // His records alone: the whole course's would be read for one learner.
    auto records = school.records(onServer.id, learner::storedForm(login));
    return historyOf(std::move(history), learnerRecordsOf(std::move(records), {}, {}), login);
}

SchoolReport readSchoolReport(learner::PostgresSchool& school,
                              const std::vector<std::filesystem::path>& courseDirs,
                              content::Language language) {
    // The given folders' courses by what identifies them on the server: title and unit keys.
    using Identity = std::pair<std::string, std::vector<std::string>>;
    std::map<Identity, std::pair<std::filesystem::path, ProgressReport>> folders;
    for (const auto& dir : courseDirs) {
        const coursedb::CourseDb course(content::resolveCoursePath(dir, content::courseDatabase));
        auto identity = learner::courseIdentity(course);
        folders.try_emplace({std::move(identity.title), std::move(identity.unitKeys)}, dir,
                            courseReport(course));
    }
    SchoolReport gradebook;
    gradebook.records = school.place();
    for (auto& course : school.courses()) {
        const auto folder = folders.find({course.title, course.unitKeys});
        ProgressReport report;
        if (folder != folders.end()) {
            report = std::move(folder->second.second);
            folders.erase(folder);
        } else {
            report.courseTitle = titleLine(course.title);
            report.courseLanguage = language;
            for (const auto& key : course.unitKeys)
                report.units.push_back(unitOfKey(key));
        }
        report.records = gradebook.records;
        addLearners(report,
                    learnerRecordsOf(school.records(course.id), course.unitKeys, report.units));
        gradebook.courses.push_back(std::move(report));
    }
    for (const auto& [identity, folder] : folders)
        gradebook.foldersNotOnServer.push_back(folder.first);
    return gradebook;
}

} // namespace report
