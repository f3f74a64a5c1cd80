#pragma once
// The score of a test: the percentage of right answers, its texts, the pass rules and the
// result message. No widgets, no files.
#include "content/language.h"

#include <string>
#include <string_view>

class InterfaceTexts;

namespace exam {

struct Percentage {
    double value = 0; // right ÷ questions × 100, in double precision
    std::string text; // value rounded to the nearest whole number, a half going up,
                      // right-aligned in three characters: "  0", " 67", "100"
};

// Percentage text (right, questions); `questions` > 0.
Percentage percentage(long right, long questions);

// `value` in the general floating-point form with up to 15 significant digits and
// `decimalSeparator` in place of the point: 33,3333333333333 / 50 / 100.
std::string generalPercentage(double value, std::string_view decimalSeparator);

// Pass rules: the unit test passes above 75 per cent; the block, module and final tests only
// when every one of their `questions` (> 0) is answered right.
bool unitTestPassed(const Percentage& score);
bool everyAnswerRight(long right, long questions);

// Compose result message: the lines "<row 47> <count>", "<row 24>: <right> (<percent>%)" and
// the verdict, joined by single carriage returns. In Kazakh the built-in captions
// "Сұрақтар саны: " and " Дұрыс жауаптар: " (the latter without its leading blank when
// `kazakhSecondLineTrimmed`). An empty `verdict` leaves out the third line; an empty
// `percent` leaves out the " (...%)" part (the final test shows none). Throws DataError when a
// text row cannot be read.
struct ResultLines {
    long questions = 0; // the number of questions, as the question count label shows it
    long right = 0;
    std::string percent;
    std::string verdict;
    bool kazakhSecondLineTrimmed = false;
};
std::string resultMessage(InterfaceTexts& texts, content::Language language,
                          const ResultLines& lines);

} // namespace exam
