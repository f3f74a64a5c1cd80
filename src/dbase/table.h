#pragma once
// dbase::Table: one open dBASE table (.dbf) and its memo file (.dbt/.fpt), with a record cursor,
// the way the screens' logic uses tables: open, position (first, next, prior, move by N, locate),
// read fields as text, logical value or bytes, and change records with append/edit + post.
//
// Ownership: a Table owns its file descriptors and an in-memory copy of the records, read when
// it is opened and again at refresh(). It is movable, not copyable; the destructor closes the
// files and discards an edit that was not posted. Another Table (or another process) on the same
// file sees this one's posted changes after its own refresh(), not before.
//
// Damage: a table whose header disagrees with its file (record length not 1 + the field widths,
// a header length that ends inside the field descriptors, a count of more records than the file
// holds, whole records past the ones the header vouches for, a record whose first byte is not a
// deletion flag) is read as far as it safely can be, and every write to it is refused with a
// DataError naming the file: nothing is ever written at an offset the header cannot vouch for.
// A count behind the records present, where each record past it begins with a deletion flag, is
// the trace of an append interrupted before its count was written: those records are used and
// the table stays writable. Only the records the header states (and at most 64 uncounted ones)
// are read, and at most 512 MiB of them; a longer file is not read whole. A reader that must not
// use a partial table (the question bank) calls verify(), which refuses a damaged one outright.
//
// Errors: every failure (missing or unreadable file, a header that does not fit the file, a
// memo pointer past the end of the memo file, an unknown field name, text the code page cannot
// hold, text longer than its field, a write on a read-only table ...) throws DataError, whose
// message names the file and what is wrong. Nothing else is thrown (std::bad_alloc aside).
//
// Reading: dBASE III, III+memo, IV, IV+memo, 5, level 7 (48-byte field descriptors), FoxPro and
// Visual FoxPro tables; memo files: dBASE III .dbt (data ending in 0x1A), dBASE IV .dbt (block
// header with a length) and FoxPro .fpt. Records marked deleted ('*') are skipped: the cursor,
// recNo() and recordCount() only ever see the records that are not deleted.
//
// Writing (tables we create, and appends/posts to any dBASE III/IV table without level 7
// descriptors): post() writes that one record's bytes; an append writes the record and the
// end-of-file byte, then the header's record count. Both run under POSIX fcntl locks (the
// header's first 32 bytes for appends and memo allocation, the record's byte range for a post),
// so two programs on one folder never write over each other's records. On a table opened with
// open(..., ReadWrite) - the learner register and the trajectory table - every post is flushed to
// the disk (fdatasync, 2 to 6 ms here; the record before the header's count) before it returns,
// so a learner's progress survives a crash or power loss. Tables made by create() are work tables
// and are not flushed: reopen them with open() where their records must be durable. The file
// layout is in docs/dbase_format.md.
#include "common/data_error.h"
#include "dbase/code_page.h"
#include "dbase/field.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dbase {

// The most fields a created table may have. The header length is a 16-bit count of bytes: the
// 32-byte main header, 32 bytes per field descriptor and the 1-byte terminator must fit in
// 65535, so 32 + 32 * fields + 1 <= 65535 and fields <= 2046.
inline constexpr std::size_t kMaxCreatedFields = (0xFFFF - 32 - 1) / 32;

enum class Access { ReadOnly, ReadWrite };

enum class EditState { Browse, Edit, Append };

class Table {
public:
    // Opens an existing table and stands on its first record. The code page is `codePage` when
    // given (for tables whose byte is 0 or wrong); else the one the .cpg file beside the table
    // names (dbase/code_page_file.h; an unknown name throws); else the header's language-driver
    // byte's; else kDefaultCodePage. A table with memo fields whose memo file is missing
    // opens, and reading such a field throws.
    static Table open(const std::filesystem::path& path, Access access = Access::ReadOnly,
                      std::optional<CodePage> codePage = std::nullopt);

    // Opens an existing table for appending to it: as open(..., ReadWrite), but the records
    // already in the file are not read, so an append costs the same however many the table
    // holds (a journal that only grows). The table shows no record but those appended through
    // it. A file shorter than its header's count is refused for writing, as open() refuses it.
    static Table openForAppend(const std::filesystem::path& path,
                               std::optional<CodePage> codePage = std::nullopt);

    // Creates a new, empty table (and, when a field is Blob or Memo, its .dbt memo file) and
    // returns it open for writing. Refuses a path that already exists: work tables are removed
    // with remove() first, so that a table of records is never truncated by accident. Field
    // names: 1..10 ASCII letters, digits or '_', unique without regard to case; Character
    // 1..254 bytes; at most 2046 fields. The code page must have a language driver (437, 850,
    // 866, 1250, 1251, 1252 ...) or borrow one (RK1048 writes 1251's); a code page the driver
    // byte does not name is written into a .cpg file beside the table.
    static Table create(const std::filesystem::path& path, const std::vector<FieldDef>& fields,
                        CodePage codePage = 1251);

    // Deletes the table file, its memo file (.dbt/.fpt) and its .cpg (any letter case) where
    // they exist.
    // Returns false when there was no table file. Throws when a file exists but cannot be removed.
    static bool remove(const std::filesystem::path& path);

    Table(Table&&) noexcept;
    Table& operator=(Table&&) noexcept;
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;
    ~Table();

    const std::filesystem::path& path() const;
    CodePage codePage() const;
    std::uint8_t version() const; // header byte 0 (0x03, 0x83, 0x8B, 0xF5, 0x30 ...)

    // ---- Fields -------------------------------------------------------------------------
    const std::vector<FieldDef>& fields() const;
    int fieldCount() const;
    // Index of the field named `name`, compared without regard to letter case; -1 when absent.
    int fieldIndex(std::string_view name) const;
    bool hasField(std::string_view name) const { return fieldIndex(name) >= 0; }
    // True for the fields whose record bytes point into the memo file (M, B, G, P, W; a Visual
    // FoxPro B is a double). Throws for a field number out of range.
    bool isMemoField(int field) const;

    // ---- Trust ----------------------------------------------------------------------------
    // Throws DataError naming the file when the table is damaged (the header disagrees with the
    // file, as described above) or a record that is not deleted has a memo field holding no
    // block number, pointing to a block past the end of the memo file or to a memo whose stated
    // length runs past it, or pointing to a block while the memo file is missing. Reads the
    // first bytes of every memo the records point to; the table is unchanged.
    void verify() const;

    // ---- Cursor (over the records that are not deleted) ----------------------------------
    // Moving while a record is being edited or appended posts it first (as post() would).
    void first();
    void last();
    void next();  // at the last record: stays there and eof() becomes true
    void prior(); // at the first record: stays there and bof() becomes true
    // Moves n records forward (n < 0: backward), stopping at the first or last record.
    void moveBy(long n);
    bool eof() const;
    bool bof() const;
    bool isEmpty() const { return recordCount() == 0; }
    long recNo() const;       // 1-based position of the current record; 0 when empty
    long recordCount() const; // records that are not deleted
    // Re-reads the header and records from disk (what other handles and programs posted).
    // Stays on the same record when it still exists, else on the first. Posts a pending edit.
    void refresh();

    // Searches from the first record for the first one whose fields all read (as text()) exactly
    // the given values: whole value, letter case significant, no partial match. When found, that
    // record becomes current and true is returned. When not found, the cursor stays where it was
    // and false is returned: callers must check the result, since acting on the current record
    // after a failed locate would touch another record. Throws for an unknown field name.
    bool locate(const std::vector<std::pair<std::string, std::string>>& fieldValues);

    // ---- Reading the current record (the edit buffer while editing) ----------------------
    // Throws when there is no current record or no such field.
    // Text in UTF-8: Character without trailing blanks; Logical "True", "False" or "" when empty;
    // Numeric, Float, Date as stored without surrounding blanks; memo fields their content
    // decoded; other types their raw bytes decoded. Bytes the code page does not define read as
    // U+FFFD.
    std::string text(int field) const;
    std::string text(std::string_view field) const;
    // Logical fields only (throws for other types); nullopt when empty.
    std::optional<bool> logical(int field) const;
    std::optional<bool> logical(std::string_view field) const;
    // Index of the first Logical field, from `fromField` on, whose value on the current record is
    // true (what text() reads as "True"); -1 when there is none. The fast form of scanning the
    // fields' texts for "True".
    int firstTrueLogical(int fromField = 0) const;
    // Memo fields (M, B, G, P): the memo's bytes (empty when the field points nowhere).
    // Other fields: the field's raw bytes in the record.
    std::string bytes(int field) const;
    std::string bytes(std::string_view field) const;
    // True when the current record's memo field points to no memo (or a non-memo field is blank).
    bool isBlank(int field) const;

    // ---- Writing (ReadWrite tables only) --------------------------------------------------
    // Starts a new blank record (blanks; logicals empty; memos none) in Append state. It is
    // written by post() (or by moving, or by the next append) and then becomes the last record.
    void append();
    // Puts the current record into Edit state; throws when there is none.
    void edit();
    EditState state() const;
    // The setters need Edit or Append state; they change the edit buffer only.
    // Character: the text in the code page, at most the field's width (else DataError, nothing
    // is cut); Logical: "True"/"False" (also T/F/Y/N in any case) or "" for empty; Numeric:
    // a decimal number that fits; Date: YYYYMMDD; memo fields: the text as the memo's bytes.
    void setText(int field, std::string_view utf8);
    void setText(std::string_view field, std::string_view utf8);
    // Logical fields only; nullopt writes the empty value.
    void setLogical(int field, std::optional<bool> value);
    void setLogical(std::string_view field, std::optional<bool> value);
    // Memo fields: the memo's new bytes, copied unchanged. Other fields: raw bytes of exactly
    // the field's width.
    void setBytes(int field, std::string_view bytes);
    void setBytes(std::string_view field, std::string_view bytes);
    // Writes the edited or appended record (memo data first, then the record, then for an
    // append the header count) and returns to Browse state on that record. No-op in Browse.
    void post();
    // Drops the edit buffer; after a cancelled append the cursor returns where it was.
    void cancel();

    // Bytes written to the table and memo files by this handle so far (for benchmarks).
    std::uint64_t bytesWritten() const;

private:
    struct Impl;
    static Table openFile(const std::filesystem::path& path, Access access,
                          std::optional<CodePage> codePage, bool readRecords);
    explicit Table(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace dbase
