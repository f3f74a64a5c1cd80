#include "content/language.h"

namespace content {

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

std::string_view inLanguage(Language language, const Wording& wording) {
    switch (language) {
    case Language::Kazakh:
        return wording.kazakh;
    case Language::Russian:
        return wording.russian;
    case Language::English:
        return wording.english;
    }
    return wording.english;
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

Language languageOfKazFlag(std::optional<bool> kaz) {
    if (!kaz) {
        return Language::English;
    }
    return *kaz ? Language::Kazakh : Language::Russian;
}

} // namespace content
