/*
 * Finds a page's language from the lang attribute of its first <html tag, searching only the first
 * 4096 bytes in lower case. The primary subtag kk, ru or en chooses Kazakh, Russian or English;
 * any other value, or none, gives no language.
 */
#include "page_language.h"

#include "coursedb/plain_text.h"

#include <cctype>
#include <string>

namespace course_builder {

namespace {

// The value of the `lang` attribute of the first <html ...> tag, lower case; empty when none.
std::string htmlLang(std::string_view html) {
    const std::string lower = coursedb::asciiLowerCase(html.substr(0, 4096));
    const auto tag = lower.find("<html");
    if (tag == std::string::npos)
        return {};
    const auto close = lower.find('>', tag);
    // Needs a space right before "lang=" inside the tag. The attribute only counts when it comes
    // before the tag's first '>'.
    const auto lang = lower.find(" lang=", tag);
    if (lang == std::string::npos || lang > close)
        return {};
    // Six is the length of " lang=". A single or double quote after it is skipped, and an unquoted
    // value is also read.
    std::size_t start = lang + 6;
    if (start < lower.size() && (lower[start] == '"' || lower[start] == '\''))
        ++start;
    std::size_t end = start;
    // Reads letters, digits, '-' and '_', so lang="kk-KZ" yields "kk-kz".
    while (end < lower.size() && (std::isalnum(static_cast<unsigned char>(lower[end])) != 0 ||
                                  lower[end] == '-' || lower[end] == '_'))
        ++end;
    return lower.substr(start, end - start);
}

} // namespace

std::optional<Language> pageLanguage(std::string_view html) {
    const std::string lang = htmlLang(html);
    // Keeps the text before the first '-' or '_', so "kk-kz" becomes "kk". With no separator the
    // whole value is kept, and an empty value gives nullopt.
    const std::string primary = lang.substr(0, lang.find_first_of("-_"));
    if (primary == "kk")
        return Language::Kazakh;
    if (primary == "ru")
        return Language::Russian;
    if (primary == "en")
        return Language::English;
    return std::nullopt;
}

} // namespace course_builder
