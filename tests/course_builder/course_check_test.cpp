// The course check lists what a learner would stumble on, in our fixture courses and in a
// course folder changed by hand the way old courses are.
#include "build_test_support.h"
#include "scratch_dir.h"

#include "course_check.h"
#include "course_source.h"
#include "course_writer.h"

#include "dbase/table.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace fs = std::filesystem;
using course_builder::FindingKind;

// Both folders come from build-time macros. Every course checked here is first built into a
// scratch folder and is never checked in place.
const fs::path kDemo = DEMO_SOURCE_DIR;
const fs::path kFixtures = COURSE_SOURCES_DIR;

using Found = std::vector<std::pair<FindingKind, std::string>>;

// Each finding is reduced to its kind and subject, so whole lists compare with EXPECT_EQ in the
// order checkCourse returns them. rfind with start position 0 can only match at the front, so a
// result of 0 means the message begins with the subject and ": ". For example, a subject "kb.base"
// needs a message such as "kb.base: ...".
Found found(const fs::path& course) {
    Found result;
    for (const course_builder::Finding& finding : course_builder::checkCourse(course)) {
        result.emplace_back(finding.kind, finding.subject);
        EXPECT_EQ(finding.message.rfind(finding.subject + ": ", 0), 0u) << finding.message;
    }
    return result;
}

// The source is loaded in Russian and written to a subfolder named after the source folder, so
// fixtures/one_unit becomes dir/one_unit. That path is what checkCourse reads next.
fs::path built(const fs::path& source, const ScratchDir& dir) {
    fs::path out = dir / source.filename().string();
    course_builder::writeCourse(
        course_builder::loadCourseSource(source, course_builder::Language::Russian), out);
    return out;
}

TEST(CourseCheck, DemoCourseHasNothingToReport) {
    ScratchDir dir;
    // Comparing with an empty list makes any finding fail the test, and gtest prints the findings
    // it got.
    EXPECT_EQ(found(built(kDemo, dir)), Found{});
}

// One case names a fixture source folder and the exact ordered list of kind and subject pairs its
// built course must produce.
struct FixtureCase {
    const char* fixture;
    Found expected;
};

class FixtureCheckTest : public testing::TestWithParam<FixtureCase> {};

TEST_P(FixtureCheckTest, ListsWhatTheFixtureHolds) {
    ScratchDir dir;
    EXPECT_EQ(found(built(kFixtures / GetParam().fixture, dir)), GetParam().expected);
}

// The expected lists fix the order too: in unpadded_codes "unit 1.1.10" precedes "unit 1.1.2", and
// MissingFile entries precede the others. The name generator uses the fixture name, which holds
// only letters and underscores, as gtest parameter names require.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, FixtureCheckTest,
    testing::Values(FixtureCase{"one_unit", {}},
                    FixtureCase{"plain_question",
                                {{FindingKind::AnswersAwayFromMarks,
                                  "question 1 of test1.dbf (unit 01.01.01)"}}},
                    FixtureCase{"base_false", {{FindingKind::CourseSwitchedOff, "kb.base"}}},
                    FixtureCase{"unit_without_questions",
                                {{FindingKind::MissingFile, "/An.htm"},
                                 {FindingKind::MissingFile, "/Spravochnik/Spravochnik.htm"},
                                 {FindingKind::MissingFile, "/Theory/U.00.00.00.htm"},
                                 {FindingKind::UnitWithoutQuestions, "unit 01.01.02"}}},
                    FixtureCase{"two_right_answers",
                                {{FindingKind::MissingFile, "/An.htm"},
                                 {FindingKind::MissingFile, "/Spravochnik/Spravochnik.htm"},
                                 {FindingKind::MissingFile, "/Theory/U.00.00.00.htm"},
                                 {FindingKind::QuestionWithSeveralRightAnswers,
                                  "question 2 of test1.dbf (unit 01.01.01)"}}},
                    FixtureCase{"unpadded_codes",
                                {{FindingKind::MissingFile, "/An.htm"},
                                 {FindingKind::MissingFile, "/Spravochnik/Spravochnik.htm"},
                                 {FindingKind::MissingFile, "/Theory/U.00.00.00.htm"},
                                 {FindingKind::CodeNotTwoDigits, "block 1"},
                                 {FindingKind::CodeNotTwoDigits, "module 1.1"},
                                 {FindingKind::CodeNotTwoDigits, "unit 1.1.2"},
                                 {FindingKind::UnitWithoutTheoryPage, "unit 1.1.10"},
                                 {FindingKind::UnitWithoutTheoryPage, "unit 1.1.2"}}},
                    FixtureCase{
                        "other_letter_case",
                        {{FindingKind::MissingFile, "/An.htm"},
                         {FindingKind::MissingFile, "/Spravochnik/Spravochnik.htm"},
                         {FindingKind::MissingFile, "/Theory/U.00.00.00.htm"},
                         {FindingKind::FileInOtherLetterCase, "/Theory/U.01.01.01.htm"},
                         {FindingKind::FileInOtherLetterCase, "/Example/W.01.01.01.htm"},
                         {FindingKind::FileInOtherLetterCase, "/Exercise/R.01.01.01f.htm"}}}),
    [](const testing::TestParamInfo<FixtureCase>& info) { return info.param.fixture; });

// The course is damaged by hand after it is built, and has looks for single findings only. Other
// findings may appear here too, and their order is not pinned.
TEST(CourseCheck, OldCourseChangedByHand) {
    ScratchDir dir;
    fs::path course = built(kFixtures / "unit_without_questions", dir);
    // A learner table made before unit 01.01.02 was added, a theory page gone, a question
    // without any right answer, and the language pages removed.
    auto trajectory =
        dbase::Table::create(course / "traektory.dbf",
                             {dbase::characterField("login", 50), dbase::logicalField("01x01x01")});
    // With this page gone, UnitWithoutTheoryPage is expected for unit 01.01.02 below.
    fs::remove(course / "Theory/U.01.01.02.htm");
    {
        // The table object is destroyed at the end of the block, before checkCourse reads
        // test1.dbf.
        auto bank = dbase::Table::open(course / "test1.dbf", dbase::Access::ReadWrite);
        // The finding expected below for question 1 ties this edit to the record the table stands
        // on after open.
        bank.edit();
        bank.setLogical("ot1ch", false);
        bank.post();
    }
    // Removing the whole language folder makes both help.htm and Regrab.htm missing files.
    fs::remove_all(course / "russian");
    Found result = found(course);
    auto has = [&](FindingKind kind, const std::string& subject) {
        return std::find(result.begin(), result.end(), std::pair{kind, subject}) != result.end();
    };
    EXPECT_TRUE(has(FindingKind::UnitWithoutTrajectoryColumn, "unit 01.01.02"));
    // The trajectory table created above has a column only for 01x01x01, so only the later unit is
    // reported.
    EXPECT_FALSE(has(FindingKind::UnitWithoutTrajectoryColumn, "unit 01.01.01"));
    EXPECT_TRUE(has(FindingKind::UnitWithoutTheoryPage, "unit 01.01.02"));
    EXPECT_TRUE(
        has(FindingKind::QuestionWithoutRightAnswer, "question 1 of test1.dbf (unit 01.01.01)"));
    EXPECT_TRUE(has(FindingKind::MissingFile, "/russian/help.htm"));
    EXPECT_TRUE(has(FindingKind::MissingFile, "/russian/Regrab.htm"));
}

// The demo in each language: every page its learners see says the course's language.
TEST(CourseCheck, DemoInEachLanguageHasNothingToReport) {
    // A new ScratchDir in each pass keeps one language's build from being read as another's.
    for (const auto language : course_builder::kAllLanguages) {
        ScratchDir dir;
        const fs::path out = dir / "demo";
        course_builder::writeCourse(course_builder::loadCourseSource(kDemo, language), out);
        EXPECT_EQ(found(out), Found{}) << course_builder::languageName(language);
    }
}

// The Kazakh course gets three pages written over it, and only the one marked lang="ru" counts as
// another language. lang='kk-KZ' in single quotes with a region suffix is accepted, and a page
// with no lang attribute at all is not reported.
TEST(CourseCheck, PageInAnotherLanguageIsReported) {
    ScratchDir dir;
    const fs::path course = dir / "one_unit";
    course_builder::writeCourse(
        course_builder::loadCourseSource(kFixtures / "one_unit", course_builder::Language::Kazakh),
        course);
    writeFile(course / "Theory/U.01.01.01.htm",
              "<!DOCTYPE html>\n<html lang=\"ru\"><body>Урок</body></html>");
    writeFile(course / "An.htm", "<html lang='kk-KZ'><body>Курс</body></html>");
    writeFile(course / "Spravochnik/Spravochnik.htm",
              "<html><body>English words, no lang</body></html>");
    EXPECT_EQ(found(course), (Found{{FindingKind::PageInOtherLanguage, "/Theory/U.01.01.01.htm"}}));
}

TEST(CourseCheck, UnreadableFolderThrows) {
    ScratchDir dir;
    // An empty scratch folder holds none of a course's files, and checkCourse must throw on it
    // instead of returning findings.
    EXPECT_ANY_THROW(course_builder::checkCourse(dir.path()));
}

} // namespace
