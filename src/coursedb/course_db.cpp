#include "coursedb/course_db.h"

#include "common/data_error.h"
#include "coursedb/jet_file.h"
#include "coursedb/logical_value.h"
#include "coursedb/plain_text.h"

#include <algorithm>
#include <functional>
#include <tuple>

namespace coursedb {
namespace {

// The named fields of one table, found once per call; a missing field throws.
class Fields {
public:
    Fields(const Table& table, const std::filesystem::path& file) : table_(table), file_(file) {}

    std::size_t index(std::string_view field) const {
        if (const auto i = table_.findColumn(field))
            return *i;
        throw DataError(file_.string() + ": table \"" + table_.name + "\" has no field \"" +
                        std::string(field) + "\"");
    }
    // NULL reads as empty text.
    static std::string text(const std::vector<Cell>& row, std::size_t i) {
        return row[i].value_or(std::string());
    }
    // The same, moved out of the row.
    static std::string take(std::vector<Cell>& row, std::size_t i) {
        return std::move(row[i]).value_or(std::string());
    }
    std::optional<bool> logical(const std::vector<Cell>& row, std::size_t i) const {
        return logicalValue(row[i], table_.columns[i].type,
                            file_.string() + ": table \"" + table_.name + "\", field \"" +
                                table_.columns[i].name + "\"");
    }

private:
    const Table& table_;
    const std::filesystem::path& file_;
};

std::vector<Block> readBlocks(const Table& table, const std::filesystem::path& file) {
    const Fields fields(table, file);
    const auto kodbl = fields.index("kodbl"), namebl = fields.index("namebl");
    std::vector<Block> blocks;
    for (const auto& row : table.rows)
        blocks.push_back({Fields::text(row, kodbl), Fields::text(row, namebl)});
    return blocks;
}

std::vector<Module> readModules(const Table& table, const std::filesystem::path& file) {
    const Fields fields(table, file);
    const auto kodbl = fields.index("kodbl"), kodmod = fields.index("kodmod"),
               namemod = fields.index("namemod");
    std::vector<Module> modules;
    for (const auto& row : table.rows)
        modules.push_back(
            {Fields::text(row, kodbl), Fields::text(row, kodmod), Fields::text(row, namemod)});
    return modules;
}

std::vector<Unit> readUnits(const Table& table, const std::filesystem::path& file) {
    const Fields fields(table, file);
    const auto kodbl = fields.index("kodbl"), kodmod = fields.index("kodmod"),
               kodun = fields.index("kodun"), nameun = fields.index("nameun");
    std::vector<Unit> units;
    for (const auto& row : table.rows)
        units.push_back({Fields::text(row, kodbl), Fields::text(row, kodmod),
                         Fields::text(row, kodun), Fields::text(row, nameun)});
    return units;
}

template <typename T, typename Predicate>
std::vector<T> filtered(std::vector<T> rows, Predicate keep) {
    std::erase_if(rows, [&](const T& row) { return !keep(row); });
    return rows;
}

template <typename T, typename Key> std::vector<T> sortedBy(std::vector<T> rows, Key key) {
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const T& a, const T& b) { return key(a) < key(b); });
    return rows;
}

template <typename T, typename Predicate>
std::optional<T> firstWhere(std::vector<T> rows, Predicate match) {
    const auto found = std::find_if(rows.begin(), rows.end(), match);
    if (found == rows.end())
        return std::nullopt;
    return std::move(*found);
}

} // namespace

CourseDb::CourseDb(const std::filesystem::path& mdbFile)
    : source_(std::make_unique<JetFile>(mdbFile)) {}

CourseDb::CourseDb(std::unique_ptr<const TableSource> source) : source_(std::move(source)) {}

const std::filesystem::path& CourseDb::path() const {
    return source_->path();
}

const Table& CourseDb::table(std::string_view name) const {
    const std::string key = asciiLowerCase(name);
    if (const auto cached = tables_.find(key); cached != tables_.end())
        return cached->second;
    return tables_.emplace(key, source_->readTable(name)).first->second;
}

void CourseDb::requireWholeCatalogue() const {
    for (const auto& [name, codes] :
         {std::pair<const char*, std::vector<const char*>>{"blok", {"kodbl"}},
          {"modul", {"kodbl", "kodmod"}},
          {"unit", {"kodbl", "kodmod", "kodun"}}}) {
        const Table& catalogueTable = table(name);
        const Fields fields(catalogueTable, path());
        for (const char* code : codes) {
            const std::size_t column = fields.index(code);
            for (std::size_t row = 0; row < catalogueTable.rows.size(); ++row) {
                if (!catalogueTable.rows[row][column])
                    throw DataError(path().string() + ": table \"" + catalogueTable.name +
                                    "\", row " + std::to_string(row + 1) + " has no " + code +
                                    "; the course database is damaged");
            }
        }
    }
}

CourseRecord CourseDb::courseRecord() const {
    const Table& kb = table("kb");
    const Fields fields(kb, path());
    const auto zagolovok = fields.index("zagolovok"), zagolovok2 = fields.index("zagolovok2"),
               base = fields.index("base"), kaz = fields.index("kaz");
    if (kb.rows.empty())
        return {};
    const auto& row = kb.rows.front();
    return {Fields::text(row, zagolovok), Fields::text(row, zagolovok2), fields.logical(row, base),
            fields.logical(row, kaz)};
}

std::vector<Block> CourseDb::blocks() const {
    return sortedBy(readBlocks(table("blok"), path()), [](const Block& b) { return b.kodbl; });
}

std::vector<Module> CourseDb::modules(std::string_view kodbl) const {
    return sortedBy(filtered(readModules(table("modul"), path()),
                             [&](const Module& m) { return m.kodbl == kodbl; }),
                    [](const Module& m) { return m.kodmod; });
}

std::vector<Unit> CourseDb::units(std::string_view kodbl, std::string_view kodmod) const {
    return sortedBy(
        filtered(allUnits(), [&](const Unit& u) { return u.kodbl == kodbl && u.kodmod == kodmod; }),
        [](const Unit& u) { return u.kodun; });
}

std::vector<Unit> CourseDb::unitsOfBlock(std::string_view kodbl) const {
    return filtered(allUnits(), [&](const Unit& u) { return u.kodbl == kodbl; });
}

std::vector<Unit> CourseDb::allUnits() const {
    if (!units_)
        units_ = readUnits(table("unit"), path());
    return *units_;
}

std::vector<Unit> CourseDb::allUnitsSorted() const {
    return sortedBy(allUnits(), [](const Unit& u) { return std::tie(u.kodbl, u.kodmod, u.kodun); });
}

std::optional<Block> CourseDb::block(std::string_view kodbl) const {
    return firstWhere(readBlocks(table("blok"), path()),
                      [&](const Block& b) { return b.kodbl == kodbl; });
}

std::optional<Module> CourseDb::module(std::string_view kodbl, std::string_view kodmod) const {
    return firstWhere(readModules(table("modul"), path()),
                      [&](const Module& m) { return m.kodbl == kodbl && m.kodmod == kodmod; });
}

std::optional<Unit> CourseDb::unit(std::string_view kodbl, std::string_view kodmod,
                                   std::string_view kodun) const {
    return firstWhere(allUnits(), [&](const Unit& u) {
        return u.kodbl == kodbl && u.kodmod == kodmod && u.kodun == kodun;
    });
}

bool CourseDb::hasDictionary() const {
    const auto names = source_->tableNames();
    return std::any_of(names.begin(), names.end(), [](const std::string& name) {
        return equalsIgnoringAsciiCase(name, "vocab");
    });
}

const CourseDb::Vocabulary& CourseDb::vocabulary() const {
    if (vocabulary_)
        return *vocabulary_;
    Table vocab = source_->readColumns("vocab", {"word"});
    const Fields fields(vocab, path());
    Vocabulary read{{}, fields.index("word"), fields.index("znach"), fields.index("ozvuch")};
    read.words.reserve(vocab.rows.size());
    for (auto& row : vocab.rows)
        read.words.push_back(Fields::take(row, read.word));
    return vocabulary_.emplace(std::move(read));
}

const std::vector<std::string>& CourseDb::vocabularyWords() const {
    return vocabulary().words;
}

VocabEntry CourseDb::vocabularyEntry(std::size_t index) const {
    const Vocabulary& vocabulary = this->vocabulary();
    std::vector<Cell> row = source_->readRow("vocab", index);
    const std::string sound = Fields::take(row, vocabulary.ozvuch);
    const auto* soundBytes = reinterpret_cast<const unsigned char*>(sound.data());
    return {Fields::take(row, vocabulary.word), Fields::take(row, vocabulary.znach),
            std::vector<unsigned char>(soundBytes, soundBytes + sound.size())};
}

std::vector<Credit> CourseDb::credits(bool predmet) const {
    const Table& avtor = table("avtor");
    const Fields fields(avtor, path());
    const auto fio = fields.index("fio"), rab = fields.index("rab"), dol = fields.index("dol"),
               group = fields.index("predmet");
    std::vector<Credit> credits;
    for (const auto& row : avtor.rows)
        if (fields.logical(row, group) == predmet)
            credits.push_back(
                {Fields::text(row, fio), Fields::text(row, rab), Fields::text(row, dol), predmet});
    return credits;
}

} // namespace coursedb
