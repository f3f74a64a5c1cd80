#pragma once
// CourseDb: the course database `unit.mdb`, read by our own Jet reader (JetFile) into plain
// structs. The reader checks every pointer and length against the file, so a damaged file is a
// DataError, never a crash or a freeze. A table that reads fewer rows than its definition counts
// is a DataError too.
//
// Owns its table source (normally the open database file, a JetFile). Each table is read in full
// the first time a call needs it and answered from memory afterwards; the file is only ever read,
// so a CourseDb reflects the file as it was when each table was first read.
// Table and field names match without regard to ASCII letter case. Codes compare as
// plain text (byte order): "1" sorts after "01" and does not equal it. A NULL text
// field reads as empty text (so a NULL code sorts first and matches no code).
// One thread at a time: the caches are not shared safely.
//
// Errors: every call may throw DataError, whose message names the file and what is
// wrong (missing file, missing table or field, a logical field holding a value that is
// not a truth value, a damaged file). A failed call leaves the object usable.
#include "coursedb/course_records.h"
#include "coursedb/table_source.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace coursedb {

class CourseDb {
public:
    // Opens the file and reads its table catalogue; throws DataError when it is missing or not
    // an Access database.
    explicit CourseDb(const std::filesystem::path& mdbFile);
    // Reads from `source` instead of a file (tests); `source` must not be null.
    explicit CourseDb(std::unique_ptr<const TableSource> source);

    const std::filesystem::path& path() const;

    // First record of `kb`; an empty `kb` gives empty texts and empty logical fields.
    CourseRecord courseRecord() const;

    // Throws DataError naming the file when a row of `blok`, `modul` or `unit` has no key code
    // (NULL): a catalogue row without its codes is damage.
    // What is made from the whole catalogue (a trajectory table) checks this first.
    void requireWholeCatalogue() const;

    // All blocks, by `kodbl`.
    std::vector<Block> blocks() const;
    // Modules of block `kodbl`, by `kodmod`.
    std::vector<Module> modules(std::string_view kodbl) const;
    // Units of module (`kodbl`, `kodmod`), by `kodun`.
    std::vector<Unit> units(std::string_view kodbl, std::string_view kodmod) const;
    // Units of block `kodbl`, in stored order.
    std::vector<Unit> unitsOfBlock(std::string_view kodbl) const;
    // Every unit, in stored order.
    std::vector<Unit> allUnits() const;
    // Every unit, by `kodbl`, `kodmod`, `kodun`.
    std::vector<Unit> allUnitsSorted() const;

    // The first stored row with these codes, or std::nullopt.
    std::optional<Block> block(std::string_view kodbl) const;
    std::optional<Module> module(std::string_view kodbl, std::string_view kodmod) const;
    std::optional<Unit> unit(std::string_view kodbl, std::string_view kodmod,
                             std::string_view kodun) const;

    // True when the course has a dictionary: a `vocab` table (any letter case). A course
    // without one is no error; vocabularyWords() is then not to be asked for.
    bool hasDictionary() const;

    // Every dictionary word in stored order, without meanings and sounds: a list of 50,000
    // words opens in a fraction of the time that reading them all takes. The word order a
    // learner sees is a collation of the course language; the dictionary screen applies it.
    // Read once and kept; the reference stays valid as long as this CourseDb.
    const std::vector<std::string>& vocabularyWords() const;
    // Word `index` of vocabularyWords() with its meaning and sound, read now; throws
    // DataError naming the file when that row cannot be read.
    VocabEntry vocabularyEntry(std::size_t index) const;

    // Credit lines whose `predmet` equals `predmet`, in stored order. A line whose
    // `predmet` holds no value belongs to neither group.
    std::vector<Credit> credits(bool predmet) const;

    // Any table of the file, read in full (cached); throws DataError when missing.
    const Table& table(std::string_view name) const;

private:
    std::unique_ptr<const TableSource> source_;
    mutable std::map<std::string, Table> tables_; // by lower-case name
    // The dictionary's words and where its columns are, read once (not kept in tables_).
    struct Vocabulary {
        std::vector<std::string> words;
        std::size_t word = 0, znach = 0, ozvuch = 0;
    };
    const Vocabulary& vocabulary() const;
    mutable std::optional<Vocabulary> vocabulary_;
    mutable std::optional<std::vector<Unit>> units_; // the `unit` table's rows, read once
};

} // namespace coursedb
