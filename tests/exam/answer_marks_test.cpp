// The rule that a question's answers stand beside the test screens' marks. The marks' centres
// lie 157 + 102 k pixels below the question view's top on most screens and 152 + 102 k on the
// module test's, whose view stands five pixels lower; an answer must be within half a mark
// (12 pixels) of both.
#include "exam/answer_marks.h"

#include <gtest/gtest.h>

namespace {

// Five answers whose middles stand `first` pixels below the view's top, 102 pixels apart,
// after `before` paragraphs of question.
std::vector<double> answersFrom(double first, std::vector<double> before = {20, 52}) {
    for (int k = 0; k < 5; ++k) {
        before.push_back(first + 102 * k);
    }
    return before;
}

struct MarksCase {
    const char* name;
    std::vector<double> middles;
    std::vector<int> away;
};

class AnswerMarks : public testing::TestWithParam<MarksCase> {};

TEST_P(AnswerMarks, AnswersAwayFromTheirMarks) {
    EXPECT_EQ(exam::answersAwayFromMarks(GetParam().middles), GetParam().away);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnswerMarks,
    testing::Values(
        MarksCase{"BetweenBothScreensCentres", answersFrom(154.5), {}},
        MarksCase{"HighestThatStillFits", answersFrom(145), {}},
        MarksCase{"LowestThatStillFits", answersFrom(164), {}},
        // Beside the marks of most screens, but more than 12 pixels from the module test's.
        MarksCase{"BesideOnOneScreenOnly", answersFrom(166), {1, 2, 3, 4, 5}},
        MarksCase{"AboveEveryMark", answersFrom(140), {1, 2, 3, 4, 5}},
        // A plainly written question: one paragraph after another, 20 pixels apart.
        MarksCase{"PlainlyWritten", {12, 32, 52, 72, 92, 112}, {1, 2, 3, 4, 5}},
        // The third answer runs over two lines and pushes the last two down by one line.
        MarksCase{"OneAnswerTooLong", {20, 154, 256, 358, 490, 592}, {4, 5}},
        // Only the last five paragraphs count: a second question paragraph is fine.
        MarksCase{"QuestionOfTwoParagraphs", answersFrom(154, {10, 30, 50}), {}},
        MarksCase{"ThreeParagraphsOnly", {358, 460, 562}, {1, 2}},
        MarksCase{"Empty", {}, {1, 2, 3, 4, 5}}),
    [](const testing::TestParamInfo<MarksCase>& info) { return info.param.name; });

} // namespace
