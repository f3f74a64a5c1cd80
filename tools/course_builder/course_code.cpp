/*
 * Splits a dotted code into parts of one or two decimal digits and joins parts back with dots.
 * splitCode refuses the whole code as soon as one part fails, so an empty part from "01..02" or a
 * trailing dot gives nullopt.
 */
#include "course_code.h"

namespace course_builder {

namespace {
bool isCodePart(std::string_view part) {
    if (part.empty() || part.size() > 2) {
        return false;
    }
    for (char c : part) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}
} // namespace

std::optional<std::vector<std::string>> splitCode(std::string_view code, std::size_t parts) {
    std::vector<std::string> result;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = code.find('.', start);
        std::string_view part =
            code.substr(start, dot == std::string_view::npos ? dot : dot - start);
        if (!isCodePart(part)) {
            return std::nullopt;
        }
        result.emplace_back(part);
        if (dot == std::string_view::npos) {
            break;
        }
        start = dot + 1;
    }
    if (result.size() != parts) {
        return std::nullopt;
    }
    return result;
}

std::string joinCode(const std::vector<std::string>& parts) {
    std::string code;
    for (const std::string& part : parts) {
        code += (code.empty() ? "" : ".") + part;
    }
    return code;
}

} // namespace course_builder
