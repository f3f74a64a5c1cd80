/*
 * Works out the lesson screen's state for one learner. It opens the video catalogue, locates the
 * trajectory record for reading, and counts progress from the unit flags. When a unit remains, it
 * fills CurrentLesson from the first one: its codes and suffix, the names from the catalogue
 * (falling back to each table's first record), the theory page path, and which buttons are on,
 * judged by the course files that exist.
 */
#include "lesson/current_lesson.h"

#include "content/content_files.h"
#include "content/course_path.h"
#include "content/lesson_suffix.h"
#include "coursedb/course_db.h"
#include "dbase/table.h"

namespace lesson {

namespace {

// `field` of the first stored record of `table`: what a locate that found nothing shows.
std::string firstRecordText(const coursedb::CourseDb& course, std::string_view table,
                            std::string_view field) {
    // A missing field throws DataError naming the database and table. An empty table, or a null
    // value in the first row, gives an empty string.
    const auto& rows = course.table(table);
    const auto column = rows.findColumn(field);
    if (!column) {
        throw DataError(course.path().string() + ": table \"" + std::string(table) +
                        "\" has no field \"" + std::string(field) + "\"");
    }
    return rows.rows.empty() ? std::string() : rows.rows.front()[*column].value_or(std::string());
}

bool courseFileExists(const std::filesystem::path& courseDir, std::string_view fragment) {
    return std::filesystem::exists(content::resolveCoursePath(courseDir, fragment));
}

} // namespace

LessonActivation activateLesson(const content::CourseDir& courseDir, learner::RecordsStore& records,
                                const coursedb::CourseDb& course, std::string_view login) {
    const std::filesystem::path& courseFolder = courseDir.path();
    // The returned table is discarded, so this call only requires the video catalogue to open.
    dbase::Table::open(content::resolveCoursePath(courseFolder, content::videoCatalogue));
    const auto record = records.locate(login, learner::RecordAccess::Read);
    // Without a record there is no progress either; only the result is set.
    if (!record)
        return {LessonActivation::Result::NoTrajectoryRecord, {}};
    const auto toStudy = record->listUnitsToStudy();
    // Example: 10 unit keys with 7 still to study give progress {3, 10}; with none left to study,
    // the result is Finished with {10, 10}.
    const int total = static_cast<int>(record->unitKeys().size());
    const LessonsStudied progress{total - static_cast<int>(toStudy.size()), total};
    if (toStudy.empty())
        return {LessonActivation::Result::Finished, {}, progress};
    // The first unit to study in catalogue order is the current lesson. The full list is already
    // needed for the count.
    const auto next = toStudy.begin();

    CurrentLesson lesson;
    const auto& codes = next->codes;
    lesson.lesb = codes.kodbl;
    lesson.lesm = codes.kodmod;
    lesson.lesu = codes.kodun;
    // tekreg is built from the codes as the unit key stores them, and every page path below is
    // derived from it.
    lesson.tekreg = content::lessonSuffix(codes);

    const auto block = course.block(codes.kodbl);
    // An unknown code takes the first record's name instead of failing, and the same holds for the
    // module and unit names below.
    lesson.namebl = block ? block->namebl : firstRecordText(course, "blok", "namebl");
    const auto module = course.module(codes.kodbl, codes.kodmod);
    lesson.namemod = module ? module->namemod : firstRecordText(course, "modul", "namemod");
    const auto unit = course.unit(codes.kodbl, codes.kodmod, codes.kodun);
    lesson.nameun = unit ? unit->nameun : firstRecordText(course, "unit", "nameun");

    lesson.theoryPage =
        content::resolveCoursePath(courseFolder, content::theoryPage(lesson.tekreg));
    // Tests and reference are always on. The other buttons depend on whether the course files
    // exist.
    lesson.buttons.tests = true;
    lesson.buttons.reference = true;
    // The dictionary button depends on one course-wide marker file, not on the current lesson.
    lesson.buttons.dictionary = courseFileExists(courseFolder, content::dictionaryMarker);
    lesson.buttons.examples = courseFileExists(courseFolder, content::examplesPage(lesson.tekreg));
    lesson.buttons.exercises =
        courseFileExists(courseFolder, content::exercisesPage(lesson.tekreg));
    lesson.buttons.questions =
        courseFileExists(courseFolder, content::questionsPage(lesson.tekreg));
    return {LessonActivation::Result::Lesson, std::move(lesson), progress};
}

} // namespace lesson
