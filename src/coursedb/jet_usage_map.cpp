#include "coursedb/jet_usage_map.h"

namespace coursedb {
namespace {

// Appends page first + i for every bit i set in `bitmap` (LSB first).
void appendListedPages(const JetPages& pages, std::uint64_t first, JetBytes bitmap,
                       const std::string& what, std::vector<std::uint32_t>& listed) {
    for (std::size_t byte = 0; byte < bitmap.size(); ++byte) {
        if (bitmap[byte] == 0)
            continue;
        for (unsigned bit = 0; bit < 8; ++bit) {
            if (!(bitmap[byte] & (1u << bit)))
                continue;
            const std::uint64_t page = first + byte * 8 + bit;
            if (page >= pages.pageCount())
                pages.fail(what + ": its usage map lists page " + std::to_string(page) +
                           ", past the end of the file (" + std::to_string(pages.pageCount()) +
                           " pages); the file is damaged");
            listed.push_back(static_cast<std::uint32_t>(page));
        }
    }
}

} // namespace

std::vector<std::uint32_t> usageMapPages(const JetPages& pages, std::uint32_t mapPointer,
                                         const std::string& what) {
    const std::string mapName = what + "'s usage map";
    const JetBytes map = pages.rowAt(mapPointer, mapName);
    std::vector<std::uint32_t> listed;
    switch (u8(map, 0)) {
    case jet::kInlineUsageMap:
        appendListedPages(pages, u32(map, 1), map.subspan(jet::kUsageMapHeaderSize), what, listed);
        break;
    case jet::kReferenceUsageMap: {
        const std::uint64_t pagesPerBitmap =
            (pages.layout().pageSize - jet::kUsageBitmapPageHeaderSize) * 8;
        const std::size_t pointerCount = (map.size() - 1) / 4;
        for (std::size_t k = 0; k < pointerCount; ++k) {
            const std::uint32_t bitmapPage = u32(map, 1 + 4 * k);
            if (bitmapPage == 0)
                continue;
            const JetBytes bitmap = pages.page(bitmapPage, mapName);
            appendListedPages(pages, k * pagesPerBitmap,
                              bitmap.subspan(jet::kUsageBitmapPageHeaderSize), what, listed);
        }
        break;
    }
    default:
        pages.fail(mapName + " is of unknown form " + std::to_string(map[0]) +
                   "; the file is damaged");
    }
    return listed;
}

} // namespace coursedb
