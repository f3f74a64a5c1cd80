// What sets the tests apart: the units each draws from and where a passed unit test leads.
#include "exam/exam_kinds.h"

#include "learner_fixture.h"

#include <gtest/gtest.h>

namespace {

using content::UnitCodes;
using exam::TestKind;
using exam::UnitFollowUp;

TEST(TestKinds, DrawScopes) {
    // Stored order differs from code order on purpose.
    const auto course = learner_fixture::catalogue({{"01", "02", "02", "a"},
                                                    {"01", "01", "02", "b"},
                                                    {"01", "01", "01", "c"},
                                                    {"02", "01", "01", "d"}});
    // With codes 01 and 01 the block scope is only the two units coded 01 01, in code order:
    // 010101 comes first though 010102 is stored before it.
    EXPECT_EQ(exam::drawScope(TestKind::Block, course, "01", "01"),
              (std::vector<UnitCodes>{{"01", "01", "01"}, {"01", "01", "02"}}));
    // The module scope takes every unit whose first code is 01, across both second codes, and
    // keeps stored order, so 010202 leads.
    EXPECT_EQ(exam::drawScope(TestKind::Module, course, "01", "01"),
              (std::vector<UnitCodes>{{"01", "02", "02"}, {"01", "01", "02"}, {"01", "01", "01"}}));
    // The final scope ignores the codes passed and covers all four units; the next check shows it
    // keeps stored order.
    EXPECT_EQ(exam::drawScope(TestKind::Final, course, "", "").size(), 4u);
    EXPECT_EQ(exam::drawScope(TestKind::Final, course, "", "").front(),
              (UnitCodes{"01", "02", "02"}));
    // The placement scope also covers all four units, but sorted by code, so 010101 is first and
    // 020101 last.
    EXPECT_EQ(exam::drawScope(TestKind::Placement, course, "", ""),
              (std::vector<UnitCodes>{
                  {"01", "01", "01"}, {"01", "01", "02"}, {"01", "02", "02"}, {"02", "01", "01"}}));
    // A free test has no scope even when codes are given.
    EXPECT_TRUE(exam::drawScope(TestKind::Free, course, "01", "01").empty());
}

TEST(TestKinds, UnitTestFollowUps) {
    const UnitCodes finished{"01", "02", "03"};
    struct Case {
        std::optional<UnitCodes> next;
        UnitFollowUp followUp;
        int row;
    };
    // With 01 02 03 finished: no next unit leads to the final test (row 100); a next unit with
    // another first code leads to the module test (99); another second code leads to the block
    // test (98); the same first two codes lead to the next lesson (97).
    for (const Case& c : {Case{std::nullopt, UnitFollowUp::FinalTest, 100},
                          Case{UnitCodes{"02", "02", "03"}, UnitFollowUp::ModuleTest, 99},
                          Case{UnitCodes{"01", "03", "01"}, UnitFollowUp::BlockTest, 98},
                          Case{UnitCodes{"01", "02", "04"}, UnitFollowUp::NextLesson, 97},
                          // A unit reopened before the current one: only codes are compared.
                          Case{UnitCodes{"01", "01", "01"}, UnitFollowUp::BlockTest, 98},
                          Case{UnitCodes{"01", "02", "01"}, UnitFollowUp::NextLesson, 97}}) {
        const auto followUp = exam::unitFollowUp(c.next, finished);
        EXPECT_EQ(followUp, c.followUp);
        EXPECT_EQ(exam::verdictRow(followUp), c.row);
    }
    // The group verdict rows depend on the kind and the boolean: Block with false gives 102,
    // Module with true 103, Final with false 106.
    EXPECT_EQ(exam::groupVerdictRow(TestKind::Block, false), 102);
    EXPECT_EQ(exam::groupVerdictRow(TestKind::Module, true), 103);
    EXPECT_EQ(exam::groupVerdictRow(TestKind::Final, false), 106);
}

} // namespace
