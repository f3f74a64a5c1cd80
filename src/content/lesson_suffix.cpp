#include "content/lesson_suffix.h"

#include "content/unit_key.h"

namespace content {

std::string lessonSuffix(const UnitCodes& codes) {
    return "." + codes.kodbl + "." + codes.kodmod + "." + codes.kodun;
}

std::string lessonSuffixFromIntegers(int kodbl, int kodmod, int kodun) {
    return lessonSuffix({codeFromInteger(kodbl), codeFromInteger(kodmod), codeFromInteger(kodun)});
}

} // namespace content
