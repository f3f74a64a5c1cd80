#include "exam/question_draw.h"

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>

namespace exam {

QuestionDraw::QuestionDraw() {
    if (const char* seed = std::getenv("COURSEBOOK_TEST_SEED")) {
        try {
            fixedSeed_ = std::stoul(seed);
        } catch (const std::exception&) {
            // Not a number: the clock seeds the draws, as without the variable.
        }
    }
}

std::size_t QuestionDraw::pick(std::size_t count) {
    // With a fixed seed, every draw of a run still gets its own seed, so that units with the
    // same number of questions do not all yield the same position.
    const auto seed =
        fixedSeed_ ? *fixedSeed_ + draws_++
                   : static_cast<unsigned long>(
                         std::chrono::high_resolution_clock::now().time_since_epoch().count());
    std::mt19937 generator(static_cast<std::mt19937::result_type>(seed));
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(generator);
}

} // namespace exam
