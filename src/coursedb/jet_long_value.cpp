/*
 * Reads memo and OLE values from a row's variable-length slot, in one of three layouts chosen by
 * the kind byte in the top 8 bits of the header. read returns inline bytes or a single LVAL row as
 * a view into the file's bytes, and copies a chain's chunks into chain_. Every LVAL row it reaches
 * goes through useRow, which marks the row in usedRows_, so a second visit during the same
 * object's life fails as damage.
 */
#include "coursedb/jet_long_value.h"

#include <algorithm>

namespace coursedb {

JetBytes JetLongValues::useRow(std::uint32_t pointer, const JetWhat& what) {
    const JetBytes row = pages_.rowAt(pointer, [&] { return what.text() + "'s long value"; });
    // rowAt has checked the page to lie in the file.
    if (usedRows_.empty())
        usedRows_.resize(std::size_t{pages_.pageCount()} * 256);
    // auto here is vector<bool>'s reference proxy, so assigning true to it below sets the bit in
    // usedRows_.
    auto used = usedRows_[pointer];
    if (used)
        pages_.fail(what.text() + ": a long value comes back to a row of page " +
                    std::to_string(pointer >> 8) +
                    " that was already read (a looping or shared chain); the file is damaged");
    used = true;
    return row;
}

std::string_view JetLongValues::read(JetBytes slot, const JetWhat& what) {
    if (slot.size() < jet::kLongValueHeaderSize)
        return {};
    const std::uint32_t header = u32(slot, 0);
    const auto kind = static_cast<std::uint8_t>(header >> 24);
    if (kind & jet::kLongValueInline) {
        const JetBytes data = slot.subspan(jet::kLongValueHeaderSize);
        return {reinterpret_cast<const char*>(data.data()), data.size()};
    }
    const std::uint32_t pointer = u32(slot, 4);
    if (kind & jet::kLongValueSingleRow) {
        const JetBytes data = useRow(pointer, what);
        return {reinterpret_cast<const char*>(data.data()), data.size()};
    }
    const std::size_t declared = header & jet::kLongValueLengthMask;
    std::string& value = chain_;
    value.clear();
    // Reserving at most the file's size stops a huge declared length from allocating more than the
    // file holds.
    value.reserve(std::min<std::size_t>(declared, std::size_t{pages_.pageCount()} *
                                                      pages_.layout().pageSize));
    for (std::uint32_t link = pointer; link != 0;) {
        const JetBytes row = useRow(link, what);
        link = u32(row, 0);
        const JetBytes chunk = row.subspan(4);
        // This check runs before each append, so value.size() never exceeds declared and the
        // subtraction cannot wrap.
        if (chunk.size() > declared - value.size())
            pages_.fail(what.text() + ": a long value's chain holds more than the " +
                        std::to_string(declared) + " bytes its header says; the file is damaged");
        value.append(reinterpret_cast<const char*>(chunk.data()), chunk.size());
    }
    return value;
}

} // namespace coursedb
