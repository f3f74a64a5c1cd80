#include "table_writer.h"

#include "row_encoder.h"
#include "table_definition.h"
#include "usage_map.h"

namespace jet4 {

TableWriter::TableWriter(PageStore& store, TableLayout layout, std::uint32_t definitionPage,
                         bool system)
    : store_(store), layout_(std::move(layout)), definitionPage_(definitionPage), system_(system),
      rows_(store, definitionPage), longValues_(layout_.columns.size()) {
    for (std::size_t i = 0; i < layout_.columns.size(); ++i)
        if (layout_.columns[i].longValue)
            longValues_[i].emplace(store);
}

void TableWriter::appendRow(const std::vector<Value>& values, const std::string& where) {
    const auto storeLongValue = [this](std::size_t column, std::span<const std::uint8_t> bytes) {
        return longValues_[column]->store(bytes);
    };
    rows_.append(encodeRow(layout_, values, storeLongValue, where));
    ++rowCount_;
}

void TableWriter::writeDefinition(DataPageWriter& mapRows) {
    TableDefinition definition{layout_, system_, rowCount_, 0, 0, {}};
    definition.ownedPages = writeUsageMap(store_, mapRows, rows_.pages());
    definition.freePages = writeUsageMap(store_, mapRows, {});
    for (std::size_t i = 0; i < layout_.columns.size(); ++i) {
        if (!longValues_[i])
            continue;
        definition.longValueMaps.push_back({layout_.columns[i].number,
                                            writeUsageMap(store_, mapRows, longValues_[i]->pages()),
                                            writeUsageMap(store_, mapRows, {})});
    }
    writeTableDefinition(store_, definitionPage_, definition);
}

} // namespace jet4
