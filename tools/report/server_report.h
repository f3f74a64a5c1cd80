#pragma once
// The gradebook read from a school's records server (learner/postgres_school.h) instead of the
// dBASE tables: the same report of one course, a learner's history, and the gradebook of every
// course on the server. Only reads; the records are named by the server and database.
//
// The server keeps a course's title and unit keys, not the names of its units nor its language:
// those come from a course folder whose course is the server's (the same title and catalogue).
// A course without one is reported with its units by their codes, in `language`.
//
// Errors: DataError naming the server when the course of a folder is not on it, and as
// learner::PostgresSchool throws.
#include "progress_report.h"

#include "content/language.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace learner {
class PostgresSchool;
}

namespace report {

// The report of `course` from the server.
ProgressReport readServerReport(learner::PostgresSchool& school, const coursedb::CourseDb& course);

// The history of the learner of `course` registered as `login` on the server; nullopt when the
// course has no such learner.
std::optional<LearnerHistory> readServerHistory(learner::PostgresSchool& school,
                                                const coursedb::CourseDb& course,
                                                const std::string& login);

struct SchoolReport {
    std::string records;                 // the server and database
    std::vector<ProgressReport> courses; // every course on the server, by title
    // Given course folders whose course the server does not hold.
    std::vector<std::filesystem::path> foldersNotOnServer;
};

// Every course on the server; unit names and the course language from those of `courseDirs`
// whose course it is, `language` for the rest.
SchoolReport readSchoolReport(learner::PostgresSchool& school,
                              const std::vector<std::filesystem::path>& courseDirs,
                              content::Language language);

} // namespace report
