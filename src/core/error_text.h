#pragma once
// The message a learner sees for an error of the tables, the course database or the file
// system: one sentence in the interface language that names the file, then the technical
// text as the data layer wrote it (it names the full path and the cause), on a line of its
// own. No widgets.
#include "content/language.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// `file` names the file; when it is not given, the technical text's leading absolute path
// ("/courses/a/user.dbf: cannot be opened: ...") names it; without either the sentence says
// only that the course's data has an error. Lines are separated by a carriage return.
std::string learnerErrorText(content::Language language, std::string_view technical,
                             const std::optional<std::filesystem::path>& file = std::nullopt);
