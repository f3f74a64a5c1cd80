#include "table_definition.h"

#include "little_endian.h"
#include "text_encoding.h"

#include <algorithm>

namespace jet4 {
namespace {

constexpr auto& kLayout = jet::kJet4Layout;
constexpr std::size_t kPageHeaderSize = kLayout.tdefContinuationHeaderSize;
constexpr std::uint32_t kMagic = 0x659;
constexpr std::uint16_t kGeneralSortOrder = 0x0409;

void appendDescriptor(std::vector<std::uint8_t>& out, const ColumnLayout& column) {
    const auto at = out.size();
    out.resize(at + kLayout.columnDescriptorSize);
    auto* bytes = out.data() + at;
    bytes[0] = column.typeCode;
    put32(bytes + 1, kMagic);
    put16(bytes + kLayout.columnNumberOffset, column.number);
    put16(bytes + kLayout.columnVariableIndexOffset, column.variableSlot);
    put16(bytes + 9, column.number);
    put16(bytes + 11, kGeneralSortOrder);
    bytes[kLayout.columnFlagsOffset] =
        column.variable ? jet::kNullableColumn : jet::kNullableColumn | jet::kFixedLengthColumn;
    bytes[16] = column.compressible ? 0x01 : 0x00;
    put16(bytes + kLayout.columnFixedOffsetOffset, column.fixedOffset);
    put16(bytes + kLayout.columnLengthOffset, column.declaredLength);
}

void appendName(std::vector<std::uint8_t>& out, const std::string& name) {
    const auto units = utf16FromUtf8(name);
    append16(out, static_cast<std::uint16_t>(2 * units.size()));
    for (auto unit : units)
        append16(out, unit);
}

std::vector<std::uint8_t> definitionBytes(const TableDefinition& definition) {
    const auto& layout = definition.layout;
    const auto columnCount = static_cast<std::uint16_t>(layout.columns.size());
    std::vector<std::uint8_t> out(kLayout.tdefRealIndexStart); // no indexes
    auto* head = out.data();
    put32(head + 12, kMagic);
    put32(head + kLayout.tdefRowCountOffset, definition.rowCount);
    head[24] = 0x01;
    head[40] = definition.system ? 'S' : 'N';
    put16(head + 41, columnCount);
    put16(head + kLayout.tdefVariableColumnCountOffset, layout.variableCount);
    put16(head + kLayout.tdefColumnCountOffset, columnCount);
    put32(head + kLayout.tdefUsedPagesMapOffset, definition.ownedPages);
    put32(head + kLayout.tdefFreePagesMapOffset, definition.freePages);
    for (const auto& column : layout.columns)
        appendDescriptor(out, column);
    for (const auto& column : layout.columns)
        appendName(out, column.column.name);
    for (const auto& maps : definition.longValueMaps) {
        append16(out, maps.columnNumber);
        append32(out, maps.ownedPages);
        append32(out, maps.freePages);
    }
    append16(out, 0xFFFF);
    put32(out.data() + kLayout.tdefLengthOffset, static_cast<std::uint32_t>(out.size()));
    return out;
}

} // namespace

void writeTableDefinition(PageStore& store, std::uint32_t firstPage,
                          const TableDefinition& definition) {
    const auto bytes = definitionBytes(definition);
    // The first page takes the definition from its start (its own header included);
    // continuation pages take the rest after their headers.
    std::size_t from = kPageHeaderSize;
    std::uint32_t page = firstPage;
    while (true) {
        const auto count = std::min(bytes.size() - from, kPageSize - kPageHeaderSize);
        auto* target = store.page(page);
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(from), count,
                    target + kPageHeaderSize);
        target[0] = jet::kTableDefinitionPageType;
        target[1] = 0x01;
        const auto used = kPageHeaderSize + count;
        const auto freeBytes =
            used + kPageHeaderSize <= kPageSize ? kPageSize - used - kPageHeaderSize : 0;
        put16(target + 2, static_cast<std::uint16_t>(freeBytes));
        from += count;
        if (from == bytes.size())
            break;
        const auto next = store.allocate();
        put32(store.page(page) + kLayout.tdefNextPageOffset, next);
        page = next;
    }
}

} // namespace jet4
