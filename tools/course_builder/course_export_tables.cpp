// The dBASE tables of a course folder read back for an export: the question bank and the
// interface text table become part of the source; the others are only compared with what the
// builder writes.
#include "course_export_parts.h"
#include "course_tables.h"
#include "kazakh_letters.h"
#include "source_parts.h"

#include "common/data_error.h"
#include "dbase/table.h"

#include <algorithm>

namespace course_builder {

namespace fs = std::filesystem;

namespace {

// Rows are numbered from 0, so at most 1000 rows (0 to 999) are kept.
constexpr std::size_t kLastTextRow = 999; // the highest row texts.toml takes

// Gives "name" + type letter + length for each field, comma-separated, e.g. "kodbl C2, vopr M10".
std::string fieldList(const std::vector<dbase::FieldDef>& fields) {
    std::string text;
    for (const dbase::FieldDef& field : fields) {
        text += (text.empty() ? "" : ", ") + field.name + " " + field.type +
                std::to_string(field.length);
    }
    return text;
}

// Opens the table `name` and notes where its fields or code page differ from the ones the
// builder writes it with; nullopt when there is no table that may be opened.
std::optional<dbase::Table> openTable(const CourseFolderFiles& folder, std::string_view name,
                                      const std::vector<dbase::FieldDef>& builderFields,
                                      ExportedCourse& exported,
                                      dbase::CodePage builderCodePage = kCourseTableCodePage) {
    const auto file = tableFile(folder, name, exported);
    if (!file) {
        return std::nullopt;
    }
    // Only a failed verify is caught: the table stays open and the records it can still read are
    // used.
    dbase::Table table = dbase::Table::open(folder.root / *file);
    const std::string prefix = std::string(name) + ": ";
    try {
        table.verify();
    } catch (const DataError& damage) {
        exported.notes.push_back(prefix +
                                 "damaged; only the records that could be read are "
                                 "exported (" +
                                 damage.what() + ")");
    }
    // Any difference, in order, name, type or length, gives one note naming both field lists.
    if (table.fields() != builderFields) {
        exported.notes.push_back(prefix + "its fields (" + fieldList(table.fields()) +
                                 ") are written as (" + fieldList(builderFields) + ")");
    }
    // user.dbf is compared with a different code page than the course tables (see
    // noteOtherTables).
    if (table.codePage() != builderCodePage) {
        exported.notes.push_back(
            prefix + "written in code page " + dbase::codePageName(builderCodePage) +
            " instead of " + dbase::codePageName(table.codePage()) + " (the texts stay the same)");
    }
    return table;
}

// Each record in turn, as `visit(recordNumber)` with the table standing on it.
template <typename Visit> void eachRecord(dbase::Table& table, Visit visit) {
    // An empty table visits nothing and is never positioned.
    if (table.isEmpty()) {
        return;
    }
    // Visits the records in stored order; the record number is passed on only for the notes.
    for (table.first(); !table.eof(); table.next()) {
        visit(table.recNo());
    }
}

// A column the table lacks reads as empty text, so a table with other fields can still be read.
std::string fieldText(const dbase::Table& table, std::string_view field) {
    return table.hasField(field) ? table.text(field) : std::string();
}

// A question belongs to a unit only when all three codes match.
bool unitExists(const Course& course, const Question& question) {
    return std::any_of(course.units.begin(), course.units.end(), [&](const Unit& unit) {
        return unit.kodbl == question.kodbl && unit.kodmod == question.kodmod &&
               unit.kodun == question.kodun;
    });
}

// `utf8` with every character that code page 1251 lacks replaced by "?"; `replaced` is set
// when there was one.
std::string within1251(const std::string& utf8, bool& replaced) {
    // Fast path: when the whole text encodes, it is returned unchanged and `replaced` is left
    // alone.
    static const dbase::TextCodec codec(kCourseTableCodePage);
    if (codec.encode(utf8)) {
        return utf8;
    }
    std::string result;
    // Walks one UTF-8 character at a time, a lead byte plus its 10xxxxxx continuation bytes. For
    // example, "x✓y" gives "x", the three bytes of ✓, then "y"; ✓ does not encode, so the result
    // is "x?y".
    for (std::size_t at = 0; at < utf8.size();) {
        std::size_t length = 1;
        while (at + length < utf8.size() && (utf8[at + length] & 0xC0) == 0x80) {
            ++length;
        }
        const std::string character = utf8.substr(at, length);
        const bool fits = codec.encode(character).has_value();
        result += fits ? character : "?";
        // `replaced` is only ever set, never cleared, so one flag can gather several calls, as
        // readTextTable does for its three columns.
        replaced = replaced || !fits;
        at += length;
    }
    return result;
}

} // namespace

std::optional<fs::path> tableFile(const CourseFolderFiles& folder, std::string_view name,
                                  ExportedCourse& exported) {
    // A link beside the name wins even when a regular file of that name also exists.
    if (folder.hasLinkBeside(name)) {
        exported.notes.push_back(std::string(name) +
                                 ": a symbolic link or special file of its name stands in the "
                                 "course folder; the table is not read");
        return std::nullopt;
    }
    auto file = folder.topLevel(name);
    // The file exists in another letter case. Renamable names keep that case through fileNames,
    // which becomes [files] in course.toml; any other name is noted, since the builder writes it
    // as `name`.
    if (file && file->string() != name) {
        if (std::find(kRenamableFiles.begin(), kRenamableFiles.end(), name) !=
            kRenamableFiles.end()) {
            exported.course.fileNames[std::string(name)] = file->string();
        } else {
            exported.notes.push_back(file->string() + ": written as " + std::string(name));
        }
    }
    return file;
}

void readQuestionBank(const CourseFolderFiles& folder, ExportedCourse& exported) {
    auto table = openTable(folder, "test1.dbf", questionBankFields(), exported);
    if (!table) {
        exported.notes.push_back("test1.dbf: missing; the builder writes an empty question bank");
        return;
    }
    eachRecord(*table, [&](long record) {
        const std::string where = "test1.dbf, record " + std::to_string(record) + ": ";
        // Codes, then the raw bytes of vopr as the RTF document; `right` starts out
        // value-initialised.
        Question question{fieldText(*table, "kodbl"),
                          fieldText(*table, "kodmod"),
                          fieldText(*table, "kodun"),
                          table->hasField("vopr") ? table->bytes("vopr") : std::string(),
                          {}};
        // The answer fields are ot1ch, ot2ch and so on, one per entry of `right`. Only the exact
        // text "True" marks a right answer; any other value is false, and an empty value also gets
        // a note.
        for (std::size_t k = 0; k < question.right.size(); ++k) {
            const std::string answer = "ot" + std::to_string(k + 1);
            const std::string mark = fieldText(*table, answer + "ch");
            question.right[k] = mark == "True";
            if (mark.empty()) {
                exported.notes.push_back(where + answer + "ch holds no value: written as false");
            }
            // Answer texts held as memos are dropped; only the right/wrong marks are kept.
            if (table->hasField(answer) && !table->bytes(answer).empty()) {
                exported.notes.push_back(where + answer +
                                         " holds a memo, which a course source does not "
                                         "carry; left out");
            }
        }
        // Checked against the catalogue, so readCourseDatabase must have run first. A question
        // with an unknown unit is dropped before its RTF is looked at.
        if (!unitExists(exported.course, question)) {
            exported.notes.push_back(where + "its unit " + question.kodbl + "." + question.kodmod +
                                     "." + question.kodun +
                                     " is not in the catalogue; the question is left out");
        } else if (!question.rtf.starts_with("{\\rtf")) {
            exported.notes.push_back(where + "vopr is not an RTF document; the question is "
                                             "left out");
        } else {
            exported.course.questions.push_back(std::move(question));
        }
    });
}

void readTextTable(const CourseFolderFiles& folder, ExportedCourse& exported) {
    auto table = openTable(folder, "language.dbf", textTableFields(), exported);
    if (!table) {
        exported.notes.push_back("language.dbf: missing; the builder writes its standard table");
        return;
    }
    std::vector<InterfaceText>& texts = exported.course.texts;
    eachRecord(*table, [&](long record) {
        // After 1000 rows the rest are skipped; the note is added only on the first skipped
        // record, when the size is exactly 1000.
        if (texts.size() > kLastTextRow) {
            if (texts.size() == kLastTextRow + 1) {
                exported.notes.push_back("language.dbf: the rows after row 999 are left out");
            }
            return;
        }
        bool replaced = false;
        // The Kazakh column is folded before the code-page check. `replaced` is shared by all
        // three columns, so a record gets at most one note.
        texts.push_back({within1251(foldKazakhLetters(fieldText(*table, "kazakh")), replaced),
                         within1251(fieldText(*table, "russian"), replaced),
                         within1251(fieldText(*table, "english"), replaced)});
        if (replaced) {
            exported.notes.push_back("language.dbf, record " + std::to_string(record) +
                                     ": a character code page 1251 lacks is written as ?");
        }
    });
    // The standard table is loaded only to count its rows; its problems are ignored. For example,
    // with 500 rows read and 600 standard ones, the note reads "rows 500 to 599".
    Course standard;
    SourceProblems problems;
    loadStandardTexts(standard, problems);
    if (texts.size() < standard.texts.size()) {
        exported.notes.push_back("language.dbf: rows " + std::to_string(texts.size()) + " to " +
                                 std::to_string(standard.texts.size() - 1) +
                                 " are added from the builder's standard table");
    }
}

void noteOtherTables(const CourseFolderFiles& folder, ExportedCourse& exported) {
    if (auto video = openTable(folder, "video.dbf", videoCatalogueFields(), exported)) {
        if (!video->isEmpty()) {
            exported.notes.push_back("video.dbf: its " + std::to_string(video->recordCount()) +
                                     " records are not part of a course source; the builder "
                                     "writes it empty");
        }
    } else {
        exported.notes.push_back("video.dbf: missing; the builder writes an empty one");
    }
    // Words come from readCourseDatabase, which must have run before this.
    const bool hasWords = !exported.course.words.empty();
    if (auto vocab = openTable(folder, "vocab.dbf", dictionaryMarkerFields(), exported)) {
        // The builder writes vocab.dbf empty, and only when there are words, so a table with
        // records, or one in a course without words, both differ.
        if (!vocab->isEmpty() || !hasWords) {
            exported.notes.push_back("vocab.dbf: the builder writes it empty, and only for a "
                                     "course with dictionary words");
        }
    } else if (hasWords) {
        exported.notes.push_back("vocab.dbf: missing; the builder writes an empty one, since "
                                 "the course has dictionary words");
    }
    // The learner register is compared with the records code page, not the course tables' one.
    if (auto learners = openTable(folder, "user.dbf", learnerRegisterFields(), exported,
                                  dbase::kRecordsCodePage)) {
        if (!learners->isEmpty()) {
            exported.notes.push_back("user.dbf: its " + std::to_string(learners->recordCount()) +
                                     " learners are records, not part of a course source; the "
                                     "built course starts with none");
        }
    } else {
        exported.notes.push_back("user.dbf: missing; the builder writes an empty learner "
                                 "register");
    }
    // These are only looked up by name and never opened, so neither their fields nor a link beside
    // them are checked.
    for (const char* records : {"traektory.dbf", "journal.dbf"}) {
        if (folder.topLevel(records)) {
            exported.notes.push_back(std::string(records) +
                                     ": learners' records, not part of a course source; left "
                                     "out");
        }
    }
}

} // namespace course_builder
