/*
 * Compares an original course folder with a rebuilt one and returns one line per difference. Files
 * are paired by their lower-cased relative path. A file found on both sides in another letter case
 * is reported under its rebuilt name and still compared by content. .mdb files are compared table
 * by table through mdb-export, .dbf files through a dbfread dump script, .dbt and .fpt files not
 * directly, and every other file byte for byte. The outside tools run through run() with each
 * argument single-quoted for the shell.
 */
#include "export_comparison.h"

#include "build_test_support.h"
#include "scratch_dir.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace build_test {

namespace fs = std::filesystem;

namespace {

// The cast to unsigned char keeps bytes above 127 a valid argument to std::tolower.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string extensionOf(const fs::path& file) {
    return lower(file.extension().string());
}

// Regular files under `folder` by their lower-case relative path.
std::map<std::string, fs::path> filesOf(const fs::path& folder) {
    std::map<std::string, fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            const fs::path relative = entry.path().lexically_relative(folder);
            files.emplace(lower(relative.generic_string()), relative);
        }
    }
    return files;
}

// Each ' becomes '\'', which closes the quote, adds an escaped quote and reopens it. For example,
// it's becomes 'it'\''s'.
std::string quotedForShell(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

// std::getline splits on '\n', so a trailing newline adds no empty last element: "a\nb\n" gives
// {"a", "b"}.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        result.push_back(line);
    }
    return result;
}

void compareDatabases(const fs::path& original, const fs::path& rebuilt, const std::string& name,
                      std::vector<std::string>& differences) {
    // mdb-tables -1 lists one name per line. Sorting makes the comparison ignore listing order.
    const auto tables = [](const fs::path& file) {
        auto names = lines(run("mdb-tables -1 " + quotedForShell(file.string())));
        std::sort(names.begin(), names.end());
        return names;
    };
    const auto originalTables = tables(original);
    // When the sets of tables differ, one line is reported and no contents are compared.
    if (originalTables != tables(rebuilt)) {
        differences.push_back(name + ": the tables differ");
        return;
    }
    for (const std::string& table : originalTables) {
        // -b hex prints binary columns as hex text, so binary data compares as plain strings.
        const auto exported = [&](const fs::path& file) {
            return run("mdb-export -b hex " + quotedForShell(file.string()) + " " +
                       quotedForShell(table));
        };
        if (exported(original) != exported(rebuilt)) {
            differences.push_back(name + ": table " + table + " differs");
        }
    }
}

void compareDbaseTables(const fs::path& original, const fs::path& rebuilt, const std::string& name,
                        std::vector<std::string>& differences) {
    const auto dumped = [](const fs::path& file) {
        // status starts at -1 so a run that never sets it still counts as failed. A failure line
        // names its file, so two failed dumps of differently placed files still differ.
        int status = -1;
        std::string json = run("/usr/bin/python3 " + quotedForShell(DBFREAD_DUMP) + " " +
                                   quotedForShell(file.string()),
                               &status);
        return status == 0 ? json : "dbfread failed on " + file.string();
    };
    const std::string expected = dumped(original);
    const std::string actual = dumped(rebuilt);
    if (expected != actual) {
        differences.push_back(name + ": differs by dbfread:\n  " + expected + "\n  " + actual);
    }
}

} // namespace

std::vector<std::string> courseDifferences(const fs::path& original, const fs::path& rebuilt) {
    std::vector<std::string> differences;
    const auto originalFiles = filesOf(original);
    const auto rebuiltFiles = filesOf(rebuilt);
    // Files only in the rebuilt course are listed first, in key order, and every original-side
    // finding follows.
    for (const auto& [key, file] : rebuiltFiles) {
        if (!originalFiles.contains(key)) {
            differences.push_back(file.generic_string() + ": only in the rebuilt course");
        }
    }
    for (const auto& [key, file] : originalFiles) {
        const auto match = rebuiltFiles.find(key);
        const std::string name = file.generic_string();
        if (match == rebuiltFiles.end()) {
            differences.push_back(name + ": missing from the rebuilt course");
            continue;
        }
        // The same key with another path means only the letter case differs. The content is still
        // compared below.
        if (match->second != file) {
            differences.push_back(name + ": rebuilt as " + match->second.generic_string());
        }
        const std::string extension = extensionOf(file);
        if (extension == ".mdb") {
            compareDatabases(original / file, rebuilt / match->second, name, differences);
        } else if (extension == ".dbf") {
            compareDbaseTables(original / file, rebuilt / match->second, name, differences);
        } else if (extension != ".dbt" && extension != ".fpt" &&
                   readFile(original / file) != readFile(rebuilt / match->second)) {
            differences.push_back(name + ": its bytes differ");
        }
    }
    return differences;
}

} // namespace build_test
