/*
 * Writes an ExportedCourse into a source folder. course.toml gets the record, the file names, the
 * catalogue and the credits; questions, dictionary words and text rows go into their own TOML
 * files with side files. The picture is written as titul.bmp, the content files under pages/, and
 * the notes file last. Every text value passes through tomlString. The questions, dictionary and
 * texts files are written only when there is something to put in them, and a failed write throws
 * DataError.
 */
#include "course_export_writer.h"

#include "course_code.h"
#include "kazakh_letters.h"
#include "source_files.h"
#include "source_parts.h"

#include <cstdio>
#include <map>
#include <sstream>
#include <tuple>

namespace course_builder {

namespace fs = std::filesystem;

namespace {

// `text` as a TOML basic string: quotes, backslashes and control characters escaped.
std::string tomlString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string buildCommand(Language language) {
    return "coursebook-build SOURCE_DIR OUT_DIR --language " + std::string(languageName(language));
}

// Optional keys are written only when they differ from what loadRecord assumes: a non-empty
// subtitle, a picture, and base only when false, since it defaults to true.
std::string courseFile(const ExportedCourse& exported, const fs::path& origin) {
    const Course& course = exported.course;
    std::ostringstream out;
    out << "# Exported from " << origin.string() << ". Build it again with\n#   "
        << buildCommand(exported.language) << "\n# " << kExportNotesFile
        << " lists what the built course holds otherwise than the original.\n\n"
        << "[course]\ntitle = " << tomlString(course.record.title) << "\n";
    if (!course.record.subtitle.empty()) {
        out << "subtitle = " << tomlString(course.record.subtitle) << "\n";
    }
    if (!course.titlePicture.empty()) {
        out << "picture = \"titul.bmp\"\n";
    }
    if (!course.record.base) {
        out << "base = false\n";
    }
    if (!course.fileNames.empty()) {
        out << "\n[files]\n";
        // fileNames is a map, so the [files] lines come out sorted by the usual name.
        for (const auto& [usual, name] : course.fileNames) {
            out << tomlString(usual) << " = " << tomlString(name) << "\n";
        }
    }
    for (const Block& block : course.blocks) {
        out << "\n[[block]]\ncode = " << tomlString(block.kodbl)
            << "\nname = " << tomlString(block.name) << "\n";
    }
    for (const Module& module : course.modules) {
        out << "\n[[module]]\ncode = " << tomlString(joinCode({module.kodbl, module.kodmod}))
            << "\nname = " << tomlString(module.name) << "\n";
    }
    for (const Unit& unit : course.units) {
        out << "\n[[unit]]\ncode = " << tomlString(joinCode({unit.kodbl, unit.kodmod, unit.kodun}))
            << "\nname = " << tomlString(unit.name) << "\n";
    }
    for (const Credit& credit : course.credits) {
        // predmet true maps to "specialists", the reverse of loadCredits.
        out << "\n[[credit]]\ngroup = " << (credit.predmet ? "\"specialists\"" : "\"programmers\"")
            << "\nname = " << tomlString(credit.fio) << "\n";
        if (!credit.rab.empty()) {
            out << "workplace = " << tomlString(credit.rab) << "\n";
        }
        if (!credit.dol.empty()) {
            out << "position = " << tomlString(credit.dol) << "\n";
        }
    }
    return out.str();
}

// questions.toml, and each question's RTF document as questions/<unit>-<n>.rtf.
void writeQuestions(const Course& course, const fs::path& sourceDir) {
    if (course.questions.empty()) {
        return;
    }
    std::ostringstream out;
    // Questions are numbered per unit from 1 in stored order: two questions of one unit become
    // <unit>-1.rtf and <unit>-2.rtf.
    std::map<std::string, int> questionsOfUnit;
    for (const Question& question : course.questions) {
        const std::string unit = joinCode({question.kodbl, question.kodmod, question.kodun});
        const std::string file =
            "questions/" + unit + "-" + std::to_string(++questionsOfUnit[unit]) + ".rtf";
        writeWholeFile(sourceDir / file, question.rtf);
        std::string right;
        int rightCount = 0;
        for (std::size_t k = 0; k < question.right.size(); ++k) {
            if (question.right[k]) {
                right += (right.empty() ? "" : ", ") + std::to_string(k + 1);
                ++rightCount;
            }
        }
        // One right answer is written as a bare number, otherwise as an array: marks {false, true,
        // false, true} give "[2, 4]", and none gives "[]".
        out << "[[question]]\nunit = " << tomlString(unit) << "\nfile = " << tomlString(file)
            << "\nright = " << (rightCount == 1 ? right : "[" + right + "]") << "\n\n";
    }
    writeWholeFile(sourceDir / "questions.toml", out.str());
}

// dictionary.toml, and each word's sound as sounds/word-<n>.wav.
void writeDictionary(const Course& course, const fs::path& sourceDir) {
    if (course.words.empty()) {
        return;
    }
    std::ostringstream out;
    for (std::size_t k = 0; k < course.words.size(); ++k) {
        const Word& word = course.words[k];
        out << "[[word]]\nword = " << tomlString(word.word)
            << "\nmeaning = " << tomlString(word.meaning) << "\n";
        if (!word.wav.empty()) {
            // The number is the word's place among all words, so words without a sound leave gaps
            // in the numbering.
            const std::string file = "sounds/word-" + std::to_string(k + 1) + ".wav";
            writeWholeFile(sourceDir / file, word.wav);
            out << "sound = " << tomlString(file) << "\n";
        }
        out << "\n";
    }
    writeWholeFile(sourceDir / "dictionary.toml", out.str());
}

// texts.toml: each row and column that differs from the builder's standard table, and the last
// row in full when the table is longer than the standard one, so that the built table has as
// many rows.
void writeTexts(const Course& course, const fs::path& sourceDir) {
    Course standard;
    SourceProblems problems;
    loadStandardTexts(standard, problems);
    std::ostringstream out;
    for (std::size_t row = 0; row < course.texts.size(); ++row) {
        const InterfaceText& text = course.texts[row];
        // Rows past the standard table are compared with an empty InterfaceText, so only their
        // non-empty columns differ.
        InterfaceText given = row < standard.texts.size() ? standard.texts[row] : InterfaceText{};
        // Exported Kazakh texts were folded when read, so the standard is folded too; otherwise
        // every Kazakh cell would look changed.
        given.kazakh = foldKazakhLetters(given.kazakh); // as the table holds it
        // With 600 standard rows and 602 read, row 600 gets only its non-empty columns, but row
        // 601 gets all three, so the built table reaches 602 rows.
        const bool lastBeyondStandard =
            row + 1 == course.texts.size() && row >= standard.texts.size();
        std::string columns;
        for (auto [name, value, standardValue] :
             {std::tuple{"kazakh", &text.kazakh, &given.kazakh},
              std::tuple{"russian", &text.russian, &given.russian},
              std::tuple{"english", &text.english, &given.english}}) {
            if (*value != *standardValue || lastBeyondStandard) {
                columns += std::string(name) + " = " + tomlString(*value) + "\n";
            }
        }
        if (!columns.empty()) {
            out << "[" << row << "]\n" << columns << "\n";
        }
    }
    // No row differs: texts.toml is not written and the builder uses its standard table.
    if (!out.str().empty()) {
        writeWholeFile(sourceDir / "texts.toml", out.str());
    }
}

std::string notesFile(const ExportedCourse& exported, const fs::path& origin) {
    std::ostringstream out;
    out << "Course source exported from " << origin.string() << ".\n"
        << "Build it again with: " << buildCommand(exported.language) << "\n\n";
    if (exported.notes.empty()) {
        out << "Every table and file of the course comes back as it was.\n";
    } else {
        out << "What the built course holds otherwise than the original:\n";
        for (const std::string& note : exported.notes) {
            out << "- " << note << "\n";
        }
    }
    return out.str();
}

} // namespace

void writeCourseSource(const ExportedCourse& exported, const fs::path& origin,
                       const fs::path& sourceDir) {
    const Course& course = exported.course;
    // The notes file is written last.
    writeWholeFile(sourceDir / "course.toml", courseFile(exported, origin));
    if (!course.titlePicture.empty()) {
        writeWholeFile(sourceDir / "titul.bmp", course.titlePicture);
    }
    writeQuestions(course, sourceDir);
    writeDictionary(course, sourceDir);
    writeTexts(course, sourceDir);
    for (const ContentFile& file : course.files) {
        // Content files keep their relative path and letter case under pages/.
        writeWholeFile(sourceDir / fs::path("pages") / file.path, file.bytes);
    }
    writeWholeFile(sourceDir / kExportNotesFile, notesFile(exported, origin));
}

} // namespace course_builder
