#pragma once
// The six tests of the course and what sets them apart, widget-free: the answer sheet layout,
// the navigation rules, the units each draws from, the verdict texts, and where a passed unit
// test sends the learner. The screens (Ttestunit ... Tregim) carry these out.
#include "content/codes.h"
#include "content/language.h"
#include "exam/answer_sheet.h"
#include "exam/exam_run.h"

#include <optional>
#include <string>
#include <vector>

class InterfaceTexts;
namespace coursedb {
class CourseDb;
}

namespace exam {

enum class TestKind { Unit, Block, Module, Final, Placement, Free };

Layout layoutOf(TestKind kind);
NavigationRules navigationRulesOf(TestKind kind);

// The units a drawing test asks about, one question each, in this order:
//  Block: the units of (lesb, lesm) by `kodun`, codes lesb + lesm + kodun;
//  Module: the units of block lesb as stored, codes lesb + kodmod + kodun;
//  Final: every unit as stored; Placement: every unit by kodbl, kodmod, kodun.
// Unit and Free draw nothing (empty list).
std::vector<content::UnitCodes> drawScope(TestKind kind, const coursedb::CourseDb& course,
                                          const std::string& lesb, const std::string& lesm);

// Where a passed unit test sends the learner, with its verdict's text row (97 to 100).
enum class UnitFollowUp { NextLesson, BlockTest, ModuleTest, FinalTest };
// Compares the next unit still to study with the finished lesson's codes (as text).
UnitFollowUp unitFollowUp(const std::optional<content::UnitCodes>& nextUnit,
                          const content::UnitCodes& finished);
int verdictRow(UnitFollowUp followUp);

// Verdict rows of the other outcomes: unit failed 96, block 101/102, module 103/104,
// final 105/106.
int unitFailedRow();
int groupVerdictRow(TestKind kind, bool passed); // Block, Module, Final

// The test's messages for the cases the course leaves open, in the interface language.
// A lesson without questions: it has no test and counts as studied.
std::string lessonWithoutTestMessage(content::Language language);
// A test whose units hold no question at all: nothing is asked and nothing written.
std::string testWithoutQuestionsMessage(content::Language language);

} // namespace exam
