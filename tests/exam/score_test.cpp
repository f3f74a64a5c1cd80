// The score: percentage texts, pass rules, the placement test's general form and the result
// messages.
#include "exam/score.h"

#include "core/texts.h"
#include "dbase/table.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

namespace {

using content::Language;

TEST(Percentage, TextIsRoundedHalfUpAndRightAlignedInThreeCharacters) {
    struct Case {
        long right, questions;
        const char* text;
    };
    for (const Case& c :
         {Case{3, 4, " 75"}, Case{2, 3, " 67"}, Case{1, 8, " 13"}, Case{0, 5, "  0"},
          Case{5, 5, "100"}, Case{5, 8, " 63"}, Case{7, 10, " 70"}, Case{1, 20, "  5"}}) {
        // Each case traces half-up rounding into a three-character field: 2 of 3 is 66.67, giving
        // " 67"; 1 of 8 is 12.5, giving " 13"; 5 of 8 is 62.5, giving " 63".
        EXPECT_EQ(exam::percentage(c.right, c.questions).text, c.text)
            << c.right << " of " << c.questions;
    }
    // The value keeps the unrounded quotient, so 1 of 8 is exactly 12.5 while its text shows 13.
    EXPECT_DOUBLE_EQ(exam::percentage(1, 8).value, 12.5);
}

TEST(Percentage, PassRules) {
    struct Case {
        long right, questions;
        bool unitPassed, everyRight;
    };
    // The unit threshold lies between these cases: 75% (3 of 4) fails and 80% (4 of 5) passes,
    // while 2 of 3 at 66.67% fails.
    for (const Case& c : {Case{3, 4, false, false}, Case{4, 5, true, false}, Case{1, 1, true, true},
                          Case{0, 1, false, false}, Case{9, 10, true, false},
                          Case{10, 10, true, true}, Case{2, 3, false, false}}) {
        const auto score = exam::percentage(c.right, c.questions);
        EXPECT_EQ(exam::unitTestPassed(score), c.unitPassed) << c.right << " of " << c.questions;
        // Every answer counts as right only when right equals the question count.
        EXPECT_EQ(exam::everyAnswerRight(c.right, c.questions), c.everyRight)
            << c.right << " of " << c.questions;
    }
    EXPECT_FALSE(exam::everyAnswerRight(0, 0)); // a test without a question is never passed
}

TEST(Percentage, GeneralFormWithTheSystemsDecimalSeparator) {
    // The separator is passed in rather than read from the system, so one run checks both forms; 1
    // of 3 prints fifteen significant digits.
    EXPECT_EQ(exam::generalPercentage(exam::percentage(1, 3).value, ","), "33,3333333333333");
    EXPECT_EQ(exam::generalPercentage(exam::percentage(1, 3).value, "."), "33.3333333333333");
    // A whole value prints without a fraction, and 1 of 8 keeps its single decimal as "12,5".
    EXPECT_EQ(exam::generalPercentage(exam::percentage(1, 2).value, ","), "50");
    EXPECT_EQ(exam::generalPercentage(exam::percentage(3, 3).value, ","), "100");
    EXPECT_EQ(exam::generalPercentage(exam::percentage(1, 8).value, ","), "12,5");
}

class ResultMessage : public ::testing::Test {
protected:
    void SetUp() override {
        auto table =
            dbase::Table::create(dir / "language.dbf", {dbase::characterField("kazakh", 80),
                                                        dbase::characterField("russian", 80),
                                                        dbase::characterField("english", 80)});
        // Rows 0 to 107 cover every row the messages read (24, 47, 99, 106), and each text names
        // its own row, so an expected string shows which row was used.
        for (int row = 0; row <= 107; ++row) {
            table.append();
            table.setText("russian", "ru" + std::to_string(row));
            table.setText("english", "en" + std::to_string(row));
            table.post();
        }
        texts.open(dir / "language.dbf");
    }
    ScratchDir dir;
    InterfaceTexts texts;
};

TEST_F(ResultMessage, LinesAreJoinedByCarriageReturns) {
    // The expected text shows the field order: question count after row 47, right answers and
    // bracketed percentage after row 24, then the verdict, joined by carriage returns with none
    // trailing.
    EXPECT_EQ(exam::resultMessage(texts, Language::English, {4, 3, " 75", "verdict"}),
              "en47 4\ren24: 3 ( 75%)\rverdict");
    EXPECT_EQ(exam::resultMessage(texts, Language::Russian, {10, 10, "100", "v"}),
              "ru47 10\rru24: 10 (100%)\rv");
}

TEST_F(ResultMessage, KazakhUsesItsBuiltInCaptions) {
    EXPECT_EQ(exam::resultMessage(texts, Language::Kazakh, {4, 3, " 75", "v"}),
              "Сұрақтар саны: 4\r Дұрыс жауаптар: 3 ( 75%)\rv");
    // The module test's road (row 99) has no leading blank on the second line.
    EXPECT_EQ(exam::resultMessage(texts, Language::Kazakh, {4, 4, "100", "v", true}),
              "Сұрақтар саны: 4\rДұрыс жауаптар: 4 (100%)\rv");
}

TEST_F(ResultMessage, FinalTestShowsNoPercentageAndPlacementNoVerdict) {
    // An empty percentage text drops the brackets entirely.
    EXPECT_EQ(exam::resultMessage(texts, Language::English, {3, 2, "", "en106"}),
              "en47 3\ren24: 2\ren106");
    // An empty verdict drops the third line and its carriage return.
    EXPECT_EQ(exam::resultMessage(texts, Language::English, {3, 1, "33,3333333333333", ""}),
              "en47 3\ren24: 1 (33,3333333333333%)");
}

} // namespace
