/*
 * Builds a table's column list from its definition pages. definitionBytes joins the chain of
 * definition pages into one buffer, so the offsets readTableDefinition uses carry on across page
 * boundaries. readTableDefinition then reads the counts and locates the column descriptors past
 * the real-index entries and the names past the descriptors. It returns the columns sorted by
 * column number.
 */
#include "coursedb/jet_table_definition.h"

#include <algorithm>

namespace coursedb {
namespace {

// The definition's bytes: the first page whole, each continuation page after its header.
std::vector<std::uint8_t> definitionBytes(const JetPages& pages, std::uint32_t firstPage,
                                          const std::string& what) {
    const jet::Layout& layout = pages.layout();
    // visited is indexed only after page() has checked that the number lies in the file.
    std::vector<bool> visited(pages.pageCount());
    std::vector<std::uint8_t> bytes;
    std::uint32_t number = firstPage;
    // The first page is always read, even when firstPage is 0; a next pointer of 0 ends the chain.
    do {
        const JetBytes page = pages.page(number, what + "'s definition");
        if (page[0] != jet::kTableDefinitionPageType)
            pages.fail(what + ": page " + std::to_string(number) +
                       " is not a table definition page; the file is damaged");
        if (visited[number])
            pages.fail(what + ": the chain of its definition pages comes back to page " +
                       std::to_string(number) + "; the file is damaged");
        visited[number] = true;
        // Continuation pages drop their header, so the definition's bytes continue without a gap.
        const std::size_t from = bytes.empty() ? 0 : layout.tdefContinuationHeaderSize;
        bytes.insert(bytes.end(), page.begin() + static_cast<std::ptrdiff_t>(from), page.end());
        number = u32(page, layout.tdefNextPageOffset);
    } while (number != 0);
    return bytes;
}

} // namespace

JetTableDefinition readTableDefinition(const JetPages& pages, std::uint32_t firstPage,
                                       const std::string& what, const JetTextDecoder& decodeName) {
    const jet::Layout& layout = pages.layout();
    const std::vector<std::uint8_t> stored = definitionBytes(pages, firstPage, what);
    const JetBytes bytes(stored);

    JetTableDefinition definition;
    definition.rowCount = u32(bytes, layout.tdefRowCountOffset);
    definition.variableColumnCount = u16(bytes, layout.tdefVariableColumnCountOffset);
    const std::size_t columnCount = u16(bytes, layout.tdefColumnCountOffset);
    // Held in 64 bits so that counts times entry sizes cannot wrap; even 0xFFFFFFFF indexes stays
    // exact and then fails the size check.
    const std::uint64_t realIndexCount = u32(bytes, layout.tdefRealIndexCountOffset);
    definition.usedPagesMap = u32(bytes, layout.tdefUsedPagesMapOffset);

    const std::uint64_t descriptorsStart =
        layout.tdefRealIndexStart + realIndexCount * layout.tdefRealIndexEntrySize;
    const std::uint64_t namesStart = descriptorsStart + columnCount * layout.columnDescriptorSize;
    // This bounds the descriptors plus the length prefixes as if every name were empty; longer
    // names move later prefixes further on.
    if (namesStart + columnCount * layout.columnNameLengthSize > bytes.size())
        pages.fail(what + ": its definition counts " + std::to_string(columnCount) +
                   " columns and " + std::to_string(realIndexCount) +
                   " indexes, more than its definition pages hold; the file is damaged");

    std::size_t nameAt = namesStart;
    for (std::size_t i = 0; i < columnCount; ++i) {
        const JetBytes descriptor = slice(bytes, descriptorsStart + i * layout.columnDescriptorSize,
                                          layout.columnDescriptorSize);
        JetColumn column;
        column.type = descriptor[0];
        // Only the low byte of the column number is kept, so numbers range over 0..255.
        column.number = descriptor[layout.columnNumberOffset]; // the low byte, as Jet uses it
        column.variableIndex = u16(descriptor, layout.columnVariableIndexOffset);
        column.fixed = descriptor[layout.columnFlagsOffset] & jet::kFixedLengthColumn;
        column.fixedOffset = u16(descriptor, layout.columnFixedOffsetOffset);
        column.length = u16(descriptor, layout.columnLengthOffset);
        // The scale is read only for Jet 4 numeric columns; every other column keeps JetColumn's
        // default.
        if (column.type == jet::kNumericType && !pages.jet3())
            column.scale = descriptor[jet::kNumericScaleOffset];
        // Names follow the descriptors in the same order, each behind a 1- or 2-byte length, so
        // nameAt advances by the prefix plus the name.
        const std::size_t nameLength =
            layout.columnNameLengthSize == 1 ? u8(bytes, nameAt) : u16(bytes, nameAt);
        nameAt += layout.columnNameLengthSize;
        const JetBytes name = slice(bytes, nameAt, nameLength);
        nameAt += nameLength;
        column.name = decodeName({reinterpret_cast<const char*>(name.data()), name.size()});
        definition.columns.push_back(std::move(column));
    }
    // The sort is stable, so columns with equal numbers keep their stored order.
    // JetRowReader::read walks columns in this order when deciding which fixed columns a row
    // holds.
    std::stable_sort(definition.columns.begin(), definition.columns.end(),
                     [](const JetColumn& a, const JetColumn& b) { return a.number < b.number; });
    return definition;
}

} // namespace coursedb
