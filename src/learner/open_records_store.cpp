/*
 * Opens the dBASE tables of the records folder when the choice names no server, else a PostgreSQL
 * store for this course.
 */
#include "learner/open_records_store.h"

#include "coursedb/course_db.h"
#include "learner/dbase_records_store.h"
#include "learner/postgres_records_store.h"

namespace learner {

std::unique_ptr<RecordsStore> openRecordsStore(const RecordsChoice& choice,
                                               const std::filesystem::path& recordsDir,
                                               const coursedb::CourseDb& course) {
    if (!choice.server)
        return std::make_unique<DbaseRecordsStore>(recordsDir);
    // courseIdentity throws DataError on a damaged catalogue; the course record's kaz flag sets
    // the language of server messages.
    return std::make_unique<PostgresRecordsStore>(
        *choice.server, courseIdentity(course),
        content::languageOfKazFlag(course.courseRecord().kaz));
}

} // namespace learner
