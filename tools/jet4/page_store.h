#pragma once
// PageStore: the whole database file in memory, as numbered 4096-byte pages.
// Page n starts at byte n * kPageSize. Pages are zero-filled when allocated and handed
// out in increasing order; a page pointer stays valid only until the next allocate().
#include "coursedb/jet_format.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace jet4 {

namespace jet = coursedb::jet;

inline constexpr std::size_t kPageSize = jet::kJet4Layout.pageSize;
using jet::rowPointer;

class PageStore {
public:
    std::uint32_t allocate(); // returns the new page's number
    std::uint8_t* page(std::uint32_t number);
    std::uint32_t pageCount() const;

    // Writes every page to "<file>.tmp" and renames it over `file`.
    // Throws DataError naming the file when that fails; the temporary file is removed.
    void saveAs(const std::filesystem::path& file) const;

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace jet4
