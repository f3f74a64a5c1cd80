#pragma once
// LongValueWriter: stores Memo and OLE values of one column and returns what goes into the
// row's variable slot. Each memo/OLE column owns its own long-value (LVAL) pages.
//
// The slot starts with a 12-byte header:
//   off  size  content
//   0    3     length of the value in bytes (below 16 MiB)
//   3    1     kind: 0x80 inline, 0x40 one LVAL row, 0x00 chain of LVAL rows
//   4    4     page/row pointer of the LVAL row (kind 0x40) or of the first link (0x00)
//   8    4     0
// Kind 0x80 (values up to 64 bytes, the empty value included): the value follows the
// header inside the slot. Kind 0x40 (up to 4080 bytes): the LVAL row is exactly the value.
// Kind 0x00 (longer): each LVAL row is a u32 pointer to the next link (0 = last) followed by
// up to 4076 bytes of the value; the pieces add up to the length exactly.
#include "data_page_writer.h"

#include <cstdint>
#include <span>
#include <vector>

namespace jet4 {

class LongValueWriter {
public:
    static constexpr std::size_t kMaxInline = 64;
    static constexpr std::size_t kMaxLength = (1u << 24) - 1;

    // `store` must outlive the writer.
    explicit LongValueWriter(PageStore& store);

    // The slot bytes for `value`. Throws DataError when the value is longer than kMaxLength.
    std::vector<std::uint8_t> store(std::span<const std::uint8_t> value);

    // The LVAL pages written so far, in increasing order.
    const std::vector<std::uint32_t>& pages() const { return pages_.pages(); }

private:
    std::uint32_t storeChain(std::span<const std::uint8_t> value);

    DataPageWriter pages_;
};

} // namespace jet4
