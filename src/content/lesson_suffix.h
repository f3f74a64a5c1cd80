#pragma once
// The lesson suffix: "." + kodbl + "." + kodmod + "." + kodun (".01.02.03"), the part of
// every page name that names a unit.
#include "content/codes.h"

#include <string>
#include <string_view>

namespace content {

// From the codes as they stand (the lesson screen): a code "1" gives ".1".
std::string lessonSuffix(const UnitCodes& codes);

// From codes read as integers (the content browser): each written with codeFromInteger,
// so 1, 2, 3 give ".01.02.03".
std::string lessonSuffixFromIntegers(int kodbl, int kodmod, int kodun);

} // namespace content
