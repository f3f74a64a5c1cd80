#pragma once
// DataPageWriter: appends rows to data pages (type 0x01) of one owner, starting a new page
// when the current one is full. Table rows, long-value (LVAL) rows and usage-map rows all
// live on such pages.
//
// Data page layout:
//   off  size        content
//   0    1           0x01 page type
//   1    1           0x01
//   2    2           free bytes = 4096 - 14 - 2*nrows - sum of row lengths
//   4    4           owner: TDEF page of the table, "LVAL" for long values, 0 for usage maps
//   8    4           0
//   12   2           nrows
//   14   2*nrows     row start offsets (no flags set)
//   ...              free space
//   ...              rows, packed downwards from the end: row 0 ends at 4096, row i ends
//                    where row i-1 starts
#include "page_store.h"

#include <cstdint>
#include <span>
#include <vector>

namespace jet4 {

class DataPageWriter {
public:
    // One row alone on a page: after the header and its one row offset.
    static constexpr std::size_t kMaxRowLength =
        kPageSize - (jet::kJet4Layout.dataRowCountOffset + 2) - 2;

    // `store` must outlive the writer.
    DataPageWriter(PageStore& store, std::uint32_t owner);

    // Stores `row` (1..kMaxRowLength bytes) and returns its page/row pointer.
    std::uint32_t append(std::span<const std::uint8_t> row);

    // The pages this writer filled, in increasing order.
    const std::vector<std::uint32_t>& pages() const { return pages_; }

private:
    void startPage();

    PageStore& store_;
    std::uint32_t owner_;
    std::vector<std::uint32_t> pages_;
    std::uint16_t rowCount_ = 0;
    std::uint16_t rowsStart_ = 0; // offset of the lowest row on the current page
};

} // namespace jet4
