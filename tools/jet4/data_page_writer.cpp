#include "data_page_writer.h"

#include "little_endian.h"

#include <algorithm>
#include <stdexcept>

namespace jet4 {
namespace {
// Header: type, 1, free bytes, owner, 0, row count; then the row offsets.
constexpr std::size_t kHeaderSize = jet::kJet4Layout.dataRowCountOffset + 2;
} // namespace

DataPageWriter::DataPageWriter(PageStore& store, std::uint32_t owner)
    : store_(store), owner_(owner) {}

std::uint32_t DataPageWriter::append(std::span<const std::uint8_t> row) {
    if (row.empty() || row.size() > kMaxRowLength)
        throw std::logic_error("jet4: data page row of invalid length");
    const auto freeBytes = [this] { return rowsStart_ - kHeaderSize - 2 * rowCount_; };
    if (pages_.empty() || rowCount_ == jet::kMaxRowsPerPage || freeBytes() < row.size() + 2)
        startPage();
    auto* page = store_.page(pages_.back());
    rowsStart_ = static_cast<std::uint16_t>(rowsStart_ - row.size());
    std::copy(row.begin(), row.end(), page + rowsStart_);
    put16(page + kHeaderSize + 2 * rowCount_, rowsStart_);
    ++rowCount_;
    put16(page + jet::kJet4Layout.dataRowCountOffset, rowCount_);
    put16(page + 2, static_cast<std::uint16_t>(freeBytes()));
    return rowPointer(pages_.back(), rowCount_ - 1u);
}

void DataPageWriter::startPage() {
    pages_.push_back(store_.allocate());
    auto* page = store_.page(pages_.back());
    page[0] = jet::kDataPageType;
    page[1] = 0x01;
    put32(page + jet::kJet4Layout.dataPageOwnerOffset, owner_);
    rowCount_ = 0;
    rowsStart_ = kPageSize;
    put16(page + 2, static_cast<std::uint16_t>(kPageSize - kHeaderSize));
}

} // namespace jet4
