#pragma once
// The three interface languages of a course, by the names the course folder uses for them
// ("kazakh", "russian", "english": the text table's columns and the language page folders).
#include <array>
#include <optional>
#include <string_view>

namespace build {

enum class Language { Kazakh, Russian, English };

inline constexpr std::array<Language, 3> kAllLanguages = {Language::Kazakh, Language::Russian,
                                                          Language::English};

// "kazakh", "russian" or "english".
std::string_view languageName(Language language);

// The language called `name` (lower case, exactly); nullopt for any other text.
std::optional<Language> languageNamed(std::string_view name);

// The course record's `kaz` value that makes the program choose `language`:
// true for Kazakh, false for Russian, empty for English.
std::optional<bool> kazFlagOf(Language language);

} // namespace build
