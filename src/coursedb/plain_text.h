#pragma once
// Small helpers on plain text, byte by byte, shared by the course database reader and
// the content helpers. Letter case is ASCII only: A-Z and a-z match each other, every
// other byte must be equal (as Access matches table and field names, and as Windows
// matches the ASCII file names of a course folder).
#include <algorithm>
#include <string>
#include <string_view>

namespace coursedb {

inline char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return asciiLower(x) == asciiLower(y);
           });
}

inline std::string asciiLowerCase(std::string_view s) {
    std::string lower(s);
    std::transform(lower.begin(), lower.end(), lower.begin(), asciiLower);
    return lower;
}

// `s` without the blanks (spaces) before and after it.
inline std::string_view withoutSurroundingBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

} // namespace coursedb
