#pragma once
// TableWriter: writes one table: its rows on data pages owned by its TDEF page, its memo
// and OLE values on LVAL pages (one set per column), and finally its definition and usage
// maps. The TDEF page number is the table's identity in the catalogue.
#include "data_page_writer.h"
#include "long_value_writer.h"
#include "table_layout.h"

#include <optional>
#include <string>
#include <vector>

namespace jet4 {

class TableWriter {
public:
    // `store` must outlive the writer; `definitionPage` is already allocated.
    TableWriter(PageStore& store, TableLayout layout, std::uint32_t definitionPage, bool system);

    // Throws DataError (see encodeRow) with a message starting with `where`.
    void appendRow(const std::vector<Value>& values, const std::string& where);

    // Writes the usage maps (rows through `mapRows`) and the definition. Call once, after
    // the last row.
    void writeDefinition(DataPageWriter& mapRows);

private:
    PageStore& store_;
    TableLayout layout_;
    std::uint32_t definitionPage_;
    bool system_;
    std::uint32_t rowCount_ = 0;
    DataPageWriter rows_;
    std::vector<std::optional<LongValueWriter>> longValues_; // by column index
};

} // namespace jet4
