#pragma once
// The random draw of a question among a unit's questions: std::mt19937 with a uniform
// distribution, seeded afresh from the clock before every draw. The environment variable
// COURSEBOOK_TEST_SEED (a decimal number) fixes the seed instead, so that tests and scenarios
// draw the same questions every run (docs/testing.md).
#include <cstddef>
#include <optional>

namespace exam {

class QuestionDraw {
public:
    // Reads COURSEBOOK_TEST_SEED once.
    QuestionDraw();
    // A whole number r, 0 <= r < count, each equally likely; count > 0.
    std::size_t pick(std::size_t count);

private:
    std::optional<unsigned long> fixedSeed_;
    unsigned long draws_ = 0;
};

} // namespace exam
