// The course check and the program asked the same things about the same course folder: does the
// lesson have a test, does the lesson screen find its theory page, does the content browser find
// the unit's page. The program's answers come from its own calls, made as a learner goes through
// the course: the lesson of the trajectory, the test's questions for that lesson, the browser's
// tree.
#include "build_test_support.h"
#include "scratch_dir.h"

#include "course_check.h"
#include "course_source.h"
#include "course_writer.h"

#include "content/content_files.h"
#include "content/course_path.h"
#include "content/folders.h"
#include "content/unit_key.h"
#include "coursedb/course_db.h"
#include "dbase/table.h"
#include "exam/question_bank.h"
#include "learner/dbase_records_store.h"
#include "learner/trajectory.h"
#include "lesson/course_tree.h"
#include "lesson/current_lesson.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

namespace fs = std::filesystem;
using course_builder::FindingKind;

const fs::path kFixtures = COURSE_SOURCES_DIR;

// The units (labelled "unit 01.02.03" as the check labels them) each side finds wanting.
struct Verdicts {
    std::set<std::string> withoutTest;
    std::set<std::string> withoutTheoryPage;
    bool operator==(const Verdicts&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Verdicts& verdicts) {
    out << "without test:";
    for (const auto& unit : verdicts.withoutTest)
        out << " " << unit;
    out << "; without theory page:";
    for (const auto& unit : verdicts.withoutTheoryPage)
        out << " " << unit;
    return out;
}

std::string label(const std::string& kodbl, const std::string& kodmod, const std::string& kodun) {
    return "unit " + kodbl + "." + kodmod + "." + kodun;
}

bool coursePageExists(const fs::path& course, const std::string& fragment) {
    return fs::exists(content::resolveCoursePath(course, fragment));
}

Verdicts checkerVerdicts(const fs::path& course) {
    Verdicts verdicts;
    for (const course_builder::Finding& finding : course_builder::checkCourse(course)) {
        if (finding.kind == FindingKind::UnitWithoutQuestions)
            verdicts.withoutTest.insert(finding.subject);
        if (finding.kind == FindingKind::UnitWithoutTheoryPage)
            verdicts.withoutTheoryPage.insert(finding.subject);
    }
    return verdicts;
}

// A learner registered in `course` studies every lesson in turn; the browser's tree is walked.
Verdicts playerVerdicts(const fs::path& course) {
    const coursedb::CourseDb db(course / "unit.mdb");
    learner::createTrajectoryTable(course, db, 1251);
    learner::LearnerRecord::add(course, "ann");
    const exam::QuestionBank bank(course);
    Verdicts verdicts;
    learner::DbaseRecordsStore records(course);
    for (;;) {
        const lesson::LessonActivation activation =
            lesson::activateLesson(content::CourseDir(course), records, db, "ann");
        if (activation.result != lesson::LessonActivation::Result::Lesson)
            break;
        const lesson::CurrentLesson& lesson = activation.lesson;
        const std::string unit = label(lesson.lesb, lesson.lesm, lesson.lesu);
        if (bank.unitQuestions({lesson.lesb, lesson.lesm, lesson.lesu}).empty())
            verdicts.withoutTest.insert(unit);
        if (!fs::exists(lesson.theoryPage))
            verdicts.withoutTheoryPage.insert(unit);
        auto record = learner::LearnerRecord::require(course, "ann");
        record.setUnitFlag(content::unitKey({lesson.lesb, lesson.lesm, lesson.lesu}), false);
        record.post();
    }
    for (const coursedb::Unit& unit : db.allUnitsSorted()) {
        const auto suffix = lesson::browserSuffix(unit);
        if (!suffix || !coursePageExists(course, content::theoryPage(*suffix)))
            verdicts.withoutTheoryPage.insert(label(unit.kodbl, unit.kodmod, unit.kodun));
    }
    return verdicts;
}

void setBankCode(const fs::path& course, long recNo, const char* field, const char* code) {
    auto bank = dbase::Table::open(course / "test1.dbf", dbase::Access::ReadWrite);
    bank.first();
    bank.moveBy(recNo - 1);
    bank.edit();
    bank.setText(field, code);
    bank.post();
}

struct AgreementCase {
    const char* name;
    const char* fixture;
    std::function<void(const fs::path&)> change; // what an author or an old course did
    Verdicts expected;
};

class CheckerAgreesWithPlayer : public testing::TestWithParam<AgreementCase> {};

TEST_P(CheckerAgreesWithPlayer, OnTestsAndTheoryPages) {
    ScratchDir dir;
    const fs::path course = dir / "course";
    course_builder::writeCourse(course_builder::loadCourseSource(kFixtures / GetParam().fixture,
                                                                 course_builder::Language::Russian),
                                course);
    if (GetParam().change)
        GetParam().change(course);
    const Verdicts checker = checkerVerdicts(course);
    EXPECT_EQ(checker, GetParam().expected);
    EXPECT_EQ(playerVerdicts(course), checker);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckerAgreesWithPlayer,
    testing::Values(
        AgreementCase{"WellMade", "one_unit", {}, {}},
        AgreementCase{
            "LessonWithoutQuestions", "unit_without_questions", {}, {{"unit 01.01.02"}, {}}},
        AgreementCase{"TheoryPageRemoved",
                      "unit_without_questions",
                      [](const fs::path& course) { fs::remove(course / "Theory/U.01.01.01.htm"); },
                      {{"unit 01.01.02"}, {"unit 01.01.01"}}},
        // The bank names the unit "1" where the catalogue says "01": the lesson finds no question.
        AgreementCase{"BankCodeWithoutZero",
                      "unit_without_questions",
                      [](const fs::path& course) { setBankCode(course, 1, "kodun", "1"); },
                      {{"unit 01.01.01", "unit 01.01.02"}, {}}},
        // Pages named after the codes as written: the content browser looks for two digits.
        AgreementCase{
            "CodesWithoutZeros", "unpadded_codes", {}, {{}, {"unit 1.1.10", "unit 1.1.2"}}},
        AgreementCase{"CodesWithoutZerosAndBrowserPages",
                      "unpadded_codes",
                      [](const fs::path& course) {
                          fs::copy_file(course / "Theory/U.1.1.2.htm",
                                        course / "Theory/U.01.01.02.htm");
                      },
                      {{}, {"unit 1.1.10"}}}),
    [](const testing::TestParamInfo<AgreementCase>& info) { return info.param.name; });

} // namespace
