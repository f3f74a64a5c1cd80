// unit.mdb read back for an export: every table in stored order, as the builder would write it.
#include "course_code.h"
#include "course_export_parts.h"
#include "source_parts.h"

#include "common/data_error.h"
#include "coursedb/jet_file.h"
#include "coursedb/logical_value.h"
#include "coursedb/plain_text.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <set>

namespace course_builder {

namespace {

// The expected name and column order of one table, in the lowercase form the builder writes;
// positions in columns are the column indexes that Rows takes.
struct TableShape {
    const char* name;
    std::vector<std::string> columns;
    bool required; // a folder whose unit.mdb lacks it is not a course
};

// Entries are reached by index (0 kb, 1 blok, 2 modul, 3 unit, 4 vocab, 5 avtor), so reordering
// this list changes which table each reader gets.
const std::vector<TableShape> kTables = {
    {"kb", {"zagolovok", "zagolovok2", "base", "kaz"}, true},
    {"blok", {"kodbl", "namebl"}, true},
    {"modul", {"kodbl", "kodmod", "namemod"}, true},
    {"unit", {"kodbl", "kodmod", "kodun", "nameun"}, true},
    {"vocab", {"word", "znach", "ozvuch"}, false},
    {"avtor", {"fio", "rab", "dol", "predmet"}, false},
};

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

// The rows of one table, read by column name (letter case aside); a missing column reads NULL.
class Rows {
public:
    // Maps each expected column, by its position in the shape, to its index in the stored table,
    // or to nothing when the table lacks it, so the stored column order does not matter to
    // readers.
    Rows(const coursedb::Table& table, const TableShape& shape) : table_(table) {
        for (const std::string& column : shape.columns) {
            columns_.push_back(table.findColumn(column));
        }
    }
    std::size_t size() const { return table_.rows.size(); }
    const coursedb::Cell& cell(std::size_t row, std::size_t column) const {
        // One shared empty cell answers for every missing column, so callers always get a
        // reference.
        static const coursedb::Cell kNull;
        return columns_[column] ? table_.rows[row][*columns_[column]] : kNull;
    }
    std::string text(std::size_t row, std::size_t column) const {
        // A NULL cell or a missing column reads as an empty string.
        return cell(row, column).value_or("");
    }
    std::optional<bool> logical(std::size_t row, std::size_t column,
                                const std::string& where) const {
        // A missing column gives nullopt without any conversion; otherwise the cell is converted
        // along with its stored column type and the row's location.
        if (!columns_[column]) {
            return std::nullopt;
        }
        return coursedb::logicalValue(cell(row, column), table_.columns[*columns_[column]].type,
                                      where);
    }

private:
    const coursedb::Table& table_;
    std::vector<std::optional<std::size_t>> columns_;
};

// Reads unit.mdb into exported_.course and adds a note for each thing the builder would write
// differently.
class DatabaseReader {
public:
    DatabaseReader(const std::filesystem::path& file, ExportedCourse& exported)
        : jet_(file), exported_(exported) {}

    void read() {
        const std::vector<std::string> names = jet_.tableNames();
        // Names are lowercased once, so the presence checks ignore letter case. Every required
        // table is checked before any table is read.
        std::set<std::string> present;
        for (const std::string& name : names) {
            present.insert(coursedb::asciiLowerCase(name));
        }
        for (const TableShape& shape : kTables) {
            if (shape.required && !present.contains(shape.name)) {
                throw DataError(jet_.path().string() + ": not a course: it has no table '" +
                                shape.name + "'");
            }
        }
        for (const std::string& name : names) {
            const std::string lower = coursedb::asciiLowerCase(name);
            if (std::none_of(kTables.begin(), kTables.end(),
                             [&](const TableShape& shape) { return lower == shape.name; })) {
                note("table '" + name + "' is not part of a course source and is left out");
            }
        }
        readRecord(table(kTables[0]));
        // The catalogue is read after the record. It reads blocks, then modules, then units,
        // because each level is checked against the codes taken at the level above.
        readCatalogue();
        if (present.contains("vocab")) {
            readWords(table(kTables[4]));
        } else {
            note("there is no table vocab: the builder writes an empty one");
        }
        if (present.contains("avtor")) {
            readCredits(table(kTables[5]));
        } else {
            note("there is no table avtor: the builder writes an empty one");
        }
    }

private:
    void note(const std::string& what) { exported_.notes.push_back("unit.mdb: " + what); }

    // Row numbers in messages are 1-based, so row index 0 is reported as row 1.
    std::string where(const TableShape& shape, std::size_t row) const {
        return jet_.path().string() + ", table " + shape.name + ", row " + std::to_string(row + 1);
    }

    // Reads the table `shape` names and notes where its name or columns differ from the ones
    // the builder writes.
    Rows table(const TableShape& shape) {
        // The table is kept in tables_ because the Rows returned below holds a reference to it.
        tables_.push_back(jet_.readTable(shape.name));
        const coursedb::Table& read = tables_.back();
        // The table can come back under a name in a letter case other than the lowercase one asked
        // for. That difference is noted.
        if (read.name != shape.name) {
            note("table '" + read.name + "' is written as '" + shape.name + "'");
        }
        std::vector<std::string> columns;
        for (const coursedb::Column& column : read.columns) {
            columns.push_back(column.name);
        }
        // Any difference in the names, order or count of columns gives a single note, even when
        // Rows can still find every expected column.
        if (columns != shape.columns) {
            note("table " + std::string(shape.name) + ": its columns (" + joined(columns) +
                 ") are written as (" + joined(shape.columns) + ")");
        }
        return Rows(read, shape);
    }

    void readRecord(const Rows& kb) {
        // Zero rows or several rows each give a note; with several rows, only the first is read.
        if (kb.size() != 1) {
            note("table kb has " + std::to_string(kb.size()) +
                 " rows: the builder writes exactly one" +
                 (kb.size() == 0 ? ", with an empty title" : ", the first"));
        }
        if (kb.size() == 0) {
            // With no row, kaz is taken from the language already in exported_, and title and
            // subtitle stay empty.
            exported_.course.record.kaz = kazFlagOf(exported_.language);
            return;
        }
        CourseRecord& record = exported_.course.record;
        record.title = kb.text(0, 0);
        record.subtitle = kb.text(0, 1);
        const auto base = kb.logical(0, 2, where(kTables[0], 0));
        if (!base) {
            note("kb.base holds no value: the builder writes true");
        }
        // When base reads as no value, true is used, as the note says.
        record.base = base.value_or(true);
        record.kaz = kb.logical(0, 3, where(kTables[0], 0));
        // kaz may stay empty; the language is then whatever languageOfKazFlag gives for an empty
        // flag.
        exported_.language = content::languageOfKazFlag(record.kaz);
    }

    // A row's code parts when the builder takes them: parts of 1 or 2 digits, not defined
    // before, whose parent is defined; otherwise the row is noted and left out.
    bool takeCode(const std::vector<std::string>& parts, const std::string& what,
                  std::set<std::string>& seen, const std::set<std::string>* parents) {
        // Joining and then splitting checks all parts together. A block code "1.2" joins to "1.2",
        // splits into two parts instead of one and is refused. An empty part makes splitCode fail.
        const std::string code = joinCode(parts);
        if (!splitCode(code, parts.size())) {
            note(what + " \"" + code + "\": the code is not 1 or 2 digits per part; left out");
            return false;
        }
        // The parent is every part but the last, so unit {01, 02, 03} needs module 01.02 in
        // parents. parents holds only the codes that were taken, so the units of a refused module
        // are refused too.
        if (parents && !parents->contains(joinCode({parts.begin(), parts.end() - 1}))) {
            note(what + " " + code + ": its parent is not defined; left out");
            return false;
        }
        // The seen check comes last, so when two rows share a code the first one taken wins, and a
        // row refused earlier never enters seen.
        if (!seen.insert(code).second) {
            note(what + " " + code + " is defined again; the second row is left out");
            return false;
        }
        return true;
    }

    void readCatalogue() {
        Course& course = exported_.course;
        std::set<std::string> blocks, modules, units;
        const Rows blok = table(kTables[1]);
        for (std::size_t r = 0; r < blok.size(); ++r) {
            if (takeCode({blok.text(r, 0)}, "block", blocks, nullptr)) {
                course.blocks.push_back({blok.text(r, 0), blok.text(r, 1)});
            }
        }
        const Rows modul = table(kTables[2]);
        for (std::size_t r = 0; r < modul.size(); ++r) {
            if (takeCode({modul.text(r, 0), modul.text(r, 1)}, "module", modules, &blocks)) {
                course.modules.push_back({modul.text(r, 0), modul.text(r, 1), modul.text(r, 2)});
            }
        }
        const Rows unit = table(kTables[3]);
        for (std::size_t r = 0; r < unit.size(); ++r) {
            if (takeCode({unit.text(r, 0), unit.text(r, 1), unit.text(r, 2)}, "unit", units,
                         &modules)) {
                course.units.push_back(
                    {unit.text(r, 0), unit.text(r, 1), unit.text(r, 2), unit.text(r, 3)});
            }
        }
    }

    void readWords(const Rows& vocab) {
        for (std::size_t r = 0; r < vocab.size(); ++r) {
            // An empty sound cell means the word has no sound. A sound that isn't WAV is dropped,
            // but the word is kept.
            std::string wav = vocab.text(r, 2);
            if (!wav.empty() && !isWav(wav)) {
                note("word " + std::to_string(r + 1) + " (" + vocab.text(r, 0) +
                     "): its sound is not a WAV file and is left out");
                wav.clear();
            }
            exported_.course.words.push_back({vocab.text(r, 0), vocab.text(r, 1), wav});
        }
    }

    void readCredits(const Rows& avtor) {
        for (std::size_t r = 0; r < avtor.size(); ++r) {
            // When predmet reads as no value, false is used, which the note calls the first group.
            const auto predmet = avtor.logical(r, 3, where(kTables[5], r));
            if (!predmet) {
                note("credit " + std::to_string(r + 1) + " (" + avtor.text(r, 0) +
                     ") belongs to no group: it is written in the first group");
            }
            exported_.course.credits.push_back(
                {avtor.text(r, 0), avtor.text(r, 1), avtor.text(r, 2), predmet.value_or(false)});
        }
    }

    coursedb::JetFile jet_;
    ExportedCourse& exported_;
    // A deque keeps references to earlier tables valid as later ones are added, which a vector's
    // reallocation would not.
    std::deque<coursedb::Table> tables_; // kept while their Rows are in use
};

} // namespace

void readCourseDatabase(const CourseFolderFiles& folder, ExportedCourse& exported) {
    // tableFile gives unit.mdb's path relative to the folder root, or nothing, in which case the
    // folder is not a course.
    const auto file = tableFile(folder, "unit.mdb", exported);
    if (!file) {
        throw DataError((folder.root / "unit.mdb").string() +
                        ": not a course: there is no unit.mdb");
    }
    DatabaseReader(folder.root / *file, exported).read();
}

} // namespace course_builder
