#pragma once
// JetRowReader: the cells of the rows of one table, from the bytes of each row.
//
// Row layout (Jet 4; Jet 3 keeps the counts and offsets in single bytes, with a table of
// "jumps" for offsets past 255):
//   column count | fixed area | variable data | [offsets, reversed, ending with the end of
//   the data | variable count]  | null mask (a bit per column number, 1 = has a value)
// The bracketed part is present when the table has variable-length columns. Yes/No values
// live only in the null mask. A row written before a column was added holds fewer columns;
// the missing ones read as NULL.
//
// Every offset is checked to lie inside its row; a row that breaks that is a DataError
// naming the file, the table and the row.
#include "coursedb/jet_long_value.h"
#include "coursedb/jet_table_definition.h"
#include "coursedb/table.h"

#include <string>
#include <vector>

namespace coursedb {

class JetRowReader {
public:
    // All references must outlive the reader.
    JetRowReader(const JetPages& pages, const JetTableDefinition& definition,
                 const std::string& tableName, const JetTextDecoder& decodeText);

    // The cells of `row` (one per definition column, in column order); `rowNumber` (from 1)
    // names it in errors. With `wanted` (a flag per definition column), the cells of the other
    // columns are left NULL without being read.
    std::vector<Cell> read(JetBytes row, std::size_t rowNumber,
                           const std::vector<bool>* wanted = nullptr);

private:
    // Puts in offsets_ the start of each variable-length value in the row, then the end of the
    // last; the offsets table's first byte is stored in `tableStart`.
    void readVariableOffsets(JetBytes row, std::size_t maskSize, std::size_t& tableStart);
    Cell cell(const JetColumn& column, JetBytes value, std::size_t rowNumber);
    [[noreturn]] void damaged(std::size_t rowNumber, const std::string& what) const;

    const JetPages& pages_;
    const JetTableDefinition& definition_;
    const std::string& tableName_;
    const JetTextDecoder& decodeText_;
    JetLongValues longValues_;
    std::vector<std::size_t> offsets_; // of the row being read, kept to save an allocation a row
};

} // namespace coursedb
