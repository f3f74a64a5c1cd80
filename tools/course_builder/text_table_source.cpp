// The interface text table: the builder's standard texts, then the course's texts.toml.
#include "kazakh_letters.h"
#include "source_parts.h"
#include "standard_files.h"
#include "toml_entry.h"

#include "dbase/code_page.h"

#include <charconv>

namespace course_builder {

namespace {

// kMaxRow bounds the section numbers a file may give. texts grows to fit any row up to it, beyond
// the kRowCount rows set up first.
constexpr int kMaxRow = 999;
constexpr std::size_t kColumnWidth = 254; // bytes of each column of language.dbf
constexpr std::size_t kRowCount = 108;    // rows 0..107, as the program reads them

// Checks that `text` of `key` fits its column of language.dbf (code page 1251, 254 bytes);
// the kazakh column is checked after folding, as it is written.
bool fitsColumn(const TomlEntry& row, std::string_view key, const std::string& text) {
    // The codec is built once and shared by every call.
    static const dbase::TextCodec codec(1251);
    // encode gives nullopt when a character has no place in code page 1251. That code page is
    // single-byte, so the byte limit equals the character limit.
    auto encoded = codec.encode(key == "kazakh" ? foldKazakhLetters(text) : text);
    std::string problem;
    if (!encoded) {
        problem = "'" + std::string(key) +
                  "' holds a character that the Cyrillic code page 1251 of language.dbf lacks";
    } else if (encoded->size() > kColumnWidth) {
        problem = "'" + std::string(key) + "' is longer than 254 characters";
    }
    // Both kinds of problem are reported at the key's line. A text that fails is not stored, so
    // the row keeps its earlier text.
    if (!problem.empty()) {
        row.file().problems().add(row.file().path(), row.lineOf(key), problem);
    }
    return problem.empty();
}

void loadRows(const TomlFile& file, std::vector<InterfaceText>& texts) {
    // Every top-level key must be a row section.
    for (const auto& [key, node] : file.root()) {
        int row = -1;
        std::string_view name = key.str();
        // from_chars must consume the whole key, so "12a" fails, and "1000" fails the range check.
        auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), row);
        if (error != std::errc() || end != name.data() + name.size() || row < 0 || row > kMaxRow ||
            !node.is_table()) {
            file.problems().add(file.path(), lineOf(node),
                                "expected a row section like [12] (rows 0 to 999), found '" +
                                    std::string(name) + "'");
            continue;
        }
        TomlEntry entry(file, *node.as_table());
        entry.allowOnly({"kazakh", "russian", "english"});
        // A row beyond the current size grows the table. For example, [150] after 108 rows makes
        // 151 rows, with rows 108 to 149 empty.
        if (static_cast<std::size_t>(row) >= texts.size()) {
            texts.resize(static_cast<std::size_t>(row) + 1);
        }
        InterfaceText& text = texts[static_cast<std::size_t>(row)];
        for (auto [column, target] :
             {std::pair{"kazakh", &text.kazakh}, std::pair{"russian", &text.russian},
              std::pair{"english", &text.english}}) {
            // Columns are optional, and a column that a row leaves out keeps its earlier text, so
            // texts.toml overrides only what it names.
            auto value = entry.text(column, false);
            if (value && fitsColumn(entry, column, *value)) {
                *target = *value;
            }
        }
    }
}

} // namespace

void loadStandardTexts(Course& course, SourceProblems& problems) {
    // Resets the table to 108 empty rows, so each call starts from scratch.
    course.texts.assign(kRowCount, InterfaceText{});
    // The path here is only a label for problems; the text comes from the built-in bytes.
    TomlFile standard("texts.toml (built into coursebook-build)", standardFile("texts.toml"),
                      problems);
    loadRows(standard, course.texts);
}

void loadTextTable(const std::filesystem::path& sourceDir, Course& course,
                   SourceProblems& problems) {
    // The standard texts are loaded first, so the course file overrides them row by row and column
    // by column.
    loadStandardTexts(course, problems);
    std::filesystem::path path = sourceDir / "texts.toml";
    if (std::filesystem::exists(path)) {
        TomlFile own(path, problems);
        loadRows(own, course.texts);
    }
}

} // namespace course_builder
