#pragma once
// PageStore: the whole database file in memory, as numbered 4096-byte pages.
// Page n starts at byte n * kPageSize. Pages are zero-filled when allocated and handed
// out in increasing order; a page pointer stays valid only until the next allocate().
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace jet4 {

inline constexpr std::size_t kPageSize = 4096;

// A reference to one row of a data page, as Jet stores it: page << 8 | row.
inline std::uint32_t rowPointer(std::uint32_t page, std::uint32_t row) {
    return page << 8 | row;
}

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
