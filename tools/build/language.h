#pragma once
// The builder names the program's language type in its own namespace.
#include "content/language.h"

namespace build {
using content::kAllLanguages;
using content::kazFlagOf;
using content::Language;
using content::languageName;
using content::languageNamed;
} // namespace build
