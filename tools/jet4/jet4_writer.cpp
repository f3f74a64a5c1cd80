#include "jet4_writer.h"

#include "data_page_writer.h"
#include "database_page.h"
#include "schema_check.h"
#include "system_catalog.h"
#include "table_writer.h"

#include <array>
#include <stdexcept>

namespace jet4 {
namespace {

// Page 1 is the global usage map: a data page with two empty type-0 map rows. Readers do
// not use it; it is written as Access lays it out.
void writeGlobalUsageMap(PageStore& store) {
    constexpr std::uint32_t kGlobalMapOwner = 1;
    DataPageWriter globalMap(store, kGlobalMapOwner);
    const std::array<std::uint8_t, 69> emptyMap{};
    globalMap.append(emptyMap);
    globalMap.append(emptyMap);
}

void appendRows(TableWriter& writer, const std::string& where, const Table& table) {
    for (std::size_t i = 0; i < table.rows.size(); ++i)
        writer.appendRow(table.rows[i], where + ", row " + std::to_string(i + 1));
}

} // namespace

void writeDatabase(const std::filesystem::path& file, const std::vector<Table>& tables) {
    checkSchema(file, tables);
    PageStore store;
    store.allocate();
    writeGlobalUsageMap(store);
    if (store.allocate() != kCatalogPage)
        throw std::logic_error("jet4: the catalogue must start on page 2");

    std::vector<TableWriter> writers;
    std::vector<CatalogEntry> entries;
    for (const auto& table : tables) {
        entries.push_back({table.name, store.allocate()});
        writers.emplace_back(store, layOutTable(table.columns), entries.back().definitionPage,
                             false);
    }
    for (std::size_t i = 0; i < tables.size(); ++i)
        appendRows(writers[i], file.string() + ": table '" + tables[i].name + "'", tables[i]);

    const auto catalog = systemCatalog(entries);
    writers.emplace_back(store, layOutTable(catalog.columns), kCatalogPage, true);
    appendRows(writers.back(), file.string() + ": catalogue", catalog);

    DataPageWriter mapRows(store, 0);
    for (auto& writer : writers)
        writer.writeDefinition(mapRows);
    writeDatabasePage(store.page(0));
    store.saveAs(file);
}

} // namespace jet4
