#pragma once
// The three interface languages of a course, by the names the course folder uses for them
// ("kazakh", "russian", "english": the text table's columns and the language page folders).
// One type for the program and the course builder.
#include <array>
#include <optional>
#include <string_view>

namespace content {

enum class Language { Kazakh, Russian, English };

inline constexpr std::array<Language, 3> kAllLanguages = {Language::Kazakh, Language::Russian,
                                                          Language::English};

// "kazakh", "russian" or "english".
std::string_view languageName(Language language);

// The language called `name` (lower case, exactly); nullopt for any other text.
std::optional<Language> languageNamed(std::string_view name);

// A text of the system in each of the three languages.
struct Wording {
    std::string_view russian;
    std::string_view kazakh;
    std::string_view english;
};

// The wording's text in `language`.
std::string_view inLanguage(Language language, const Wording& wording);

// The course record's `kaz` value that makes the program choose `language`:
// true for Kazakh, false for Russian, empty for English.
std::optional<bool> kazFlagOf(Language language);

// The interface language the course record's `kaz` chooses: empty English, false Russian,
// true Kazakh (the inverse of kazFlagOf).
Language languageOfKazFlag(std::optional<bool> kaz);

} // namespace content
