/*
 * Replaces the Kazakh letters that code page 1251 lacks with Russian base letters, scanning UTF-8
 * text and leaving every other byte as it is.
 */
#include "kazakh_letters.h"

#include <array>
#include <utility>

namespace course_builder {

std::string foldKazakhLetters(std::string_view utf8) {
    static const std::array<std::pair<std::string_view, std::string_view>, 16> kFolds = {{
        {"Ә", "А"},
        {"ә", "а"},
        {"Ғ", "Г"},
        {"ғ", "г"},
        {"Қ", "К"},
        {"қ", "к"},
        {"Ң", "Н"},
        {"ң", "н"},
        {"Ө", "О"},
        {"ө", "о"},
        {"Ұ", "У"},
        {"ұ", "у"},
        {"Ү", "У"},
        {"ү", "у"},
        {"Һ", "Х"},
        {"һ", "х"},
    }};
    std::string folded;
    // The result always has the input's byte count, because each fold swaps one two-byte UTF-8
    // letter for another two-byte letter.
    folded.reserve(utf8.size());
    std::size_t at = 0;
    // At each position every fold is tried, and when none matches a single byte is copied. For
    // example, "Қазақ" becomes "Казак" while Latin text passes through unchanged.
    while (at < utf8.size()) {
        bool replaced = false;
        for (const auto& [letter, base] : kFolds) {
            if (utf8.substr(at, letter.size()) == letter) {
                folded += base;
                at += letter.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            folded += utf8[at++];
        }
    }
    return folded;
}

} // namespace course_builder
