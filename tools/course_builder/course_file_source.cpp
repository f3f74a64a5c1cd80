// course.toml: the course record, the catalogue, the credits and the letter case of the files the
// builder writes.
#include "course_code.h"
#include "source_files.h"
#include "source_parts.h"
#include "title_picture.h"
#include "toml_entry.h"

#include "coursedb/plain_text.h"
#include "dbase/table.h"

#include <algorithm>
#include <map>
#include <string>

namespace course_builder {

namespace {

// Counted in characters (characterCount), not bytes.
constexpr std::size_t kMaxTextLength = 255; // characters of a text column of unit.mdb
// The trajectory table the program makes at the first registration holds `login` and one
// column per unit.
constexpr std::size_t kMaxUnits = dbase::kMaxCreatedFields - 1;

// Reads the text for `language`; text over 255 characters is reported and becomes nullopt, so the
// caller drops the entry.
std::optional<std::string> nameOf(const TomlEntry& entry, std::string_view key, Language language,
                                  bool required) {
    auto text = entry.localizedText(key, language, required);
    if (text && characterCount(*text) > kMaxTextLength) {
        entry.file().problems().add(entry.file().path(), entry.lineOf(key),
                                    "'" + std::string(key) + "' is longer than 255 characters");
        return std::nullopt;
    }
    return text;
}

// Reads `code` with `parts` parts and reports a bad or repeated one; `seen` maps each code
// already defined to its line.
std::optional<std::vector<std::string>> codeOf(const TomlEntry& entry, std::size_t parts,
                                               std::string_view what,
                                               std::map<std::string, int>& seen) {
    // The code is required, so a missing one is reported by text() itself.
    auto text = entry.text("code", true);
    if (!text) {
        return std::nullopt;
    }
    auto code = splitCode(*text, parts);
    if (!code) {
        // Indexed by `parts` (1 to 3); entry 0 is unused.
        static const char* const kExamples[] = {"", "\"01\"", "\"01.02\"", "\"01.02.03\""};
        entry.file().problems().add(entry.file().path(), entry.lineOf("code"),
                                    "bad " + std::string(what) + " code \"" + *text +
                                        "\": write it like " + kExamples[parts] +
                                        " (one or two digits per part)");
        return std::nullopt;
    }
    // The code is recorded only when it was well formed, and the first line that defined it is
    // kept for the repeat message.
    auto [at, inserted] = seen.emplace(*text, entry.lineOf("code"));
    if (!inserted) {
        entry.file().problems().add(entry.file().path(), entry.lineOf("code"),
                                    std::string(what) + " " + *text +
                                        " is already defined at line " +
                                        std::to_string(at->second));
        return std::nullopt;
    }
    return code;
}

// A missing [course] is reported by section(). title falls back to "" and base to true. The
// picture is read relative to the source folder, and one that is not a readable picture is
// reported and cleared.
void loadRecord(const std::filesystem::path& sourceDir, const TomlEntry& root, Language language,
                Course& course) {
    auto section = root.section("course", true);
    if (!section) {
        return;
    }
    section->allowOnly({"title", "subtitle", "base", "picture"});
    course.record.title = nameOf(*section, "title", language, true).value_or("");
    course.record.subtitle = nameOf(*section, "subtitle", language, false).value_or("");
    course.record.base = section->flag("base").value_or(true);
    course.record.kaz = kazFlagOf(language);
    if (auto picture = section->text("picture", false)) {
        course.titlePicture = readNamedFile(sourceDir, *picture, root.file().path(),
                                            section->lineOf("picture"), root.file().problems())
                                  .value_or("");
        if (!course.titlePicture.empty() && !isReadablePicture(course.titlePicture)) {
            root.file().problems().add(root.file().path(), section->lineOf("picture"),
                                       "'" + *picture + "' is not a BMP or PNG picture");
            course.titlePicture.clear();
        }
    }
}

void loadCatalogue(const TomlEntry& root, Language language, Course& course) {
    // All blocks are read before any module, and all modules before any unit, so their order in
    // the file does not matter. A code counts as defined once codeOf accepts it, even when its
    // name was rejected.
    std::map<std::string, int> blocks, modules, units;
    for (const TomlEntry& entry : root.entries("block")) {
        entry.allowOnly({"code", "name"});
        auto code = codeOf(entry, 1, "block", blocks);
        auto name = nameOf(entry, "name", language, true);
        if (code && name) {
            course.blocks.push_back({(*code)[0], *name});
        }
    }
    for (const TomlEntry& entry : root.entries("module")) {
        entry.allowOnly({"code", "name"});
        auto code = codeOf(entry, 2, "module", modules);
        auto name = nameOf(entry, "name", language, true);
        if (code && !blocks.contains((*code)[0])) {
            entry.problem("module " + joinCode(*code) + ": its block " + (*code)[0] +
                          " is not defined");
        } else if (code && name) {
            course.modules.push_back({(*code)[0], (*code)[1], *name});
        }
    }
    for (const TomlEntry& entry : root.entries("unit")) {
        entry.allowOnly({"code", "name"});
        auto code = codeOf(entry, 3, "unit", units);
        auto name = nameOf(entry, "name", language, true);
        if (code && !modules.contains((*code)[0] + "." + (*code)[1])) {
            entry.problem("unit " + joinCode(*code) + ": its module " + (*code)[0] + "." +
                          (*code)[1] + " is not defined");
        } else if (code && name) {
            course.units.push_back({(*code)[0], (*code)[1], (*code)[2], *name});
            // Reported once, when the count first passes kMaxUnits; that unit and later ones are
            // still kept.
            if (course.units.size() == kMaxUnits + 1) {
                entry.problem("unit " + joinCode(*code) + ": a course holds at most " +
                              std::to_string(kMaxUnits) +
                              " units (the learners' table traektory.dbf has a column for the "
                              "login and one per unit, and a dBASE table at most " +
                              std::to_string(dbase::kMaxCreatedFields) + " columns)");
            }
        }
    }
}

void loadCredits(const TomlEntry& root, Language language, Course& course) {
    for (const TomlEntry& entry : root.entries("credit")) {
        entry.allowOnly({"group", "name", "workplace", "position"});
        auto group = entry.text("group", true);
        // A missing group is reported by text(), and an unknown one here; either way predmet stays
        // empty and the credit is dropped.
        std::optional<bool> predmet;
        if (group == "programmers") {
            predmet = false;
        } else if (group == "specialists") {
            predmet = true;
        } else if (group) {
            entry.file().problems().add(entry.file().path(), entry.lineOf("group"),
                                        "group must be \"programmers\" or \"specialists\"");
        }
        auto name = nameOf(entry, "name", language, true);
        auto workplace = nameOf(entry, "workplace", language, false);
        auto position = nameOf(entry, "position", language, false);
        if (predmet && name) {
            course.credits.push_back(
                {*name, workplace.value_or(""), position.value_or(""), *predmet});
        }
    }
}

// [files]: files the builder writes, named in the letter case an old course has them in.
void loadFileNames(const TomlEntry& root, Course& course) {
    // [files] is optional; without it every file keeps its usual name.
    auto section = root.section("files", false);
    if (!section) {
        return;
    }
    for (const auto& [key, node] : section->table()) {
        const std::string usual(key.str());
        auto name = section->text(usual, true);
        if (!name) {
            continue;
        }
        std::string problem;
        // The key must be one of kRenamableFiles, and the value must lower-case to that key: for a
        // key "test1.dbf", "TEST1.DBF" passes and "test2.dbf" fails. A bad entry is reported and
        // left out.
        if (std::find(kRenamableFiles.begin(), kRenamableFiles.end(), usual) ==
            kRenamableFiles.end()) {
            problem = "'" + usual + "' is not a file whose name can be given: write one of ";
            for (const std::string& renamable : kRenamableFiles) {
                problem += (renamable == kRenamableFiles.front() ? "" : ", ") + renamable;
            }
        } else if (coursedb::asciiLowerCase(*name) != usual) {
            problem = "'" + *name + "' must be the name " + usual + " in another letter case";
        }
        if (problem.empty()) {
            course.fileNames[usual] = *name;
        } else {
            root.file().problems().add(root.file().path(), section->lineOf(usual), problem);
        }
    }
}

} // namespace

void loadCourseFile(const std::filesystem::path& sourceDir, Language language, Course& course,
                    SourceProblems& problems) {
    std::filesystem::path path = sourceDir / "course.toml";
    if (!std::filesystem::exists(path)) {
        problems.add(path, 0, "missing: every course source needs its course.toml");
        return;
    }
    TomlFile file(path, problems);
    TomlEntry root(file, file.root());
    root.allowOnly({"course", "block", "module", "unit", "credit", "files"});
    loadRecord(sourceDir, root, language, course);
    loadCatalogue(root, language, course);
    loadCredits(root, language, course);
    loadFileNames(root, course);
}

} // namespace course_builder
