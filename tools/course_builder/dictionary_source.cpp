// dictionary.toml: the words of the course dictionary.
#include "source_files.h"
#include "source_parts.h"
#include "toml_entry.h"

namespace course_builder {

namespace {
// Counted in UTF-8 characters by characterCount, not in bytes, so a Cyrillic word may take up to
// 510 bytes.
constexpr std::size_t kMaxWordLength = 255; // characters of vocab.word
} // namespace

// Checks the RIFF header: "RIFF" at byte 0 and "WAVE" at byte 8, which needs at least 12 bytes.
bool isWav(std::string_view bytes) {
    return bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE";
}

void loadDictionaryFile(const std::filesystem::path& sourceDir, Language language, Course& course,
                        SourceProblems& problems) {
    std::filesystem::path path = sourceDir / "dictionary.toml";
    if (!std::filesystem::exists(path)) {
        return;
    }
    TomlFile file(path, problems);
    TomlEntry root(file, file.root());
    root.allowOnly({"word"});
    for (const TomlEntry& entry : root.entries("word")) {
        entry.allowOnly({"word", "meaning", "sound"});
        auto word = entry.localizedText("word", language, true);
        auto meaning = entry.localizedText("meaning", language, true);
        std::string wav;
        // The sound is optional. When the named file cannot be read, wav stays empty and no WAV
        // check is made.
        if (auto sound = entry.localizedText("sound", language, false)) {
            wav = readNamedFile(sourceDir, *sound, path, entry.lineOf("sound"), problems)
                      .value_or("");
            if (!wav.empty() && !isWav(wav)) {
                problems.add(path, entry.lineOf("sound"), "'" + *sound + "' is not a WAV file");
            }
        }
        // A word that is too long is reported and dropped. An entry lacking its word or meaning is
        // not added, and a word without a sound is stored with an empty wav.
        if (word && characterCount(*word) > kMaxWordLength) {
            problems.add(path, entry.lineOf("word"), "'word' is longer than 255 characters");
        } else if (word && meaning) {
            course.words.push_back({*word, *meaning, wav});
        }
    }
}

} // namespace course_builder
