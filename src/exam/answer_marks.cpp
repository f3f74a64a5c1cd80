#include "exam/answer_marks.h"

#include "exam/question_bank.h"

#include <algorithm>
#include <cmath>

namespace exam {

namespace {

// Whether a line whose middle stands `middle` pixels below the question view's top stands beside
// mark `k` (0-based) on every test screen. The centre is the one QRect gives a mark's geometry.
bool besideOnEveryScreen(double middle, int k) {
    for (const TestKind kind : {TestKind::Unit, TestKind::Block, TestKind::Module, TestKind::Final,
                                TestKind::Placement, TestKind::Free}) {
        const int markCentre =
            kFirstMarkTop + k * kMarkSpacing + (kMarkSize - 1) / 2 - questionViewOrigin(kind).y();
        if (std::abs(middle - markCentre) > kMarkSize / 2.0) {
            return false;
        }
    }
    return true;
}

} // namespace

QPoint questionViewOrigin(TestKind kind) {
    switch (kind) {
    case TestKind::Block:
        return {56, 30};
    case TestKind::Module:
        return {61, 35};
    default:
        return {55, 30};
    }
}

std::vector<int> answersAwayFromMarks(const std::vector<double>& paragraphMiddles) {
    const std::size_t answers = std::min<std::size_t>(paragraphMiddles.size(), kAnswerCount);
    const std::size_t firstAnswer = paragraphMiddles.size() - answers;
    const int withoutLine = kAnswerCount - static_cast<int>(answers);
    std::vector<int> away;
    for (int k = 0; k < kAnswerCount; ++k) {
        if (k < withoutLine ||
            !besideOnEveryScreen(paragraphMiddles[firstAnswer + (k - withoutLine)], k)) {
            away.push_back(k + 1);
        }
    }
    return away;
}

} // namespace exam
