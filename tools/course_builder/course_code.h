#pragma once
// Codes as a course source writes them: a block "01", a module "01.02", a unit "01.02.03".
// Each part is 1 or 2 decimal digits and is kept as written ("1" stays "1"), because the
// tables store codes as text and a course may keep codes that are not zero-padded.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace course_builder {

// The parts of `code` when it has exactly `parts` parts of 1 or 2 decimal digits separated
// by "."; nullopt otherwise.
std::optional<std::vector<std::string>> splitCode(std::string_view code, std::size_t parts);

// Joins code parts with ".": {"01", "02"} -> "01.02".
std::string joinCode(const std::vector<std::string>& parts);

} // namespace course_builder
