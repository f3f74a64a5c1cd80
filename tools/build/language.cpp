#include "language.h"

namespace build {

std::string_view languageName(Language language) {
    switch (language) {
    case Language::Kazakh:
        return "kazakh";
    case Language::Russian:
        return "russian";
    case Language::English:
        return "english";
    }
    return {};
}

std::optional<Language> languageNamed(std::string_view name) {
    for (Language language : kAllLanguages) {
        if (languageName(language) == name) {
            return language;
        }
    }
    return std::nullopt;
}

std::optional<bool> kazFlagOf(Language language) {
    switch (language) {
    case Language::Kazakh:
        return true;
    case Language::Russian:
        return false;
    case Language::English:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace build
