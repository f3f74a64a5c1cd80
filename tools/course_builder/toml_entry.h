#pragma once
// Reading the TOML files of a course source with toml++: every value is read through a
// TomlEntry, which reports a missing key, a value of the wrong kind or an unknown key to the
// load's SourceProblems with the file and line where it stands.
#include "language.h"
#include "source_problem.h"

#include <toml++/toml.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace course_builder {

// One parsed TOML file. A file that cannot be read or parsed adds its problem and reads as an
// empty table. The problems object must outlive the document.
class TomlFile {
public:
    TomlFile(std::filesystem::path file, SourceProblems& problems);
    // Parses `text` as if it were the content of `file` (for texts built into the builder).
    TomlFile(std::filesystem::path file, std::string_view text, SourceProblems& problems);

    const std::filesystem::path& path() const { return path_; }
    SourceProblems& problems() const { return problems_; }
    const toml::table& root() const { return root_; }

private:
    std::filesystem::path path_;
    SourceProblems& problems_;
    toml::table root_;
};

// One table of a TOML file (the root, a [section] or an element of an [[array]]).
// The file must outlive the entry.
class TomlEntry {
public:
    TomlEntry(const TomlFile& file, const toml::table& table);

    int line() const;
    const TomlFile& file() const { return file_; }
    // Adds a problem at this entry's line.
    void problem(std::string message) const;

    // Reports every key that is not among `known`.
    void allowOnly(std::initializer_list<std::string_view> known) const;

    // Text value of `key`; a missing key is a problem only when `required`.
    std::optional<std::string> text(std::string_view key, bool required) const;
    // Text that may be given per language: either one text for all languages, or a table with
    // any of the keys kazakh, russian, english. The text of `language` is taken; when it is not
    // given, the first given of russian, english, kazakh.
    std::optional<std::string> localizedText(std::string_view key, Language language,
                                             bool required) const;
    std::optional<bool> flag(std::string_view key) const;
    // The [[key]] entries (an array of tables); empty when the key is absent.
    std::vector<TomlEntry> entries(std::string_view key) const;
    // The [key] section; nullopt (and a problem when `required`) when absent.
    std::optional<TomlEntry> section(std::string_view key, bool required) const;
    // Line of the value of `key`, or this entry's line when there is none.
    int lineOf(std::string_view key) const;

    const toml::table& table() const { return table_; }

private:
    const TomlFile& file_;
    const toml::table& table_;
};

// Line of any node (0 when toml++ knows none).
int lineOf(const toml::node& node);

} // namespace course_builder
