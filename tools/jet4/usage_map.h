#pragma once
// Usage maps: the list of pages a table (or a long-value column) owns, stored as a row of
// an owner-0 data page that the TDEF points to. Both map rows are 69 bytes:
//
//   type 0 (the pages span at most 512 page numbers):
//     off  size  content
//     0    1     0x00
//     1    4     first page number covered
//     5    64    bitmap, LSB first: bit i set = page (first + i) is listed
//
//   type 1 (larger spans):
//     0    1     0x01
//     1    68    17 x u32: page number of a bitmap page, or 0 when none of its pages is
//                listed; bitmap page k covers pages k*32736 ... k*32736 + 32735
//
//   bitmap page (page type 0x05):
//     0    4     05 01 00 00
//     4    4092  bitmap, LSB first: bit i set = page (k*32736 + i) is listed
#include "data_page_writer.h"

#include <cstdint>
#include <vector>

namespace jet4 {

// Writes a usage map listing `pages` (increasing, possibly empty) as a row through
// `mapRows`, allocating bitmap pages from `store` when a type-1 map is needed, and returns
// the row's page/row pointer. Throws DataError when a page lies beyond what a type-1 map
// covers (about 2.2 GB into the file).
std::uint32_t writeUsageMap(PageStore& store, DataPageWriter& mapRows,
                            const std::vector<std::uint32_t>& pages);

} // namespace jet4
