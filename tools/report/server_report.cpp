#include "server_report.h"

#include "learner_records.h"

#include "common/data_error.h"
#include "content/content_files.h"
#include "content/course_path.h"
#include "content/unit_key.h"
#include "learner/postgres_records_store.h"
#include "learner/postgres_school.h"

#include <map>
#include <unordered_map>
#include <utility>

namespace report {

namespace {

// A unit known by its key alone.
CourseUnit unitOfKey(const std::string& key) {
    return {key, content::splitUnitKey(key), {}};
}

// A course's records from the server, as the report reads the dBASE tables: the register in
// registration order, a login's first trajectory against `catalogue`, each login's journal.
LearnerRecords learnerRecordsOf(learner::Classroom classroom,
                                const std::vector<CourseUnit>& catalogue) {
    LearnerRecords records;
    records.learners.reserve(classroom.learners.size());
    for (auto& learner : classroom.learners)
        records.learners.push_back({std::move(learner.fio), std::move(learner.login)});
    std::unordered_map<std::string, std::size_t> unitIndex;
    for (std::size_t i = 0; i < catalogue.size(); ++i)
        unitIndex.emplace(catalogue[i].key, i);
    for (const auto& trajectory : classroom.trajectories) {
        if (records.trajectories.contains(trajectory.login))
            continue;
        TrajectoryRow row;
        row.units.assign(catalogue.size(), UnitState::NoColumn);
        // Flags in catalogue order: the first to study is the lesson the program opens.
        for (const auto& [key, toStudy] : trajectory.flags) {
            const auto unit = unitIndex.find(key);
            if (toStudy && !row.currentLesson)
                row.currentLesson =
                    unit == unitIndex.end() ? unitOfKey(key) : catalogue[unit->second];
            if (unit == unitIndex.end())
                continue;
            row.units[unit->second] = toStudy ? UnitState::ToStudy : UnitState::Studied;
            ++(toStudy ? row.toStudy : row.studied);
        }
        records.trajectories.emplace(trajectory.login, std::move(row));
    }
    for (auto& entry : classroom.journal) {
        auto& journal = records.journals[entry.login];
        journal.push_back(std::move(entry));
    }
    return records;
}

// The id of `course` on the server.
std::string serverCourseId(learner::PostgresSchool& school, const coursedb::CourseDb& course) {
    const auto found = school.course(learner::courseIdentity(course));
    if (!found) {
        throw DataError(school.place() + ": holds no records of the course \"" +
                        course.courseRecord().zagolovok +
                        "\" with this catalogue; coursebook enters a course there when it first "
                        "opens it with this server");
    }
    return found->id;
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
    const std::string id = serverCourseId(school, course);
    ProgressReport report = courseReport(course);
    report.records = school.place();
    addLearners(report, learnerRecordsOf(school.classroom(id), report.units));
    return report;
}

std::optional<LearnerHistory> readServerHistory(learner::PostgresSchool& school,
                                                const coursedb::CourseDb& course,
                                                const std::string& login) {
    const std::string id = serverCourseId(school, course);
    LearnerHistory history;
    history.courseTitle = course.courseRecord().zagolovok;
    history.courseLanguage = content::languageOfKazFlag(course.courseRecord().kaz);
    history.records = school.place();
    return historyOf(std::move(history), learnerRecordsOf(school.classroom(id), {}), login);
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
        addLearners(report, learnerRecordsOf(school.classroom(course.id), report.units));
        gradebook.courses.push_back(std::move(report));
    }
    for (const auto& [identity, folder] : folders)
        gradebook.foldersNotOnServer.push_back(folder.first);
    return gradebook;
}

} // namespace report
