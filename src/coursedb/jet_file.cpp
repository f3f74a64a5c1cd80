#include "coursedb/jet_file.h"

#include "common/data_error.h"
#include "coursedb/jet_row.h"
#include "coursedb/jet_text.h"
#include "coursedb/jet_usage_map.h"
#include "coursedb/plain_text.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace coursedb {
namespace {

constexpr const char* kCatalogName = "MSysObjects";

ColumnType columnType(std::uint8_t type) {
    switch (type) {
    case jet::kBooleanType:
        return ColumnType::Boolean;
    case jet::kByteType:
        return ColumnType::Byte;
    case jet::kIntegerType:
        return ColumnType::Integer;
    case jet::kLongIntegerType:
        return ColumnType::LongInteger;
    case jet::kCurrencyType:
        return ColumnType::Currency;
    case jet::kSingleType:
        return ColumnType::Single;
    case jet::kDoubleType:
        return ColumnType::Double;
    case jet::kDateTimeType:
        return ColumnType::DateTime;
    case jet::kBinaryType:
        return ColumnType::Binary;
    case jet::kTextType:
        return ColumnType::Text;
    case jet::kOleType:
        return ColumnType::Ole;
    case jet::kMemoType:
        return ColumnType::Memo;
    case jet::kGuidType:
        return ColumnType::ReplicationId;
    case jet::kNumericType:
        return ColumnType::Numeric;
    default:
        return ColumnType::Other;
    }
}

// A whole number in a catalogue cell (NULL reads as 0).
long long catalogueNumber(const Cell& cell) {
    long long number = 0;
    if (cell)
        std::from_chars(cell->data(), cell->data() + cell->size(), number);
    return number;
}

} // namespace

JetFile::JetFile(const std::filesystem::path& path)
    : pages_(path), decoder_([this](std::string_view stored) { return decodeText(stored); }) {
    if (pages_.jet3()) {
        const char* charset = std::getenv("MDB_JET3_CHARSET");
        jet3Decoder_.emplace(charset ? charset : "CP1252");
    }
    const Table catalogue = readTableAt(jet::kCatalogPage, kCatalogName);
    const auto column = [&](const char* name) {
        const auto found = catalogue.findColumn(name);
        if (!found)
            pages_.fail(std::string("the table catalogue has no column \"") + name + "\"");
        return *found;
    };
    const std::size_t id = column("Id"), name = column("Name"), type = column("Type"),
                      flags = column("Flags");
    for (const auto& row : catalogue.rows) {
        const auto objectType = static_cast<std::uint32_t>(catalogueNumber(row[type]));
        const auto objectFlags = static_cast<std::uint32_t>(catalogueNumber(row[flags]));
        if ((objectType & jet::kObjectTypeMask) == jet::kTableObjectType &&
            !(objectFlags & jet::kSystemObjectFlags) && row[name])
            userTables_.push_back(
                {*row[name],
                 static_cast<std::uint32_t>(catalogueNumber(row[id])) & jet::kObjectIdPageMask});
    }
}

std::string JetFile::decodeText(std::string_view stored) const {
    return jet3Decoder_ ? (*jet3Decoder_)(stored) : decodeJet4Text(stored);
}

std::vector<std::string> JetFile::tableNames() const {
    std::vector<std::string> names;
    for (const auto& entry : userTables_)
        names.push_back(entry.name);
    return names;
}

const JetFile::CatalogueEntry& JetFile::entryOf(std::string_view name) const {
    for (const auto& entry : userTables_)
        if (equalsIgnoringAsciiCase(entry.name, name))
            return entry;
    pages_.fail("the database has no table \"" + std::string(name) + "\"");
}

Table JetFile::readTable(std::string_view name) const {
    const CatalogueEntry& entry = entryOf(name);
    return readTableAt(entry.definitionPage, entry.name);
}

Table JetFile::readColumns(std::string_view name, const std::vector<std::string>& columns) const {
    const CatalogueEntry& entry = entryOf(name);
    return readTableAt(entry.definitionPage, entry.name, &columns);
}

std::vector<Cell> JetFile::readRow(std::string_view name, std::size_t row) const {
    const CatalogueEntry& entry = entryOf(name);
    const std::string what = "table \"" + entry.name + "\"";
    try {
        auto known = rowIndexes_.find(entry.definitionPage);
        if (known == rowIndexes_.end()) {
            RowIndex index{readTableDefinition(pages_, entry.definitionPage, what, decoder_), {}};
            forEachRow(entry.definitionPage, index.definition, what,
                       [&index](RowPlace place, JetBytes) { index.places.push_back(place); });
            known = rowIndexes_.emplace(entry.definitionPage, std::move(index)).first;
        }
        const RowIndex& index = known->second;
        if (row >= index.places.size())
            pages_.fail(what + " has no row " + std::to_string(row + 1));
        const RowPlace place = index.places[row];
        const JetBytes page = pages_.page(place.page, what);
        JetRowReader reader(pages_, index.definition, entry.name, decoder_);
        return reader.read(pages_.row(page, place.index, what).bytes, row + 1);
    } catch (const JetOverrun& overrun) {
        pages_.fail(what + ": " + overrun.what() + "; the file is damaged");
    }
}

void JetFile::forEachRow(std::uint32_t definitionPage, const JetTableDefinition& definition,
                         const std::string& what,
                         const std::function<void(RowPlace, JetBytes)>& visit) const {
    std::size_t rows = 0;
    for (const std::uint32_t number : usageMapPages(pages_, definition.usedPagesMap, what)) {
        const JetBytes page = pages_.page(number, what);
        // Pages the map lists that are not this table's data pages are passed over.
        if (page[0] != jet::kDataPageType ||
            u32(page, pages_.layout().dataPageOwnerOffset) != definitionPage)
            continue;
        const std::size_t count = pages_.rowCount(page, what);
        for (std::size_t i = 0; i < count; ++i) {
            const JetPages::Row row = pages_.row(page, i, what);
            if (row.flags & jet::kDeletedRowFlag)
                continue;
            visit({number, static_cast<std::uint16_t>(i)}, row.bytes);
            ++rows;
        }
    }
    if (rows != definition.rowCount)
        pages_.fail(what + " gave " + std::to_string(rows) + " of its " +
                    std::to_string(definition.rowCount) + " rows; the file is damaged");
}

Table JetFile::readTableAt(std::uint32_t definitionPage, const std::string& name,
                           const std::vector<std::string>* columns) const {
    const std::string what = "table \"" + name + "\"";
    try {
        JetTableDefinition definition = readTableDefinition(pages_, definitionPage, what, decoder_);
        Table table;
        table.name = name;
        std::vector<bool> wanted;
        for (const JetColumn& column : definition.columns) {
            table.columns.push_back({column.name, columnType(column.type)});
            wanted.push_back(!columns || std::any_of(columns->begin(), columns->end(),
                                                     [&column](const std::string& name) {
                                                         return equalsIgnoringAsciiCase(column.name,
                                                                                        name);
                                                     }));
        }
        JetRowReader rows(pages_, definition, name, decoder_);
        std::vector<RowPlace> places;
        forEachRow(definitionPage, definition, what, [&](RowPlace place, JetBytes row) {
            table.rows.push_back(
                rows.read(row, table.rows.size() + 1, columns ? &wanted : nullptr));
            if (columns)
                places.push_back(place);
        });
        // A table read in part is read again a row at a time: where its rows are is kept.
        if (columns)
            rowIndexes_.insert_or_assign(definitionPage,
                                         RowIndex{std::move(definition), std::move(places)});
        return table;
    } catch (const JetOverrun& overrun) {
        pages_.fail(what + ": " + overrun.what() + "; the file is damaged");
    }
}

} // namespace coursedb
