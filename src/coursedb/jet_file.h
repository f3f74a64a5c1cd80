#pragma once
// JetFile: an Access database (Jet 3 = Access 97, Jet 4 = Access 2000-2003) read by our own
// reader, in this process, table by table.
//
// Bounded by construction: every page number, offset, length and chain step is checked against
// the file before it is used, every chain visits a page (a long value: a row) at most once, and
// reading a table costs at most time linear in the size of the file. Whatever breaks that is a
// DataError naming the file and what is wrong. A table whose rows are fewer than its definition
// counts is damage too.
//
// Owns the file's bytes (read whole when it opens; nothing refers to the file afterwards). A
// Table owns its cells. Text is UTF-8: Jet 4 stores UTF-16, Jet 3 a code page the file does not
// record, taken from MDB_JET3_CHARSET (an iconv name), else CP1252.
#include "coursedb/jet_pages.h"
#include "coursedb/jet_table_definition.h"
#include "coursedb/jet_text.h"
#include "coursedb/table_source.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace coursedb {

class JetFile : public TableSource {
public:
    // Opens `path` and reads its table catalogue; throws DataError when it is missing, not an
    // Access database, or its catalogue cannot be read.
    explicit JetFile(const std::filesystem::path& path);

    const std::filesystem::path& path() const override { return pages_.path(); }

    // User tables in catalogue order.
    std::vector<std::string> tableNames() const override;

    // The table called `name` (ignoring ASCII letter case), read in full.
    Table readTable(std::string_view name) const override;
    // Only the cells of `columns` are decoded; where each row is stored is kept for readRow.
    Table readColumns(std::string_view name,
                      const std::vector<std::string>& columns) const override;
    // Reads that one row, from where readColumns (or a first walk over the table) found it.
    std::vector<Cell> readRow(std::string_view name, std::size_t row) const override;

private:
    struct CatalogueEntry {
        std::string name;
        std::uint32_t definitionPage = 0;
    };
    // Where a row is stored: its data page and its index in the page's row offsets.
    struct RowPlace {
        std::uint32_t page = 0;
        std::uint16_t index = 0;
    };
    const CatalogueEntry& entryOf(std::string_view name) const;
    // Calls `visit` for each live row of the table, in stored order, and fails when they are
    // fewer or more than its definition counts.
    void forEachRow(std::uint32_t definitionPage, const JetTableDefinition& definition,
                    const std::string& what,
                    const std::function<void(RowPlace, JetBytes)>& visit) const;
    // The table, all columns or only `columns`.
    Table readTableAt(std::uint32_t definitionPage, const std::string& name,
                      const std::vector<std::string>* columns = nullptr) const;
    std::string decodeText(std::string_view stored) const;

    JetPages pages_;
    std::optional<Jet3TextDecoder> jet3Decoder_; // Jet 3 files only
    JetTextDecoder decoder_;
    std::vector<CatalogueEntry> userTables_;
    // The definition and the rows' places of each table read a row at a time, by its
    // definition page (a row reader refers to the definition: std::map keeps it in place).
    struct RowIndex {
        JetTableDefinition definition;
        std::vector<RowPlace> places;
    };
    mutable std::map<std::uint32_t, RowIndex> rowIndexes_;
};

} // namespace coursedb
