#include "long_value_writer.h"

#include "common/data_error.h"
#include "little_endian.h"

#include <algorithm>

namespace jet4 {
namespace {
constexpr std::size_t kLinkPayload = DataPageWriter::kMaxRowLength - 4;
} // namespace

LongValueWriter::LongValueWriter(PageStore& store) : pages_(store, jet::kLongValueOwner) {}

std::vector<std::uint8_t> LongValueWriter::store(std::span<const std::uint8_t> value) {
    if (value.size() > kMaxLength)
        throw DataError("long value of " + std::to_string(value.size()) + " bytes; at most " +
                        std::to_string(kMaxLength) + " fit");
    std::vector<std::uint8_t> slot(jet::kLongValueHeaderSize);
    const auto length = static_cast<std::uint32_t>(value.size());
    if (value.size() <= kMaxInline) {
        put32(slot.data(), length | jet::kLongValueInline << 24);
        slot.insert(slot.end(), value.begin(), value.end());
    } else if (value.size() <= DataPageWriter::kMaxRowLength) {
        put32(slot.data(), length | jet::kLongValueSingleRow << 24);
        put32(slot.data() + 4, pages_.append(value));
    } else {
        put32(slot.data(), length | jet::kLongValueChain << 24);
        put32(slot.data() + 4, storeChain(value));
    }
    return slot;
}

// Links are stored last to first, so that each one knows where its successor went.
std::uint32_t LongValueWriter::storeChain(std::span<const std::uint8_t> value) {
    const std::size_t linkCount = (value.size() + kLinkPayload - 1) / kLinkPayload;
    std::uint32_t next = 0;
    std::vector<std::uint8_t> link;
    for (std::size_t i = linkCount; i-- > 0;) {
        const auto piece = value.subspan(i * kLinkPayload,
                                         std::min(kLinkPayload, value.size() - i * kLinkPayload));
        link.assign(4, 0);
        put32(link.data(), next);
        link.insert(link.end(), piece.begin(), piece.end());
        next = pages_.append(link);
    }
    return next;
}

} // namespace jet4
