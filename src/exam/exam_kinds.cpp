/*
 * Maps each TestKind to its settings as plain data: the answer sheet layout, the navigation rules,
 * the units to draw from the course, and verdict rows. unitFollowUp compares the next unit's codes
 * with the finished lesson's to decide which group test falls due, and verdictRow and
 * groupVerdictRow turn outcomes into text row numbers.
 */
#include "exam/exam_kinds.h"

#include "coursedb/course_db.h"

namespace exam {

Layout layoutOf(TestKind kind) {
    // Only the unit and free tests use the short layout, which has no nomer and no right-answer
    // flags.
    return kind == TestKind::Unit || kind == TestKind::Free ? Layout::Short : Layout::Long;
}

NavigationRules navigationRulesOf(TestKind kind) {
    switch (kind) {
    case TestKind::Placement:
        return {true, true};
    case TestKind::Free:
        return {true, false};
    default:
        return {false, true};
    }
}

std::vector<content::UnitCodes> drawScope(TestKind kind, const coursedb::CourseDb& course,
                                          const std::string& lesb, const std::string& lesm) {
    std::vector<coursedb::Unit> units;
    switch (kind) {
    case TestKind::Block:
        units = course.units(lesb, lesm);
        break;
    case TestKind::Module:
        units = course.unitsOfBlock(lesb);
        break;
    case TestKind::Final:
        units = course.allUnits();
        break;
    case TestKind::Placement:
        units = course.allUnitsSorted();
        break;
    case TestKind::Unit:
    case TestKind::Free:
        break;
    }
    std::vector<content::UnitCodes> scope;
    // The block test takes both lesson codes and the module test takes lesb; for example, a block
    // test on lesb 01, lesm 02 over a unit with kodun 03 gives 01/02/03. The final and placement
    // tests keep each unit's own codes.
    for (const auto& unit : units) {
        // The group tests give the draw the lesson's codes for the levels they filter on.
        scope.push_back({kind == TestKind::Block || kind == TestKind::Module ? lesb : unit.kodbl,
                         kind == TestKind::Block ? lesm : unit.kodmod, unit.kodun});
    }
    return scope;
}

UnitFollowUp unitFollowUp(const std::optional<content::UnitCodes>& nextUnit,
                          const content::UnitCodes& finished) {
    // With no unit left the final test is due. A change of kodbl is checked before kodmod, so
    // entering a new block gives ModuleTest even when the module changes too.
    if (!nextUnit) {
        return UnitFollowUp::FinalTest;
    }
    if (nextUnit->kodbl != finished.kodbl) {
        return UnitFollowUp::ModuleTest;
    }
    if (nextUnit->kodmod != finished.kodmod) {
        return UnitFollowUp::BlockTest;
    }
    return UnitFollowUp::NextLesson;
}

int verdictRow(UnitFollowUp followUp) {
    switch (followUp) {
    case UnitFollowUp::FinalTest:
        return 100;
    case UnitFollowUp::ModuleTest:
        return 99;
    case UnitFollowUp::BlockTest:
        return 98;
    case UnitFollowUp::NextLesson:
        return 97;
    }
    // Reached only for a value outside the enum, which falls back to the next-lesson row.
    return 97;
}

int unitFailedRow() {
    return 96;
}

int groupVerdictRow(TestKind kind, bool passed) {
    // Block maps to 101, Module to 103, and any other kind to 105; a failure adds 1, so a failed
    // module test gives 104.
    const int passRow = kind == TestKind::Block ? 101 : kind == TestKind::Module ? 103 : 105;
    return passed ? passRow : passRow + 1;
}

std::string lessonWithoutTestMessage(content::Language language) {
    return std::string(content::inLanguage(
        language, {"Для этого урока нет вопросов теста. Урок считается изученным.",
                   "Бұл сабаққа тест сұрақтары жоқ. Сабақ оқылған болып саналады.",
                   "This lesson has no test questions. The lesson counts as studied."}));
}

std::string testWithoutQuestionsMessage(content::Language language) {
    return std::string(
        content::inLanguage(language, {"В этом тесте нет ни одного вопроса. Ничего не записано.",
                                       "Бұл тестте бірде-бір сұрақ жоқ. Ештеңе жазылған жоқ.",
                                       "This test has no questions. Nothing was recorded."}));
}

} // namespace exam
