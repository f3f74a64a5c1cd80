#pragma once
// The language a course page says it is written in, for the course check: the `lang` attribute
// of its <html> element ("kk", "ru", "en", with or without a region such as "ru-RU"). Guessing
// from the letters would misjudge short pages and pages quoting other languages, so a page that
// says nothing is not judged.
#include "language.h"

#include <optional>
#include <string_view>

namespace course_builder {

// nullopt when the page has no `lang` attribute on <html> (within its first 4 KiB) or names a
// language other than the three.
std::optional<Language> pageLanguage(std::string_view html);

} // namespace course_builder
