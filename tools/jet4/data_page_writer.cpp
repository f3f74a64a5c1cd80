#include "data_page_writer.h"

#include "little_endian.h"

#include <algorithm>
#include <stdexcept>

namespace jet4 {
namespace {
constexpr std::size_t kHeaderSize = 14;
constexpr std::uint16_t kMaxRowsPerPage = 256; // a row pointer keeps the row in 8 bits
} // namespace

DataPageWriter::DataPageWriter(PageStore& store, std::uint32_t owner)
    : store_(store), owner_(owner) {}

std::uint32_t DataPageWriter::append(std::span<const std::uint8_t> row) {
    if (row.empty() || row.size() > kMaxRowLength)
        throw std::logic_error("jet4: data page row of invalid length");
    const auto freeBytes = [this] { return rowsStart_ - kHeaderSize - 2 * rowCount_; };
    if (pages_.empty() || rowCount_ == kMaxRowsPerPage || freeBytes() < row.size() + 2)
        startPage();
    auto* page = store_.page(pages_.back());
    rowsStart_ = static_cast<std::uint16_t>(rowsStart_ - row.size());
    std::copy(row.begin(), row.end(), page + rowsStart_);
    put16(page + kHeaderSize + 2 * rowCount_, rowsStart_);
    ++rowCount_;
    put16(page + 12, rowCount_);
    put16(page + 2, static_cast<std::uint16_t>(freeBytes()));
    return rowPointer(pages_.back(), rowCount_ - 1u);
}

void DataPageWriter::startPage() {
    pages_.push_back(store_.allocate());
    auto* page = store_.page(pages_.back());
    page[0] = 0x01;
    page[1] = 0x01;
    put32(page + 4, owner_);
    rowCount_ = 0;
    rowsStart_ = kPageSize;
    put16(page + 2, static_cast<std::uint16_t>(kPageSize - kHeaderSize));
}

} // namespace jet4
