#pragma once
// The builder names the program's language type in its own namespace.
#include "content/language.h"

namespace course_builder {
using content::kAllLanguages;
using content::kazFlagOf;
using content::Language;
using content::languageName;
using content::languageNamed;
} // namespace course_builder
