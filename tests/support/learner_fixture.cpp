/*
 * Builds course catalogues in memory for learner tests. Text-only "blok", "modul" and "unit"
 * tables are served by a TableSource that reads no disk and are wrapped in a CourseDb. Also writes
 * a learner register user.dbf, and reads any dBASE table back as rows of field texts, each text
 * followed by "|".
 */
#include "learner_fixture.h"

#include "coursedb/table_source.h"

#include <algorithm>
#include <memory>
#include <random>

namespace learner_fixture {

namespace {

// readTable hands back a copy of the first table whose name matches exactly, and throws DataError
// for any other name.
class CatalogueInMemory : public coursedb::TableSource {
public:
    explicit CatalogueInMemory(std::vector<coursedb::Table> tables) : tables_(std::move(tables)) {}
    const std::filesystem::path& path() const override { return path_; }
    std::vector<std::string> tableNames() const override {
        std::vector<std::string> names;
        for (const auto& table : tables_)
            names.push_back(table.name);
        return names;
    }
    coursedb::Table readTable(std::string_view name) const override {
        for (const auto& table : tables_) {
            if (table.name == name)
                return table;
        }
        throw DataError("no table " + std::string(name));
    }

private:
    // A fixed path reported by path(); no file exists there.
    std::filesystem::path path_ = "memory/unit.mdb";
    std::vector<coursedb::Table> tables_;
};

// Every column is of Text type and the table starts with no rows.
coursedb::Table textTable(std::string name, std::vector<std::string> columns) {
    coursedb::Table table{std::move(name), {}, {}};
    for (auto& column : columns)
        table.columns.push_back({std::move(column), coursedb::ColumnType::Text});
    return table;
}

// Linear search; a row equal to one already present is dropped, so units sharing a block or module
// add only one row for it.
template <class Row> void addOnce(coursedb::Table& table, Row row) {
    if (std::find(table.rows.begin(), table.rows.end(), row) == table.rows.end()) {
        table.rows.push_back(std::move(row));
    }
}

} // namespace

namespace {

std::vector<coursedb::Table> catalogueTables(const std::vector<coursedb::Unit>& units,
                                             const std::vector<coursedb::Unit>& extraUnits) {
    // For example, units 01.01.01 and 01.01.02 give one blok row "Block 01", one modul row "Module
    // 01.01" and two unit rows.
    auto blok = textTable("blok", {"kodbl", "namebl"});
    auto modul = textTable("modul", {"kodbl", "kodmod", "namemod"});
    auto unit = textTable("unit", {"kodbl", "kodmod", "kodun", "nameun"});
    for (const auto& u : units) {
        addOnce(blok, std::vector<coursedb::Cell>{u.kodbl, "Block " + u.kodbl});
        addOnce(modul, std::vector<coursedb::Cell>{u.kodbl, u.kodmod,
                                                   "Module " + u.kodbl + "." + u.kodmod});
    }
    for (const auto& u : units)
        unit.rows.push_back({u.kodbl, u.kodmod, u.kodun, u.nameun});
    // Extra units add unit rows only, so their block and module get rows only if some unit in
    // `units` shares them.
    for (const auto& u : extraUnits)
        unit.rows.push_back({u.kodbl, u.kodmod, u.kodun, u.nameun});
    return {std::move(blok), std::move(modul), std::move(unit)};
}

} // namespace

coursedb::CourseDb catalogue(const std::vector<coursedb::Unit>& units,
                             const std::vector<coursedb::Unit>& extraUnits) {
    return coursedb::CourseDb(
        std::make_unique<CatalogueInMemory>(catalogueTables(units, extraUnits)));
}

coursedb::CourseDb catalogueWithUnitRow(const std::vector<coursedb::Unit>& units,
                                        const std::vector<coursedb::Cell>& damagedRow) {
    auto tables = catalogueTables(units, {});
    // The unit table is last in the returned list, so the given row is appended to it as is, with
    // whatever cells it holds.
    tables.back().rows.push_back(damagedRow);
    return coursedb::CourseDb(std::make_unique<CatalogueInMemory>(std::move(tables)));
}

void writeRegister(const std::filesystem::path& dir,
                   const std::vector<std::pair<std::string, std::string>>& learners, int loginWidth,
                   int fioWidth, dbase::CodePage codePage) {
    auto table = dbase::Table::create(
        dir / "user.dbf",
        {dbase::characterField("login", loginWidth), dbase::characterField("fio", fioWidth)},
        codePage);
    // Each learner is added by append, set both fields, then post.
    for (const auto& [login, fio] : learners) {
        table.append();
        table.setText("login", login);
        table.setText("fio", fio);
        table.post();
    }
}

std::vector<std::string> records(const std::filesystem::path& file) {
    auto table = dbase::Table::open(file);
    std::vector<std::string> rows;
    table.first();
    // The count comes from recordCount, and next() runs after each row. Each row reads
    // "login|fio|" with a trailing bar.
    for (long i = 0; i < table.recordCount(); ++i, table.next()) {
        std::string row;
        for (int field = 0; field < table.fieldCount(); ++field)
            row += table.text(field) + "|";
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace learner_fixture
