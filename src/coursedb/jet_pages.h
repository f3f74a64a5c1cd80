#pragma once
// JetPages: the pages of one Access (Jet 3 or Jet 4) file, held in memory, and the rows of its
// data pages. Every page number, row index and row offset is checked against the file before
// use; what does not fit is a DataError naming the file and what is wrong.
//
// The whole file is read once when the object is made (the memory it costs is the file's
// size); pages of a database with a database key are decoded then. Nothing refers to the file
// afterwards.
#include "coursedb/jet_bytes.h"
#include "coursedb/jet_format.h"
#include "coursedb/jet_what.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace coursedb {

class JetPages {
public:
    // Reads `path` and checks its definition page; throws DataError when the file is missing,
    // unreadable, not a whole number of pages or not a Jet 3 / Jet 4 database.
    explicit JetPages(const std::filesystem::path& path);

    const std::filesystem::path& path() const { return path_; }
    bool jet3() const { return jet3_; }
    const jet::Layout& layout() const { return *layout_; }
    std::uint32_t pageCount() const { return pageCount_; }

    // Page `number`; throws DataError saying it lies past the end of the file (`what` names
    // who points to it).
    JetBytes page(std::uint32_t number, const JetWhat& what) const;

    struct Row {
        JetBytes bytes;
        std::uint16_t flags = 0; // jet::kDeletedRowFlag, jet::kLookupRowFlag
    };
    // Number of rows of the data page `page` (its offsets checked to fit the page).
    std::size_t rowCount(JetBytes page, const JetWhat& what) const;
    // Row `index` of the data page `page`; throws DataError when its offset lies outside the
    // page or it would end before it starts. Deleted rows are not checked, only flagged.
    Row row(JetBytes page, std::size_t index, const JetWhat& what) const;
    // The row a row pointer (page << 8 | row) points to, on a data page.
    JetBytes rowAt(std::uint32_t pointer, const JetWhat& what) const;

    // Throws DataError "<file>: <what>".
    [[noreturn]] void fail(const std::string& what) const;

private:
    JetBytes rowBytes(JetBytes page, std::size_t index, const JetWhat& what) const;

    std::filesystem::path path_;
    std::unique_ptr<std::uint8_t[]> bytes_; // not zero-filled first: the file fills it
    bool jet3_ = false;
    const jet::Layout* layout_ = &jet::kJet4Layout;
    std::uint32_t pageCount_ = 0;
};

} // namespace coursedb
