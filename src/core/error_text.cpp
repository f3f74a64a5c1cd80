/*
 * Builds the message a learner sees for a data error: a sentence in the interface language naming
 * the file, then the technical text after a carriage return. The file comes from the given path,
 * else from the technical text's leading path.
 */
#include "core/error_text.h"

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> leadingPath(std::string_view technical) {
    const std::size_t end = technical.find(": ");
    // Only text that starts with '/' and contains ": " yields a path: "/courses/a/user.dbf: cannot
    // be opened" gives /courses/a/user.dbf.
    if (!technical.starts_with('/') || end == std::string_view::npos) {
        return std::nullopt;
    }
    return fs::path(technical.substr(0, end));
}

} // namespace

std::string learnerErrorText(content::Language language, std::string_view technical,
                             const std::optional<fs::path>& file) {
    const std::optional<fs::path> named = file ? file : leadingPath(technical);
    std::string sentence;
    // A path such as "/" or "/courses/" has an empty filename, so it gets the general sentence
    // instead.
    if (named && !named->filename().empty()) {
        const std::string name = named->filename().string();
        sentence = std::string(
            content::inLanguage(language, {"Не удаётся работать с файлом «", "«", "The file “"}));
        sentence += name;
        sentence += content::inLanguage(
            language, {"».", "» файлымен жұмыс істеу мүмкін емес.", "” cannot be used."});
    } else {
        sentence =
            content::inLanguage(language, {"Ошибка в данных курса.", "Курс деректерінде қате бар.",
                                           "The course's data has an error."});
    }
    return sentence + "\r" + std::string(technical);
}
