#include "content/codes.h"

#include "coursedb/plain_text.h"

#include <charconv>

namespace content {

bool isTwoDigitCode(std::string_view code) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    return code.size() == 2 && digit(code[0]) && digit(code[1]);
}

std::optional<int> codeAsInteger(std::string_view code) {
    code = coursedb::withoutSurroundingBlanks(code);
    if (!code.empty() && code.front() == '+')
        code.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), value);
    if (error != std::errc() || end != code.data() + code.size())
        return std::nullopt;
    return value;
}

std::string codeFromInteger(int n) {
    return n <= 9 ? "0" + std::to_string(n) : std::to_string(n);
}

} // namespace content
