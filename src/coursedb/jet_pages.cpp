/*
 * Loads a Jet 3 or Jet 4 database into memory and hands out checked views of its pages and of the
 * rows on its data pages. The constructor reads the whole file and checks its signature, version
 * and size. It then picks the layout and RC4-decodes the pages in place, so later page, rowCount,
 * row and rowAt calls read decoded bytes without touching the file. Row lookups go through page
 * for the page-number check, rowCount for the offset-table bound and rowBytes for the row's own
 * start and end. Every failure goes through fail as a DataError prefixed with the path.
 */
#include "coursedb/jet_pages.h"

#include "common/data_error.h"
#include "coursedb/rc4.h"

#include <cstring>
#include <fstream>

namespace coursedb {

JetPages::JetPages(const std::filesystem::path& path) : path_(path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        fail("the course database file does not exist");
    // file_size resets the same error code; that code and the stream's state are checked together
    // next.
    const auto size = std::filesystem::file_size(path, error);
    std::ifstream in(path, std::ios::binary);
    if (error || !in)
        fail("the course database file cannot be read");
    // The limit is checked before the buffer is allocated, so an oversized file is refused before
    // any memory is taken for it.
    if (size > jet::kMaxFileSize)
        fail("the file is larger than an Access database can be; it is not a course database");
    bytes_ = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    if (!in.read(reinterpret_cast<char*>(bytes_.get()), static_cast<std::streamsize>(size)))
        fail("the course database file cannot be read whole");

    const JetBytes file(bytes_.get(), size);
    // At least one Jet 3 page must be present before the signature and version are read, because
    // the page size for the version is known only afterwards.
    if (file.size() < jet::kJet3Layout.pageSize || file[0] != jet::kDefinitionPageType ||
        std::memcmp(file.data() + jet::kSignatureOffset, jet::kSignature, sizeof jet::kSignature) !=
            0)
        fail("not an Access database (no Jet database signature)");
    const std::uint32_t version = u32(file, jet::kVersionOffset);
    if (version != jet::kJet3Version && version != jet::kJet4Version)
        fail("Access database version " + std::to_string(version) +
             " is not one this reader knows (Jet 3 and Jet 4)");
    jet3_ = version == jet::kJet3Version;
    layout_ = jet3_ ? &jet::kJet3Layout : &jet::kJet4Layout;
    // The page count must then be exact, for example 10 pages of the layout's size; one byte more
    // or fewer than 3 pages fails.
    if (file.size() % layout_->pageSize != 0 || file.size() < 3 * layout_->pageSize)
        fail("the file is not a whole number of database pages; it is damaged or cut short");
    pageCount_ = static_cast<std::uint32_t>(file.size() / layout_->pageSize);

    // The database key sits in the scrambled part of the definition page.
    std::uint8_t header[jet::kJet4ScrambledLength];
    const std::size_t scrambled = jet3_ ? jet::kJet3ScrambledLength : jet::kJet4ScrambledLength;
    // The scrambled header is decoded in a local buffer sized by the Jet 4 length, so the
    // definition page in bytes_ stays as stored and only the version's length is used.
    std::memcpy(header, bytes_.get() + jet::kScrambledOffset, scrambled);
    rc4(jet::kScrambleKey, std::span(header, scrambled));
    const std::uint32_t databaseKey =
        u32(JetBytes(header, scrambled), jet::kDatabaseKeyOffset - jet::kScrambledOffset);
    if (databaseKey != 0) {
        // Page 0 is skipped. Each other page is decoded in place with its own 4-byte key, the
        // database key XOR the page number, stored low byte first, so page 5 uses key ^ 5.
        for (std::uint32_t number = 1; number < pageCount_; ++number) {
            const std::uint32_t pageKey = databaseKey ^ number;
            const std::uint8_t key[4] = {
                static_cast<std::uint8_t>(pageKey), static_cast<std::uint8_t>(pageKey >> 8),
                static_cast<std::uint8_t>(pageKey >> 16), static_cast<std::uint8_t>(pageKey >> 24)};
            rc4(key, std::span(bytes_.get() + number * layout_->pageSize, layout_->pageSize));
        }
    }
}

void JetPages::fail(const std::string& what) const {
    throw DataError(path_.string() + ": " + what);
}

JetBytes JetPages::page(std::uint32_t number, const JetWhat& what) const {
    if (number >= pageCount_)
        fail(what.text() + " points to page " + std::to_string(number) +
             ", past the end of the file (" + std::to_string(pageCount_) +
             " pages); the file is damaged");
    // Widening number before the multiply keeps the byte offset from wrapping in 32 bits.
    return JetBytes(bytes_.get() + std::size_t{number} * layout_->pageSize, layout_->pageSize);
}

std::size_t JetPages::rowCount(JetBytes page, const JetWhat& what) const {
    const std::size_t count = u16(page, layout_->dataRowCountOffset);
    // Besides the cap, the count's 2-byte offset entries must fit between the count field and the
    // end of the page.
    if (count > jet::kMaxRowsPerPage ||
        layout_->dataRowCountOffset + 2 + 2 * count > layout_->pageSize)
        fail(what.text() + ": a data page claims " + std::to_string(count) +
             " rows, more than a page holds; the file is damaged");
    return count;
}

JetBytes JetPages::rowBytes(JetBytes page, std::size_t index, const JetWhat& what) const {
    const std::size_t offsetsStart = layout_->dataRowCountOffset + 2;
    // kRowOffsetMask drops the flag bits kept in the same word. Rows lie from the page end
    // downward: row 0 runs to the page end and each later row ends where the previous one starts,
    // so offsets 4000 then 3900 on a 4096-byte page give rows [4000,4096) and [3900,4000).
    const std::size_t start = u16(page, offsetsStart + 2 * index) & jet::kRowOffsetMask;
    const std::size_t end =
        index == 0 ? page.size() : u16(page, offsetsStart + 2 * (index - 1)) & jet::kRowOffsetMask;
    // A start inside the offset table, an empty or reversed row, or an end past the page each
    // fail.
    if (start < offsetsStart + 2 * rowCount(page, what) || start >= end || end > page.size())
        fail(what.text() + ": row " + std::to_string(index) + " of a data page has offset " +
             std::to_string(start) + ", outside its page; the file is damaged");
    return page.subspan(start, end - start);
}

JetPages::Row JetPages::row(JetBytes page, std::size_t index, const JetWhat& what) const {
    const std::uint16_t stored = u16(page, layout_->dataRowCountOffset + 2 + 2 * index);
    Row row;
    // The flags come from the same stored word; a deleted row keeps empty bytes and its offset is
    // never checked.
    row.flags = stored & (jet::kDeletedRowFlag | jet::kLookupRowFlag);
    if (!(row.flags & jet::kDeletedRowFlag))
        row.bytes = rowBytes(page, index, what);
    return row;
}

JetBytes JetPages::rowAt(std::uint32_t pointer, const JetWhat& what) const {
    // A pointer holds the page number in its upper 24 bits and the row index in its low 8, so
    // 0x0305 is row 5 of page 3.
    const std::uint32_t number = pointer >> 8;
    const JetBytes target = page(number, what);
    if (target[0] != jet::kDataPageType)
        fail(what.text() + " points to page " + std::to_string(number) +
             ", which is not a data page; the file is damaged");
    const std::size_t index = pointer & 0xFF;
    if (index >= rowCount(target, what))
        fail(what.text() + " points to row " + std::to_string(index) + " of page " +
             std::to_string(number) + ", which has no such row; the file is damaged");
    // A pointed-to row is read whatever its flags say: only a table scan skips deleted rows.
    return rowBytes(target, index, what);
}

} // namespace coursedb
