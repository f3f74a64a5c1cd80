/*
 * Computes a test's percentage and its two text forms, applies the pass rules, and composes the
 * result message from text rows or the built-in Kazakh captions.
 */
#include "exam/score.h"

#include "core/texts.h"

#include <cmath>
#include <cstdio>

namespace exam {

namespace {

constexpr int kCountCaptionRow = 47;
constexpr int kRightCaptionRow = 24;
constexpr char kLineBreak = '\r';

} // namespace

Percentage percentage(long right, long questions) {
    // 2 right of 3 gives 66.666…; adding 0.5 and flooring gives 67, printed as " 67".
    const double value = static_cast<double>(right) / static_cast<double>(questions) * 100.0;
    char text[32];
    std::snprintf(text, sizeof text, "%3.0f", std::floor(value + 0.5));
    return {value, text};
}

std::string generalPercentage(double value, std::string_view decimalSeparator) {
    char text[64];
    // %.15g drops trailing zeros, so 50.0 prints as 50 and has no point to replace.
    std::snprintf(text, sizeof text, "%.15g", value);
    std::string result(text);
    if (const auto point = result.find('.'); point != std::string::npos) {
        result.replace(point, 1, decimalSeparator);
    }
    return result;
}

bool unitTestPassed(const Percentage& score) {
    // Strictly above 75: 3 of 4 (75) fails, 4 of 5 (80) passes.
    return score.value > 75;
}

bool everyAnswerRight(long right, long questions) {
    // A test of zero questions never passes, even with zero right.
    return questions > 0 && right == questions;
}

std::string resultMessage(InterfaceTexts& texts, content::Language language,
                          const ResultLines& lines) {
    const std::string questions = std::to_string(lines.questions);
    std::string message;
    if (language == content::Language::Kazakh) {
        message = "Сұрақтар саны: " + questions + kLineBreak +
                  (lines.kazakhSecondLineTrimmed ? "" : " ") + "Дұрыс жауаптар: ";
    } else {
        message = texts.text(kCountCaptionRow, language) + " " + questions + kLineBreak +
                  texts.text(kRightCaptionRow, language) + ": ";
    }
    message += std::to_string(lines.right);
    if (!lines.percent.empty()) {
        message += " (" + lines.percent + "%)";
    }
    if (!lines.verdict.empty()) {
        message += kLineBreak + lines.verdict;
    }
    return message;
}

} // namespace exam
