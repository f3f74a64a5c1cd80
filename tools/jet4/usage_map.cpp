#include "usage_map.h"

#include "common/data_error.h"
#include "little_endian.h"

namespace jet4 {
namespace {

constexpr std::size_t kMapRowLength = 69;
constexpr std::uint32_t kInlineSpan = 64 * 8;
constexpr std::uint32_t kBitmapPageSpan = (kPageSize - jet::kUsageBitmapPageHeaderSize) * 8;
constexpr std::uint32_t kBitmapPageCount = 17;

void setBit(std::uint8_t* bitmap, std::uint32_t bit) {
    bitmap[bit / 8] |= static_cast<std::uint8_t>(1u << bit % 8);
}

std::vector<std::uint8_t> inlineMap(const std::vector<std::uint32_t>& pages) {
    std::vector<std::uint8_t> row(kMapRowLength);
    const std::uint32_t first = pages.empty() ? 0 : pages.front();
    put32(row.data() + 1, first);
    for (auto page : pages)
        setBit(row.data() + jet::kUsageMapHeaderSize, page - first);
    return row;
}

std::vector<std::uint8_t> pagedMap(PageStore& store, const std::vector<std::uint32_t>& pages) {
    if (pages.back() >= kBitmapPageCount * kBitmapPageSpan)
        throw DataError("the database is too large for a usage map");
    std::vector<std::uint8_t> row(kMapRowLength);
    row[0] = jet::kReferenceUsageMap;
    std::uint32_t bitmapPage = 0;
    std::uint32_t bitmapIndex = kBitmapPageCount;
    for (auto page : pages) {
        if (page / kBitmapPageSpan != bitmapIndex) {
            bitmapIndex = page / kBitmapPageSpan;
            bitmapPage = store.allocate();
            auto* bytes = store.page(bitmapPage);
            bytes[0] = jet::kUsageBitmapPageType;
            bytes[1] = 0x01;
            put32(row.data() + 1 + 4 * bitmapIndex, bitmapPage);
        }
        setBit(store.page(bitmapPage) + jet::kUsageBitmapPageHeaderSize, page % kBitmapPageSpan);
    }
    return row;
}

} // namespace

std::uint32_t writeUsageMap(PageStore& store, DataPageWriter& mapRows,
                            const std::vector<std::uint32_t>& pages) {
    const bool fitsInline = pages.empty() || pages.back() - pages.front() < kInlineSpan;
    return mapRows.append(fitsInline ? inlineMap(pages) : pagedMap(store, pages));
}

} // namespace jet4
