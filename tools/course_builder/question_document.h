#pragma once
// A question document written from plain texts: the question on top and its five answers set
// beside the five marks of the test screens, as an RTF document, so an author need not line
// the answers up by hand. Questions and answers are in Times New Roman; the question takes at
// most four lines at the question view's width and each answer one line.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace course_builder {

struct QuestionDocument {
    std::string rtf;
    // The answers (1 to 5) that still do not stand beside their marks: the question runs over
    // four lines, or one of the answers before them over one line. Empty when all do.
    std::vector<int> answersAwayFromMarks;
};

// Answer numbers as a message names them: "1, 2, 5".
std::string answerNumbers(const std::vector<int>& answers);

// The document for the UTF-8 texts given. Lays the question out as the test screens do, so a
// QGuiApplication must exist.
QuestionDocument questionDocument(std::string_view question,
                                  const std::array<std::string, 5>& answers);

} // namespace course_builder
