/*
 * Wraps toml++ so that reading mistakes become SourceProblems rather than exceptions. TomlFile
 * parses a file or a built-in text and keeps the path and the shared problem list. A TomlEntry is
 * a view of one table of that file and reports through it, at the line of the offending key, or at
 * the table's line when the key is absent. The file must outlive every entry made from it, since
 * entries refer to it and to its tables. On a mistake the readers give nullopt or an empty list,
 * so callers go on and more problems are found in one load.
 */
#include "toml_entry.h"

#include <algorithm>
#include <array>

namespace course_builder {

int lineOf(const toml::node& node) {
    // toml++ source lines are 1-based, as SourceProblem expects.
    return static_cast<int>(node.source().begin.line);
}

TomlFile::TomlFile(std::filesystem::path file, SourceProblems& problems)
    : path_(std::move(file)), problems_(problems) {
    // A syntax error becomes one problem at the line toml++ reports, and the constructor returns
    // normally.
    try {
        root_ = toml::parse_file(path_.string());
    } catch (const toml::parse_error& error) {
        problems_.add(path_, static_cast<int>(error.source().begin.line),
                      std::string(error.description()));
    }
}

TomlFile::TomlFile(std::filesystem::path file, std::string_view text, SourceProblems& problems)
    : path_(std::move(file)), problems_(problems) {
    try {
        // The path is passed as the source name, so toml++ error locations name it.
        root_ = toml::parse(text, path_.string());
    } catch (const toml::parse_error& error) {
        problems_.add(path_, static_cast<int>(error.source().begin.line),
                      std::string(error.description()));
    }
}

TomlEntry::TomlEntry(const TomlFile& file, const toml::table& table) : file_(file), table_(table) {}

int TomlEntry::line() const {
    return course_builder::lineOf(table_);
}

void TomlEntry::problem(std::string message) const {
    file_.problems().add(file_.path(), line(), std::move(message));
}

int TomlEntry::lineOf(std::string_view key) const {
    const toml::node* node = table_.get(key);
    // A missing key points at the table's own line instead.
    return node ? course_builder::lineOf(*node) : line();
}

void TomlEntry::allowOnly(std::initializer_list<std::string_view> known) const {
    // Each unknown key is reported at its own line; known keys that are absent are not this
    // check's concern.
    for (const auto& [key, node] : table_) {
        if (std::find(known.begin(), known.end(), key.str()) == known.end()) {
            file_.problems().add(file_.path(), course_builder::lineOf(node),
                                 "unknown key '" + std::string(key.str()) + "'");
        }
    }
}

std::optional<std::string> TomlEntry::text(std::string_view key, bool required) const {
    const toml::node* node = table_.get(key);
    // An absent optional key is silent; only a missing required key is a problem.
    if (!node) {
        if (required) {
            problem("missing key '" + std::string(key) + "'");
        }
        return std::nullopt;
    }
    // Only a TOML string counts; a number or a boolean is reported, not converted.
    if (const auto* value = node->as_string()) {
        return value->get();
    }
    file_.problems().add(file_.path(), course_builder::lineOf(*node),
                         "'" + std::string(key) + "' must be text in double quotes");
    return std::nullopt;
}

std::optional<std::string> TomlEntry::localizedText(std::string_view key, Language language,
                                                    bool required) const {
    const toml::node* node = table_.get(key);
    // A plain string, or no key at all, goes through text(), so the same key may be given either
    // as one text or per language.
    if (!node || node->is_string()) {
        return text(key, required);
    }
    const toml::table* variants = node->as_table();
    if (!variants) {
        file_.problems().add(file_.path(), course_builder::lineOf(*node),
                             "'" + std::string(key) +
                                 "' must be text, or a table of kazakh, russian and english texts");
        return std::nullopt;
    }
    TomlEntry entry(file_, *variants);
    // Unknown language names inside the table are reported but do not stop the lookup.
    entry.allowOnly({"kazakh", "russian", "english"});
    // The fallback order is the wanted language, then russian, english and kazakh. For example,
    // asking for English when only kazakh is given returns the kazakh text.
    const std::array<Language, 4> order = {language, Language::Russian, Language::English,
                                           Language::Kazakh};
    for (Language candidate : order) {
        if (auto value = entry.text(languageName(candidate), false)) {
            return value;
        }
    }
    // Reported even for an optional key, since a table that gives no text in any language is still
    // a mistake.
    file_.problems().add(file_.path(), course_builder::lineOf(*node),
                         "'" + std::string(key) + "' gives no text in any language");
    return std::nullopt;
}

std::optional<bool> TomlEntry::flag(std::string_view key) const {
    const toml::node* node = table_.get(key);
    if (!node) {
        return std::nullopt;
    }
    // Only true or false is accepted; a missing key gives nullopt with no problem.
    if (const auto* value = node->as_boolean()) {
        return value->get();
    }
    file_.problems().add(file_.path(), course_builder::lineOf(*node),
                         "'" + std::string(key) + "' must be true or false");
    return std::nullopt;
}

std::vector<TomlEntry> TomlEntry::entries(std::string_view key) const {
    std::vector<TomlEntry> result;
    const toml::node* node = table_.get(key);
    if (!node) {
        return result;
    }
    const toml::array* array = node->as_array();
    // Only an array made wholly of tables ([[key]] sections) passes. An inline table or a mixed
    // array is one problem at the key's line, and no entries are returned.
    bool allTables = array && std::all_of(array->begin(), array->end(),
                                          [](const toml::node& n) { return n.is_table(); });
    if (!allTables) {
        file_.problems().add(file_.path(), course_builder::lineOf(*node),
                             "'" + std::string(key) + "' must be written as [[" + std::string(key) +
                                 "]] sections");
        return result;
    }
    for (const toml::node& element : *array) {
        result.emplace_back(file_, *element.as_table());
    }
    return result;
}

// Like text(): an absent optional section is silent, and a key that is not a table is reported at
// its line.
std::optional<TomlEntry> TomlEntry::section(std::string_view key, bool required) const {
    const toml::node* node = table_.get(key);
    if (!node) {
        if (required) {
            problem("missing section [" + std::string(key) + "]");
        }
        return std::nullopt;
    }
    if (const toml::table* table = node->as_table()) {
        return TomlEntry(file_, *table);
    }
    file_.problems().add(file_.path(), course_builder::lineOf(*node),
                         "'" + std::string(key) + "' must be a [" + std::string(key) + "] section");
    return std::nullopt;
}

} // namespace course_builder
