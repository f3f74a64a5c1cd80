// questions.toml: each question's unit, RTF file (or plain question and answer texts) and right
// answers.
#include "course_code.h"
#include "question_document.h"
#include "source_files.h"
#include "source_parts.h"
#include "toml_entry.h"

#include <algorithm>

namespace course_builder {

namespace {

// Expects `code` to hold at least three parts, as splitCode(..., 3) gives them. A unit matches
// only when all three parts equal its kodbl, kodmod and kodun.
bool unitExists(const Course& course, const std::vector<std::string>& code) {
    return std::any_of(course.units.begin(), course.units.end(), [&](const Unit& unit) {
        return unit.kodbl == code[0] && unit.kodmod == code[1] && unit.kodun == code[2];
    });
}

// `right` is one answer number 1..5 or a list of them; an empty list marks no answer right.
std::optional<std::array<bool, 5>> rightAnswers(const TomlEntry& entry) {
    // A missing key is reported at the question's own line, since there is no node to point at.
    const toml::node* node = entry.table().get("right");
    if (!node) {
        entry.problem("missing key 'right' (the number of the right answer, 1 to 5)");
        return std::nullopt;
    }
    // A single number is taken as a one-element list, so both forms go through the same check. An
    // empty array leaves `numbers` empty and the result all false, which marks no answer right.
    std::vector<const toml::node*> numbers;
    if (const toml::array* list = node->as_array()) {
        for (const toml::node& element : *list) {
            numbers.push_back(&element);
        }
    } else {
        numbers.push_back(node);
    }
    std::array<bool, 5> right{};
    for (const toml::node* number : numbers) {
        auto value = number->value<std::int64_t>();
        // is_integer keeps out anything that is not a TOML integer. One bad element rejects the
        // whole key. The problem is reported at the line of `right` itself, not at the element.
        if (!number->is_integer() || !value || *value < 1 || *value > 5) {
            entry.file().problems().add(entry.file().path(), lineOf(*node),
                                        "'right' must be an answer number from 1 to 5, or a "
                                        "list of them like [1, 3]");
            return std::nullopt;
        }
        // Example: right = [1, 3] sets right[0] and right[2]. A repeated number only sets the same
        // flag again.
        right[static_cast<std::size_t>(*value - 1)] = true;
    }
    return right;
}

// `answers`: a list of five texts.
std::optional<std::array<std::string, 5>> answerTexts(const TomlEntry& entry) {
    // get_as gives null both when the key is missing and when it is not an array, so both cases
    // get the same message.
    const toml::array* list = entry.table().get_as<toml::array>("answers");
    std::array<std::string, 5> texts;
    if (list == nullptr || list->size() != texts.size() ||
        !std::all_of(list->begin(), list->end(),
                     [](const toml::node& answer) { return answer.is_string(); })) {
        entry.file().problems().add(entry.file().path(), entry.lineOf("answers"),
                                    "'answers' must be a list of five texts, the answers 1 to 5");
        return std::nullopt;
    }
    for (std::size_t k = 0; k < texts.size(); ++k) {
        // The dereference holds because every element was checked to be a string above.
        texts[k] = *(*list)[k].value<std::string>();
    }
    return texts;
}

// The document of a question given as `text` and `answers`, written so that its answers stand
// beside the test screens' marks.
std::optional<std::string> writtenQuestion(const TomlEntry& entry, Language language) {
    // Both are read before either result is tested, so problems in the text and in the answers are
    // reported together.
    auto question = entry.localizedText("text", language, true);
    auto answers = answerTexts(entry);
    if (!question || !answers) {
        return std::nullopt;
    }
    // questionDocument lays the text out with Qt at the question view's width, so this needs a
    // QGuiApplication.
    const QuestionDocument written = questionDocument(*question, *answers);
    // Any answer away from its mark rejects the whole question. The message names each such
    // answer, for example "1, 2, 5".
    if (!written.answersAwayFromMarks.empty()) {
        entry.problem("the answers " + answerNumbers(written.answersAwayFromMarks) +
                      " would not stand beside their marks on the test screens: keep the "
                      "question to four lines and each answer to one line");
        return std::nullopt;
    }
    return written.rtf;
}

} // namespace

void loadQuestionFile(const std::filesystem::path& sourceDir, Language language, Course& course,
                      SourceProblems& problems) {
    // A source without questions.toml just adds no questions; that is not a problem.
    std::filesystem::path path = sourceDir / "questions.toml";
    if (!std::filesystem::exists(path)) {
        return;
    }
    TomlFile file(path, problems);
    TomlEntry root(file, file.root());
    root.allowOnly({"question"});
    for (const TomlEntry& entry : root.entries("question")) {
        // Unknown keys are reported, but the entry is still read so its other problems show up
        // too.
        entry.allowOnly({"unit", "file", "text", "answers", "right"});
        auto unitText = entry.text("unit", true);
        // Either key alone marks the question as written from texts; writtenQuestion then reports
        // whichever of 'text' or 'answers' is missing.
        const bool written = entry.table().contains("text") || entry.table().contains("answers");
        // Giving both forms is reported, but loading goes on with the written form and the 'file'
        // key is ignored.
        if (written && entry.table().contains("file")) {
            entry.problem("give either 'file' or 'text' and 'answers', not both");
        }
        // The file name may be given per language; localizedText tries `language` first.
        auto fileName = written ? std::nullopt : entry.localizedText("file", language, true);
        // Read even when the unit or the document fails, so every problem of the entry is found in
        // one pass.
        auto right = rightAnswers(entry);
        std::optional<std::vector<std::string>> unit;
        if (unitText) {
            // splitCode yields nullopt unless the code splits into three parts.
            unit = splitCode(*unitText, 3);
            if (!unit) {
                problems.add(path, entry.lineOf("unit"),
                             "bad unit code \"" + *unitText + "\": write it like \"01.02.03\"");
            } else if (!unitExists(course, *unit)) {
                problems.add(path, entry.lineOf("unit"),
                             "unit " + *unitText + " is not defined in course.toml");
                // An undefined unit is cleared, so the question is not added below.
                unit.reset();
            }
        }
        std::optional<std::string> rtf;
        if (written) {
            rtf = writtenQuestion(entry, language);
        } else if (fileName) {
            // readNamedFile records its own problems for unsafe, missing or unreadable names.
            rtf = readNamedFile(sourceDir, *fileName, path, entry.lineOf("file"), problems);
            // Only the opening {\rtf is checked; the rest of the document is not parsed here.
            if (rtf && !rtf->starts_with("{\\rtf")) {
                problems.add(path, entry.lineOf("file"),
                             "'" + *fileName +
                                 "' is not an RTF document (it must begin with {\\rtf)");
                rtf.reset();
            }
        }
        // A question is added only when its unit, document and right answers all succeeded.
        // Otherwise its problems are already recorded.
        if (unit && rtf && right) {
            course.questions.push_back({(*unit)[0], (*unit)[1], (*unit)[2], *rtf, *right});
        }
    }
}

} // namespace course_builder
