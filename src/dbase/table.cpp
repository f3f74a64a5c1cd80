/*
 * Reads a dBASE table into memory and lets a caller browse, search, edit and append its records,
 * writing changes back through a PosixFile. openFile parses the header and picks a code page: the
 * caller's, then the code page file, then a level 7 driver name, then the driver byte. It decodes
 * the field names and loads the record bytes into Impl::records, and `visible` lists the undeleted
 * ones that `position` walks. Reads go through currentRecord, which returns the edit buffer
 * outside Browse state, so pending changes are seen. edit() or append() fills the buffer, the
 * setters change it, and post() writes memos, then the record, then for an append the header
 * count; every cursor move posts a pending edit first. A header that disagrees with the file sets
 * `damage`, which still allows reading but refuses every write.
 */
#include "dbase/table.h"

#include "dbase/code_page_file.h"
#include "dbase/field_value.h"
#include "dbase/memo_file.h"
#include "dbase/posix_file.h"
#include "dbase/table_header.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <unordered_map>

namespace dbase {

namespace {

// The first byte of every record: a blank marks a live record and this flag a deleted one. Any
// other first byte is taken to mean the header's lengths misplace the records.
constexpr char kDeletedFlag = '*';
// Written after the last record by create and by each append. The file is then one byte longer
// than its whole records, and the integer divisions by recordLength drop that byte.
constexpr char kEndOfFile = '\x1A';
// Records past the header's count that are looked at: a crash between writing an appended
// record and counting it leaves one per interrupted append, and the next append counts them.
constexpr std::uint64_t kMaxUncountedRecords = 64;
// The most record bytes one table may hold in memory (a damaged or hostile count or file
// length must not make the program read gigabytes).
constexpr std::uint64_t kMaxRecordBytes = std::uint64_t{512} << 20;

// Lowers only A to Z and leaves every other byte, UTF-8 sequences included, as it is. Field lookup
// is therefore case-insensitive for ASCII letters only. The index keys and the lookups both go
// through here, so they agree.
std::string lowerAscii(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lowered;
}

// The code page a level 7 language driver name such as "DB866RU0" or "DBWINUS0" stands for.
std::optional<CodePage> codePageOfDriverName(std::string_view name) {
    // Worked cases: "DB866RU0" gives 866, "DBWINRU0" gives 1251 and "DBWINUS0" gives 1252. A name
    // shorter than five characters, or one not starting with "DB", gives nullopt, and openFile
    // then falls back to the driver byte.
    if (name.size() < 5 || name.substr(0, 2) != "DB")
        return std::nullopt;
    if (name.substr(2, 3) == "WIN")
        return name.size() >= 7 && name.substr(5, 2) == "RU" ? 1251 : 1252;
    // At most three digits are read, so the number stays below 1000. A non-digit among them, as in
    // "DBABC", gives nullopt.
    int number = 0;
    for (const char c : name.substr(2, 3)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return number;
}

// Turns the invalid_argument that the TextCodec constructor throws for a code page into a
// DataError prefixed with the file name, so callers handle one error type.
TextCodec makeCodec(CodePage codePage, const std::string& fileName) {
    try {
        return TextCodec(codePage);
    } catch (const std::invalid_argument& error) {
        throw DataError(fileName + ": " + error.what());
    }
}

// Byte comparison inlined eight bytes at a time: locate runs it once per record, and most
// records differ within the first few bytes.
inline bool sameBytes(const char* a, const char* b, std::size_t n) {
    // memcpy into 64-bit integers reads unaligned bytes without casting the pointers. Only
    // equality is tested, so byte order does not matter. For n = 11 the code does one 8-byte
    // compare and then three single-byte ones.
    for (; n >= 8; a += 8, b += 8, n -= 8) {
        std::uint64_t x = 0, y = 0;
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        if (x != y)
            return false;
    }
    for (; n > 0; ++a, ++b, --n)
        if (*a != *b)
            return false;
    return true;
}

} // namespace

// All state of one open table. Table holds it by unique_ptr, so moving a Table moves only the
// pointer.
struct Table::Impl {
    Impl(PosixFile file, Access access, TableHeader header, TextCodec codec)
        : file(std::move(file)), access(access), header(std::move(header)),
          codec(std::move(codec)) {}

    PosixFile file;
    Access access;
    // Set true by openFile for ReadWrite; create turns it back off.
    bool durable = false; // flush each post to the disk before returning
    TableHeader header;
    TextCodec codec;
    std::vector<FieldDef> fields; // names in UTF-8
    // Keys are lowerAscii of the decoded names. emplace keeps the first of two names that lower
    // alike, so the later one is reachable only by its number.
    std::unordered_map<std::string, int> indexByLowerName;
    std::optional<MemoFile> memo;
    // writeEditedRecord and writeAppendedRecord update this copy after each disk write, so it
    // matches what this process wrote. Its size is always a whole number of records.
    std::string records; // the records as on disk, recordLength bytes each
    // Records in the file before `records` that were not read (openForAppend); `visible` and
    // `position` count from the first record read.
    std::uint64_t unreadRecords = 0;
    // Why the header cannot vouch for the file (nullopt when it can): every write is refused.
    std::optional<std::string> damage;
    // Indices ascend because rebuildVisible scans in order and appends push larger ones. refresh
    // relies on that order for lower_bound.
    std::vector<std::uint32_t> visible; // indices of the records that are not deleted
    // Meaningful only while `visible` is non-empty; it is 0 otherwise.
    std::size_t position = 0;           // index into visible
    bool atBof = true;
    bool atEof = true;

    // Outside Browse, currentRecord returns `buffer`, and post() or cancel() return the table to
    // Browse.
    EditState state = EditState::Browse;
    std::string buffer;                  // the record being edited or appended
    std::map<int, std::string> newMemos; // memo fields set since edit()/append()
    // Saved by append() so that cancel() can put the cursor back where it stood.
    std::size_t positionBeforeAppend = 0;
    bool bofBeforeAppend = true;
    bool eofBeforeAppend = true;

    std::string name() const { return file.path().string(); }
    [[noreturn]] void fail(const std::string& what) const { throw DataError(name() + ": " + what); }

    std::size_t recordLength() const { return header.recordLength; }
    // Exact, because loadRecords cuts `records` to whole records and appends add whole ones.
    std::size_t storedRecords() const { return records.size() / recordLength(); }

    // ---- loading ----
    void indexFields();
    void loadRecords(std::uint32_t statedCount);
    // For openForAppend: takes the header's count for the records present without reading them.
    void skipRecords(std::uint32_t statedCount);
    std::size_t wholeRecordsToUse(std::uint32_t statedCount, std::string_view data) const;
    std::string readRecordsAt(std::uint64_t offset, std::uint64_t count) const;
    std::optional<std::string> recordsDisagreement(std::uint64_t stated, std::uint64_t whole,
                                                   std::uint64_t used, std::string_view data) const;
    void rebuildVisible();

    // ---- access ----
    int checkedIndex(int field) const {
        if (field < 0 || field >= static_cast<int>(fields.size()))
            fail("has no field number " + std::to_string(field + 1));
        return field;
    }
    int indexOf(std::string_view field) const {
        const int index = fieldIndex(field);
        if (index < 0)
            fail("has no field named \"" + std::string(field) + "\"");
        return index;
    }
    int fieldIndex(std::string_view field) const {
        const auto found = indexByLowerName.find(lowerAscii(field));
        return found == indexByLowerName.end() ? -1 : found->second;
    }
    const FieldDef& def(int field) const { return fields[static_cast<std::size_t>(field)]; }
    // Uses the header's offsets and the field's length. The caller must pass an index already
    // checked against `fields`.
    std::string_view fieldBytes(const char* record, int field) const {
        return {record + header.offsets[static_cast<std::size_t>(field)],
                static_cast<std::size_t>(def(field).length)};
    }
    const char* currentRecord() const;
    // The memo block a record's memo field points to (0: none). Throws when the field holds no
    // block number, or points to a block while the memo file is missing.
    std::uint64_t memoBlock(const char* record, int field) const;
    std::string memoBytes(const char* record, int field) const;
    std::string textAt(const char* record, int field) const;
    std::string fieldLabel(int field) const { return "field \"" + def(field).name + "\""; }

    // ---- writing ----
    void requireWritable() const;
    // Used both for the damage found at open and for disagreement found when appending.
    [[noreturn]] void failDamaged(const std::string& reason) const {
        fail("is damaged (" + reason + "); it is read but never written");
    }
    void requireEditing() const;
    void autoPost();
    void post();
    void writeEditedRecord();
    void writeAppendedRecord();
    // Overwrites the field's bytes in `buffer`. The buffer must hold a whole record (set by edit
    // or append), and callers size `bytes` to the field, except for single-byte logical values.
    void putBytes(int field, std::string_view bytes) {
        std::copy(bytes.begin(), bytes.end(),
                  buffer.begin() + header.offsets[static_cast<std::size_t>(field)]);
    }
    void setText(int field, std::string_view utf8);
};

// ---------------------------------------------------------------------------- loading

void Table::Impl::indexFields() {
    // The header keeps its raw name bytes; `fields` holds the names decoded leniently with the
    // table's codec, so undecodable bytes do not stop the open.
    fields = header.fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        fields[i].name = codec.decodeLenient(fields[i].name);
        indexByLowerName.emplace(lowerAscii(fields[i].name), static_cast<int>(i));
    }
}

// A crash between writing an appended record and updating the header leaves a stated count
// smaller than the records present; a damaged header can state more than the file holds. Use the
// whole records present: those within the stated count, and those after it that begin with a
// valid deletion flag (an appended record), up to the last whole one.
std::size_t Table::Impl::wholeRecordsToUse(std::uint32_t statedCount, std::string_view data) const {
    // Example: record length 10, 35 bytes of data and a stated count of 2. Here whole = 3, and
    // record 3 (at offset 20) starting with a blank lifts the count to 3. A stated count of 5
    // simply gives 3.
    const std::size_t whole = data.size() / recordLength();
    if (statedCount >= whole)
        return whole;
    std::size_t count = statedCount;
    // The scan stops at the first record past the count whose flag is neither a blank nor the
    // deletion flag. No later record is used even if its flag looks valid.
    while (count < whole) {
        const char flag = data[count * recordLength()];
        if (flag != ' ' && flag != kDeletedFlag)
            break;
        ++count;
    }
    return count;
}

// Reads `count` whole records at `offset`, refusing more than kMaxRecordBytes.
std::string Table::Impl::readRecordsAt(std::uint64_t offset, std::uint64_t count) const {
    // Dividing the limit instead of multiplying the count avoids overflow. With 1000-byte records,
    // at most 536870 records are read.
    if (count > kMaxRecordBytes / recordLength())
        fail("holds " + std::to_string(count) + " records of " + std::to_string(recordLength()) +
             " bytes, more than this program reads (" + std::to_string(kMaxRecordBytes >> 20) +
             " MiB)");
    return file.readAt(offset, static_cast<std::size_t>(count * recordLength()));
}

// Reads the records the header states (and the uncounted ones a crash may have left after
// them); a file longer than that is not read. A header that disagrees with the file leaves the
// table readable and marks it damaged.
void Table::Impl::skipRecords(std::uint32_t statedCount) {
    // Nothing is read here. `records` stays empty, so `visible` is empty and the cursor has no
    // record. Only the count is checked against the file length, not each record's flag.
    const std::uint64_t size = file.size();
    const std::uint64_t whole =
        size > header.headerLength ? (size - header.headerLength) / recordLength() : 0;
    records.clear();
    // Later appends compute their offsets past these records, and writeAppendedRecord finds any
    // records beyond them on disk.
    unreadRecords = statedCount;
    damage = layoutDisagreement(header);
    if (!damage && statedCount > whole)
        damage = "the header counts " + std::to_string(statedCount) + " records, the file holds " +
                 std::to_string(whole);
    rebuildVisible();
}

void Table::Impl::loadRecords(std::uint32_t statedCount) {
    unreadRecords = 0;
    const std::uint64_t size = file.size();
    const std::uint64_t whole =
        size > header.headerLength ? (size - header.headerLength) / recordLength() : 0;
    // At most kMaxUncountedRecords past the stated count are read. For example, with 100 stated
    // and 500 whole, 164 records are read; recordsDisagreement then reports the whole records left
    // past them, and the table is marked damaged.
    const std::uint64_t toRead = std::min(whole, std::uint64_t{statedCount} + kMaxUncountedRecords);
    std::string data = readRecordsAt(header.headerLength, toRead);
    const std::size_t used = wholeRecordsToUse(statedCount, data);
    // Drops a trailing partial record and every record past the last one wholeRecordsToUse
    // accepted.
    data.resize(used * recordLength());
    records = std::move(data);
    // The layout check goes first, and the records are checked only when the layout agrees, so one
    // reason is kept.
    damage = layoutDisagreement(header);
    if (!damage)
        damage = recordsDisagreement(statedCount, whole, used, records);
    rebuildVisible();
}

// Why the records present disagree with the header, or nullopt: the count states more records
// than the file holds, whole records lie past the last one used, or a record's first byte is not
// a deletion flag (the header's lengths then put the records elsewhere than the writer did).
std::optional<std::string> Table::Impl::recordsDisagreement(std::uint64_t stated,
                                                            std::uint64_t whole, std::uint64_t used,
                                                            std::string_view data) const {
    // The order of the tests decides which reason is reported when several hold.
    if (stated > whole)
        return "the header counts " + std::to_string(stated) + " records, the file holds " +
               std::to_string(whole);
    if (used < whole)
        return std::to_string(whole - used) + " whole records lie past the " +
               std::to_string(used) + " the header vouches for";
    // This also checks the records within the stated count, which wholeRecordsToUse takes without
    // looking at their flags.
    for (std::uint64_t i = 0; i < used; ++i) {
        const char flag = data[i * recordLength()];
        if (flag != ' ' && flag != kDeletedFlag)
            return "record " + std::to_string(i + 1) + " does not begin with a deletion flag";
    }
    return std::nullopt;
}

// Called after every load or skip. Appends update `visible` in place instead.
void Table::Impl::rebuildVisible() {
    visible.clear();
    const std::size_t count = storedRecords();
    visible.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        if (records[i * recordLength()] != kDeletedFlag)
            visible.push_back(static_cast<std::uint32_t>(i));
}

// ---------------------------------------------------------------------------- reading

const char* Table::Impl::currentRecord() const {
    // In Append state the buffer is the new record, so the fields read what has been set so far.
    if (state != EditState::Browse)
        return buffer.data();
    if (visible.empty())
        fail("has no current record (the table is empty)");
    // Assumes `position` is within `visible`, which first, last, moveBy, refresh and locate keep
    // true.
    return records.data() + static_cast<std::size_t>(visible[position]) * recordLength();
}

std::uint64_t Table::Impl::memoBlock(const char* record, int field) const {
    // A pointer of 0 is allowed without a memo file; a nonzero one needs the file opened in
    // openFile.
    const auto block = memoBlockNumber(fieldBytes(record, field));
    if (!block)
        fail(fieldLabel(field) + " holds no memo block number");
    if (*block != 0 && !memo)
        fail(fieldLabel(field) + " points into a memo file, but the memo file is missing");
    return *block;
}

std::string Table::Impl::memoBytes(const char* record, int field) const {
    // The record is the buffer only when currentRecord returned it. A memo set since edit() or
    // append() is then returned instead of the block the record still points to.
    if (record == buffer.data()) {
        const auto edited = newMemos.find(field);
        if (edited != newMemos.end())
            return edited->second;
    }
    const std::uint64_t block = memoBlock(record, field);
    // For a nonzero block, memoBlock has already thrown if `memo` is empty.
    return block == 0 ? std::string() : memo->read(block).bytes;
}

std::string Table::Impl::textAt(const char* record, int field) const {
    const std::string_view raw = fieldBytes(record, field);
    const char type = def(field).type;
    // Memo fields are tested before the switch, so any type letter the header treats as memo reads
    // from the memo file.
    if (type != 'L' && type != 'C' && header.isMemoField(field)) // L and C first: the common ones
        return codec.decodeLenient(memoBytes(record, field));
    switch (type) {
    case 'C':
    case 'V':
        // The length 2 is needed: built from the literal alone, the view would stop at the NUL.
        // Trailing blanks and NULs are both removed.
        return codec.decodeLenient(trimRight(raw, std::string_view(" \0", 2)));
    case 'L':
        // An empty field classifies as a blank.
        switch (classifyLogical(raw.empty() ? ' ' : raw[0])) {
        case LogicalByte::True:
            return "True";
        case LogicalByte::False:
            return "False";
        default:
            return "";
        }
    case 'I':
    case '+':
        // The integer is decoded only at width 4; other widths fall back to the raw text.
        return raw.size() == 4 ? std::to_string(storedInteger(raw, header.isLevel7()))
                               : codec.decodeLenient(raw);
    case 'Y':
        return raw.size() == 8 ? currencyText(int64LE(raw)) : codec.decodeLenient(raw);
    case 'T':
    case '@':
        return raw.size() == 8 ? storedDateTimeIso(def(field).type, raw).value_or("")
                               : codec.decodeLenient(raw);
    default:
        return codec.decodeLenient(trim(raw, std::string_view(" \0", 2)));
    }
}

// ---------------------------------------------------------------------------- writing

void Table::Impl::requireWritable() const {
    // Checked in this order: access mode, then damage, then level 7. The first failing check names
    // the reason.
    if (access != Access::ReadWrite)
        fail("is open read-only");
    if (damage)
        failDamaged(*damage);
    if (header.isLevel7())
        fail("is a dBASE level 7 table, which this program reads but does not write");
}

void Table::Impl::requireEditing() const {
    if (state == EditState::Browse)
        fail("no record is being edited (call edit() or append() first)");
}

// Moves call this so that a pending edit is written rather than lost. If post() throws, the state
// stays Edit or Append.
void Table::Impl::autoPost() {
    if (state != EditState::Browse)
        post();
}

void Table::Impl::setText(int field, std::string_view utf8) {
    requireEditing();
    const FieldDef& f = def(field);
    // Text the codec cannot represent in the table's code page throws and names the code page.
    const auto encodeOrFail = [&](std::string_view text) {
        auto encoded = codec.encode(text);
        if (!encoded)
            fail(fieldLabel(field) + ": the text \"" + std::string(text) +
                 "\" cannot be stored in code page " + std::to_string(codec.codePage()));
        return *encoded;
    };
    // Memo text waits in newMemos until post(); no width applies.
    if (header.isMemoField(field)) {
        newMemos[field] = encodeOrFail(utf8);
        return;
    }
    const auto width = static_cast<std::size_t>(f.length);
    switch (f.type) {
    case 'C': {
        const std::string encoded = encodeOrFail(utf8);
        if (encoded.size() > width)
            fail(fieldLabel(field) + ": the text \"" + std::string(utf8) + "\" needs " +
                 std::to_string(encoded.size()) + " bytes, the field holds " +
                 std::to_string(width));
        // Pads with blanks to the field width: "ab" in a 5-byte field is stored as "ab" followed
        // by three blanks.
        putBytes(field, encoded + std::string(width - encoded.size(), ' '));
        return;
    }
    case 'L': {
        // Accepts true, t, y and yes or false, f, n and no in any ASCII case after trimming. Blank
        // text stores the blank byte, which reads back as no value.
        const std::string word = lowerAscii(trim(utf8));
        if (word.empty())
            putBytes(field, " ");
        else if (word == "true" || word == "t" || word == "y" || word == "yes")
            putBytes(field, "T");
        else if (word == "false" || word == "f" || word == "n" || word == "no")
            putBytes(field, "F");
        else
            fail(fieldLabel(field) + ": \"" + std::string(utf8) + "\" is not a logical value");
        return;
    }
    case 'N':
    case 'F': {
        // A sign is allowed only first and at most one point. Example: "-12.5" in a width-6 field
        // has 3 digits, passes, and is stored right-aligned as " -12.5". A lone "+" has no digits
        // and fails. Empty text stores all blanks.
        const std::string_view number = trim(utf8);
        std::size_t digits = 0;
        bool valid = true;
        for (std::size_t i = 0; i < number.size(); ++i) {
            const char c = number[i];
            if (c >= '0' && c <= '9')
                ++digits;
            else if (!((c == '-' || c == '+') && i == 0) && c != '.')
                valid = false;
        }
        if (std::count(number.begin(), number.end(), '.') > 1 || (!number.empty() && !digits))
            valid = false;
        if (!valid || number.size() > width)
            fail(fieldLabel(field) + ": \"" + std::string(utf8) + "\" is not a number that fits " +
                 std::to_string(width) + " characters");
        putBytes(field, std::string(width - number.size(), ' ') + std::string(number));
        return;
    }
    case 'D': {
        // Accepts empty text or exactly eight digits. Empty text stores eight blanks.
        const std::string_view date = trim(utf8);
        const bool valid =
            date.empty() || (date.size() == 8 && std::all_of(date.begin(), date.end(), [](char c) {
                                 return c >= '0' && c <= '9';
                             }));
        if (!valid || width != 8)
            fail(fieldLabel(field) + ": \"" + std::string(utf8) + "\" is not a date YYYYMMDD");
        putBytes(field, date.empty() ? std::string(8, ' ') : std::string(date));
        return;
    }
    default:
        fail(fieldLabel(field) + " of type '" + std::string(1, f.type) +
             "' cannot be written as text");
    }
}

// Does nothing in Browse. If a memo append throws, the state stays as it was and the buffer keeps
// the pointers already placed.
void Table::Impl::post() {
    if (state == EditState::Browse)
        return;
    // Memo data first: a crash before the record is written leaves only unused memo blocks.
    for (const auto& [field, bytes] : newMemos) {
        std::uint32_t block = 0;
        if (!bytes.empty()) {
            if (!memo)
                fail(fieldLabel(field) + " cannot be written: the memo file is missing");
            block = memo->append(bytes);
        }
        // An empty memo stores block 0, which reads back as blank and needs no memo file.
        putBytes(field, memoPointerBytes(block, def(field).length));
    }
    if (durable && memo && !newMemos.empty())
        memo->sync();
    newMemos.clear();
    if (state == EditState::Edit)
        writeEditedRecord();
    else
        writeAppendedRecord();
    state = EditState::Browse;
    buffer.clear();
    // After a post the cursor stands on the written record, neither before the first nor after the
    // last.
    atBof = atEof = false;
}

void Table::Impl::writeEditedRecord() {
    // `visible` counts from the first record read, so the disk offset adds `unreadRecords`.
    const std::size_t index = visible[position];
    const std::uint64_t offset =
        header.headerLength + (unreadRecords + std::uint64_t{index}) * recordLength();
    {
        // Only the record's own bytes are locked, so writers of other records are not held up. The
        // lock is released before `records` is updated in memory.
        PosixFile::Lock lock(file, offset, recordLength());
        file.writeAt(offset, buffer);
        if (durable)
            file.sync();
    }
    std::copy(buffer.begin(), buffer.end(), records.begin() + index * recordLength());
}

void Table::Impl::writeAppendedRecord() {
    // The main header's bytes act as the appenders' lock across processes and descriptors. It is
    // held until the new count is written.
    PosixFile::Lock lock(file, 0, kMainHeaderSize);
    // Under the header lock, learn what other programs appended since we last read.
    const std::string head = file.readAt(0, kMainHeaderSize);
    if (head.size() < kMainHeaderSize)
        fail("header was cut short while the table was open");
    // The stated record count: four bytes at offset 4, little-endian.
    const auto stated = static_cast<std::uint32_t>(int32LE(std::string_view(head).substr(4)));
    const std::uint64_t size = file.size();
    const std::uint64_t stored = storedRecords();
    const std::uint64_t known = unreadRecords + stored;
    // The first byte past every record this process knows of, counting the unread ones.
    const std::uint64_t tailStart = header.headerLength + known * recordLength();
    const std::uint64_t wholeInTail = size > tailStart ? (size - tailStart) / recordLength() : 0;
    const std::uint64_t statedBeyondKnown = stated > known ? stated - known : 0;
    // Example: 10 records known, the disk header stating 12, and 3 whole records in the tail. Then
    // min(3, 2 + 64) = 3 are read, and wholeRecordsToUse(2, tail) keeps the third too if its flag
    // is valid.
    std::string tail =
        readRecordsAt(tailStart, std::min(wholeInTail, statedBeyondKnown + kMaxUncountedRecords));
    const std::size_t newOnDisk =
        wholeRecordsToUse(static_cast<std::uint32_t>(statedBeyondKnown), tail);
    tail.resize(newOnDisk * recordLength());
    // What others appended must agree with the header as the records read at open did: the
    // record is written only where the header says the next one begins.
    if (const auto reason = recordsDisagreement(statedBeyondKnown, wholeInTail, newOnDisk, tail))
        failDamaged(*reason);

    // The new record goes after everything found. With 10 known and 2 new on disk, it becomes
    // record index 12 and the header counts 13.
    const std::uint64_t index = known + newOnDisk;
    // The header's count holds 32 bits.
    if (index >= 0xFFFFFFFFu)
        fail("cannot hold more records");
    const std::uint64_t offset = header.headerLength + index * recordLength();
    // The end-of-file byte follows the record and overwrites the one the previous last record
    // left.
    file.writeAt(offset, buffer + kEndOfFile);
    if (durable)
        file.sync(); // the record is on the disk before the header counts it
    // Rewrites the header from byte 1 with what serializeDateAndCount produces for the new count.
    file.writeAt(1, serializeDateAndCount(static_cast<std::uint32_t>(index + 1)));
    if (durable)
        file.sync();

    // Records other programs appended join `visible` in disk order ahead of this one. The cursor
    // then stands on the record just written.
    for (std::size_t i = 0; i < newOnDisk; ++i)
        if (tail[i * recordLength()] != kDeletedFlag)
            visible.push_back(static_cast<std::uint32_t>(stored + i));
    records += tail;
    records += buffer;
    visible.push_back(static_cast<std::uint32_t>(stored + newOnDisk));
    position = visible.size() - 1;
}

// ---------------------------------------------------------------------------- Table

Table::Table(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Table::Table(Table&&) noexcept = default;
Table& Table::operator=(Table&&) noexcept = default;
Table::~Table() = default;

// Reads every record the header counts, plus uncounted ones left by a crash, within the limits
// above.
Table Table::open(const std::filesystem::path& path, Access access,
                  std::optional<CodePage> codePage) {
    return openFile(path, access, codePage, true);
}

// Reads no records: the table opens for writing with an empty cursor, and append() places new
// records after those on disk.
Table Table::openForAppend(const std::filesystem::path& path, std::optional<CodePage> codePage) {
    return openFile(path, Access::ReadWrite, codePage, false);
}

Table Table::openFile(const std::filesystem::path& path, Access access,
                      std::optional<CodePage> codePage, bool readRecords) {
    PosixFile file(path, access == Access::ReadWrite ? PosixFile::Mode::ReadWrite
                                                     : PosixFile::Mode::ReadOnly);
    const std::string name = path.string();
    const std::uint64_t size = file.size();
    std::string head = file.readAt(0, kMainHeaderSize);
    // The full header is reread only when it is longer than the fixed part and fits in the file.
    // Otherwise parseHeader judges the short head against the file size.
    const std::uint16_t headerLength = announcedHeaderLength(head);
    if (headerLength > head.size() && headerLength <= size)
        head = file.readAt(0, headerLength);
    TableHeader header = parseHeader(head, size, name);

    // The choice order is: the explicit argument, the code page file beside the table, a level 7
    // driver name, and the driver byte. A zero driver byte falls back to kDefaultCodePage; an
    // unknown nonzero one throws.
    CodePage chosen = kDefaultCodePage;
    if (codePage)
        chosen = *codePage;
    else if (const auto byFile = readCodePageFile(path))
        chosen = *byFile;
    else if (const auto byName = codePageOfDriverName(header.languageDriverName))
        chosen = *byName;
    else if (const auto byDriver = codePageOfLanguageDriver(header.languageDriver))
        chosen = *byDriver;
    else if (header.languageDriver != 0)
        throw DataError(name + ": language driver byte " + hexByte(header.languageDriver) +
                        " names a code page this program does not know; open the table with "
                        "its code page given explicitly");
    TextCodec codec = makeCodec(chosen, name);

    const std::uint32_t stated = header.recordCount;
    auto impl =
        std::make_unique<Impl>(std::move(file), access, std::move(header), std::move(codec));
    impl->indexFields();
    // Without a memo file found, `memo` stays empty, and reads throw only for records that point
    // into it.
    if (impl->header.hasMemoFields()) {
        if (const auto memoPath = MemoFile::find(path))
            impl->memo =
                MemoFile::open(*memoPath, impl->header.version, access == Access::ReadWrite);
    }
    if (readRecords)
        impl->loadRecords(stated);
    else
        impl->skipRecords(stated);
    // Set after loading, and turned off again by create.
    impl->durable = access == Access::ReadWrite;
    Table table(std::move(impl));
    // Starts on the first visible record. No edit is pending, so first() posts nothing.
    table.first();
    return table;
}

Table Table::create(const std::filesystem::path& path, const std::vector<FieldDef>& fields,
                    CodePage codePage) {
    const std::string name = path.string();
    const auto fail = [&](const std::string& what) -> DataError {
        return DataError(name + ": cannot be created: " + what);
    };
    if (fields.empty())
        throw fail("a table needs at least one field");
    if (fields.size() > kMaxCreatedFields)
        throw fail(std::to_string(fields.size()) + " fields, at most " +
                   std::to_string(kMaxCreatedFields) + " fit a dBASE header");
    const auto driver = languageDriverOfCodePage(codePage);
    if (!driver)
        throw fail("code page " + std::to_string(codePage) + " has no dBASE language driver");
    makeCodec(codePage, name);

    std::unordered_map<std::string, bool> seen;
    // Starts at 1 for the deletion flag byte that begins each record.
    std::size_t recordLength = 1;
    bool hasMemo = false;
    for (const FieldDef& field : fields) {
        const std::string label = "field \"" + field.name + "\"";
        // The unsigned char cast keeps isalnum defined for bytes above 127.
        if (field.name.empty() || field.name.size() > 10 ||
            !std::all_of(field.name.begin(), field.name.end(), [](char c) {
                return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
            }))
            throw fail(label + ": a name is 1 to 10 ASCII letters, digits or '_'");
        // Duplicates are judged after lowering ASCII letters, matching how fields are looked up by
        // name.
        if (!seen.emplace(lowerAscii(field.name), true).second)
            throw fail(label + " appears twice");
        bool valid = false;
        switch (field.type) {
        case FieldType::Character:
            valid = field.length >= 1 && field.length <= 254 && field.decimals == 0;
            break;
        case FieldType::Logical:
            valid = field.length == 1 && field.decimals == 0;
            break;
        case FieldType::Numeric:
            // With decimals, the length must exceed them by at least two; for example, length 5
            // allows at most 3 decimals.
            valid = field.length >= 1 && field.length <= 20 && field.decimals >= 0 &&
                    (field.decimals == 0 || field.decimals < field.length - 1);
            break;
        case FieldType::Date:
            valid = field.length == 8 && field.decimals == 0;
            break;
        case FieldType::Blob:
        case FieldType::Memo:
            valid = field.length == 10 && field.decimals == 0;
            hasMemo = true;
            break;
        default:
            break;
        }
        if (!valid)
            throw fail(label + ": type '" + std::string(1, field.type) + "' with length " +
                       std::to_string(field.length) + " and " + std::to_string(field.decimals) +
                       " decimals cannot be created");
        recordLength += static_cast<std::size_t>(field.length);
    }
    // The record length is stored in 16 bits, in bytes 10 and 11, which refresh reads back.
    if (recordLength > 0xFFFF)
        throw fail("records of " + std::to_string(recordLength) + " bytes are too long");

    {
        // The scope closes the new file before placeCodePageFile and the reopen below.
        PosixFile file(path, PosixFile::Mode::CreateNew);
        // A header and an end-of-file byte, with no records yet.
        file.writeAt(0, serializeHeader(fields, *driver) + kEndOfFile);
        if (hasMemo)
            MemoFile::create(MemoFile::nameFor(path));
    }
    try {
        placeCodePageFile(path, codePage);
    } catch (const DataError&) {
        // This unqualified call resolves to Table::remove, which also removes any memo file and
        // code page file.
        remove(path); // a table without its .cpg would read in the wrong code page
        throw;
    }
    // Reopened so that the header just written is parsed by the same path as any other table.
    Table table = open(path, Access::ReadWrite, codePage);
    table.impl_->durable = false; // a work table: rebuilt, not recovered, after a crash
    return table;
}

bool Table::remove(const std::filesystem::path& path) {
    std::error_code error;
    // A link is removed as a link, one that leads nowhere too.
    const bool existed = std::filesystem::exists(std::filesystem::symlink_status(path, error));
    const auto removeFile = [](const std::filesystem::path& file) {
        std::error_code removeError;
        std::filesystem::remove(file, removeError);
        if (removeError)
            throw DataError(file.string() + ": cannot be deleted: " + removeError.message());
    };
    if (existed)
        removeFile(path);
    // Repeats until MemoFile::find returns nothing. removeFile throws on any failure, so the loop
    // cannot spin on a file it failed to remove.
    while (const auto memo = MemoFile::find(path))
        removeFile(*memo);
    removeCodePageFile(path);
    return existed;
}

const std::filesystem::path& Table::path() const {
    return impl_->file.path();
}
CodePage Table::codePage() const {
    return impl_->codec.codePage();
}
std::uint8_t Table::version() const {
    return impl_->header.version;
}
const std::vector<FieldDef>& Table::fields() const {
    return impl_->fields;
}
int Table::fieldCount() const {
    return static_cast<int>(impl_->fields.size());
}
int Table::fieldIndex(std::string_view name) const {
    return impl_->fieldIndex(name);
}

void Table::first() {
    impl_->autoPost();
    impl_->position = 0;
    impl_->atBof = true;
    // An empty table is at both ends at once.
    impl_->atEof = impl_->visible.empty();
}

void Table::last() {
    impl_->autoPost();
    impl_->position = impl_->visible.empty() ? 0 : impl_->visible.size() - 1;
    impl_->atBof = impl_->visible.empty();
    impl_->atEof = true;
}

void Table::next() {
    moveBy(1);
}
void Table::prior() {
    moveBy(-1);
}

// Clamps to the visible records and sets the end flag it ran into. Example: with 5 records at
// position 3, n = 4 targets 7, which stops at 4 with eof set. An n of 0 only posts.
void Table::moveBy(long n) {
    impl_->autoPost();
    Impl& t = *impl_;
    if (t.visible.empty()) {
        t.atBof = t.atEof = true;
        return;
    }
    if (n == 0)
        return;
    const auto last = static_cast<long>(t.visible.size()) - 1;
    long target = static_cast<long>(t.position) + n;
    t.atBof = t.atEof = false;
    if (target > last) {
        target = last;
        t.atEof = true;
    } else if (target < 0) {
        target = 0;
        t.atBof = true;
    }
    t.position = static_cast<std::size_t>(target);
}

bool Table::eof() const {
    return impl_->atEof;
}
bool Table::bof() const {
    return impl_->atBof;
}

// A 1-based position among the undeleted records, not the record's place in the file. While
// appending it is one past the last.
long Table::recNo() const {
    if (impl_->state == EditState::Append)
        return recordCount() + 1;
    return impl_->visible.empty() ? 0 : static_cast<long>(impl_->position) + 1;
}

long Table::recordCount() const {
    return static_cast<long>(impl_->visible.size());
}

void Table::refresh() {
    impl_->autoPost();
    Impl& t = *impl_;
    const bool hadRecord = !t.visible.empty();
    // The record stood on, counted from the file's first record.
    const std::uint64_t current = hadRecord ? t.unreadRecords + t.visible[t.position] : 0;
    const std::string head = t.file.readAt(0, kMainHeaderSize);
    if (head.size() < kMainHeaderSize || announcedHeaderLength(head) != t.header.headerLength ||
        static_cast<std::uint16_t>(static_cast<unsigned char>(head[10]) |
                                   static_cast<unsigned char>(head[11]) << 8) !=
            t.header.recordLength)
        t.fail("header changed while the table was open");
    t.loadRecords(static_cast<std::uint32_t>(int32LE(std::string_view(head).substr(4))));
    // `visible` ascends, so lower_bound finds the old record if it still exists and is not
    // deleted. Otherwise the cursor returns to the first record.
    const auto found = std::lower_bound(t.visible.begin(), t.visible.end(), current);
    if (hadRecord && found != t.visible.end() && *found == current) {
        t.position = static_cast<std::size_t>(found - t.visible.begin());
        t.atBof = t.atEof = false;
    } else {
        t.position = 0;
        t.atBof = true;
        t.atEof = t.visible.empty();
    }
}

bool Table::locate(const std::vector<std::pair<std::string, std::string>>& fieldValues) {
    impl_->autoPost();
    Impl& t = *impl_;
    // Character fields compare bytes: the value in the code page, then blanks (or NULs) to the
    // field's end. Other fields compare their text.
    struct Condition {
        int field;
        std::size_t offset;  // of the field in the record
        std::size_t length;  // of the field
        std::string encoded; // Character fields: the bytes the field must start with
        std::string value;   // other fields: the text they must read
        bool byBytes;
    };
    std::vector<Condition> conditions;
    for (const auto& [name, value] : fieldValues) {
        const int field = t.indexOf(name);
        const FieldDef& def = t.def(field);
        // Only FieldType::Character fields compare bytes; every other type compares the text
        // textAt gives.
        Condition condition{
            field,
            static_cast<std::size_t>(t.header.offsets[static_cast<std::size_t>(field)]),
            static_cast<std::size_t>(def.length),
            {},
            value,
            def.type == FieldType::Character};
        // Text that cannot be encoded or is longer than the field can match no record, so locate
        // returns false without scanning.
        if (condition.byBytes) {
            const auto encoded = t.codec.encode(value);
            // Text the field cannot hold, or that ends in a blank (text() never does), is in no
            // record.
            if (!encoded || encoded->size() > condition.length ||
                (!value.empty() && (value.back() == ' ' || value.back() == '\0')))
                return false;
            condition.encoded = *encoded;
        }
        conditions.push_back(std::move(condition));
    }
    const auto matches = [&](const char* record) {
        for (const Condition& c : conditions) {
            const char* bytes = record + c.offset;
            if (!c.byBytes) {
                if (t.textAt(record, c.field) != c.value)
                    return false;
                continue;
            }
            if (!sameBytes(bytes, c.encoded.data(), c.encoded.size()))
                return false;
            // Past the encoded value, the field must hold only blanks or NULs. For "ABC" in a
            // 10-byte field, bytes 3 to 9 must be padding.
            for (std::size_t k = c.encoded.size(); k < c.length; ++k)
                if (bytes[k] != ' ' && bytes[k] != '\0')
                    return false;
        }
        return true;
    };
    const char* base = t.records.data();
    const std::size_t recordLength = t.recordLength();
    const auto found = [&](std::size_t position) {
        t.position = position;
        t.atBof = t.atEof = false;
        return true;
    };
    const std::size_t count = t.visible.size();
    // With nothing deleted, visible[i] equals i, so record i is at offset i times the record
    // length and its position is i.
    if (count == t.storedRecords()) { // no deleted records: walk the bytes directly
        const char* record = base;
        // The first condition's leading bytes (up to 8, under a mask) screen the records inline;
        // only records that pass are checked in full.
        std::uint64_t mask = 0, expected = 0;
        std::size_t screenOffset = 0;
        // The field length of at least 8 keeps the 8-byte read within the record. Both sides are
        // filled by memcpy, so they share the machine's byte order.
        if (!conditions.empty() && conditions.front().byBytes && conditions.front().length >= 8) {
            const Condition& first = conditions.front();
            const std::size_t n = std::min<std::size_t>(first.encoded.size(), 8);
            // For a 3-byte value the mask keeps the low 24 bits. An empty value gives a mask of 0,
            // which disables the screen.
            mask = n == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * n)) - 1;
            std::memcpy(&expected, first.encoded.data(), n);
            screenOffset = first.offset;
        }
        for (std::size_t i = 0; i < count; ++i, record += recordLength) {
            std::uint64_t leading = 0;
            if (mask != 0)
                std::memcpy(&leading, record + screenOffset, 8);
            // With a mask of 0, both sides are 0, so every record goes to the full check.
            if ((leading & mask) == expected && matches(record))
                return found(i);
        }
        return false;
    }
    // With deleted records, only the indices in `visible` are walked, and the match's place in
    // `visible` becomes the position.
    for (std::size_t i = 0; i < count; ++i)
        if (matches(base + std::size_t{t.visible[i]} * recordLength))
            return found(i);
    return false;
}

int Table::firstTrueLogical(int fromField) const {
    const Impl& t = *impl_;
    const char* record = t.currentRecord();
    // A negative start counts from 0. The result is a field index, or -1 when no logical field
    // from there is true.
    for (int i = std::max(fromField, 0); i < static_cast<int>(t.fields.size()); ++i) {
        const char value = record[t.header.offsets[static_cast<std::size_t>(i)]];
        // The test of classifyLogical() == True, inlined for the scan over a thousand flags.
        if ((value == 'T' || value == 't' || value == 'Y' || value == 'y') &&
            t.def(i).type == FieldType::Logical)
            return i;
    }
    return -1;
}

std::string Table::text(int field) const {
    return impl_->textAt(impl_->currentRecord(), impl_->checkedIndex(field));
}
std::string Table::text(std::string_view field) const {
    return text(impl_->indexOf(field));
}

// Returns nullopt for a blank or any byte classifyLogical calls neither true nor false.
std::optional<bool> Table::logical(int field) const {
    const int index = impl_->checkedIndex(field);
    if (impl_->def(index).type != FieldType::Logical)
        impl_->fail(impl_->fieldLabel(index) + " is not a logical field");
    const std::string_view raw = impl_->fieldBytes(impl_->currentRecord(), index);
    switch (classifyLogical(raw.empty() ? ' ' : raw[0])) {
    case LogicalByte::True:
        return true;
    case LogicalByte::False:
        return false;
    default:
        return std::nullopt;
    }
}
std::optional<bool> Table::logical(std::string_view field) const {
    return logical(impl_->indexOf(field));
}

// For memo fields this returns the memo's stored bytes, not the pointer held in the record.
std::string Table::bytes(int field) const {
    const int index = impl_->checkedIndex(field);
    const char* record = impl_->currentRecord();
    if (impl_->header.isMemoField(index))
        return impl_->memoBytes(record, index);
    return std::string(impl_->fieldBytes(record, index));
}
std::string Table::bytes(std::string_view field) const {
    return bytes(impl_->indexOf(field));
}

bool Table::isMemoField(int field) const {
    return impl_->header.isMemoField(impl_->checkedIndex(field));
}

// Damage is reported first. Then every memo pointer of each undeleted record is checked; deleted
// records are skipped. The record number in a message counts from the first record read.
void Table::verify() const {
    const Impl& t = *impl_;
    if (t.damage)
        t.fail("is damaged (" + *t.damage + ")");
    for (int field = 0; field < fieldCount(); ++field) {
        if (!t.header.isMemoField(field))
            continue;
        for (const std::uint32_t index : t.visible) {
            const char* record = t.records.data() + std::size_t{index} * t.recordLength();
            const std::uint64_t block = t.memoBlock(record, field);
            if (block == 0)
                continue;
            try {
                t.memo->check(block);
            } catch (const DataError& error) { // names the memo file; the table is named here
                t.fail("record " + std::to_string(index + 1) + ", " + t.fieldLabel(field) + ": " +
                       error.what());
            }
        }
    }
}

bool Table::isBlank(int field) const {
    const int index = impl_->checkedIndex(field);
    const char* record = impl_->currentRecord();
    if (impl_->header.isMemoField(index)) {
        if (record == impl_->buffer.data()) {
            const auto edited = impl_->newMemos.find(index);
            if (edited != impl_->newMemos.end())
                return edited->second.empty();
        }
        // A memo field is blank when it points to block 0. A pending empty memo counts as blank
        // too.
        return memoBlockNumber(impl_->fieldBytes(record, index)) == std::uint64_t{0};
    }
    return trim(impl_->fieldBytes(record, index), std::string_view(" \0", 2)).empty();
}

// The writability check comes before any pending edit is posted. The new buffer is all blanks, so
// the record starts live and every field starts blank.
void Table::append() {
    impl_->requireWritable();
    impl_->autoPost();
    Impl& t = *impl_;
    t.positionBeforeAppend = t.position;
    t.bofBeforeAppend = t.atBof;
    t.eofBeforeAppend = t.atEof;
    t.buffer.assign(t.recordLength(), ' ');
    t.newMemos.clear();
    t.state = EditState::Append;
}

void Table::edit() {
    impl_->requireWritable();
    Impl& t = *impl_;
    // Calling edit() while already editing or appending keeps the current buffer and its changes.
    if (t.state != EditState::Browse)
        return;
    const char* record = t.currentRecord();
    t.buffer.assign(record, t.recordLength());
    t.newMemos.clear();
    t.state = EditState::Edit;
}

EditState Table::state() const {
    return impl_->state;
}

void Table::setText(int field, std::string_view utf8) {
    impl_->setText(impl_->checkedIndex(field), utf8);
}
void Table::setText(std::string_view field, std::string_view utf8) {
    setText(impl_->indexOf(field), utf8);
}

// The field index is checked first, then the edit state, then the type.
void Table::setLogical(int field, std::optional<bool> value) {
    const int index = impl_->checkedIndex(field);
    impl_->requireEditing();
    if (impl_->def(index).type != FieldType::Logical)
        impl_->fail(impl_->fieldLabel(index) + " is not a logical field");
    impl_->putBytes(index, !value ? " " : *value ? "T" : "F");
}
void Table::setLogical(std::string_view field, std::optional<bool> value) {
    setLogical(impl_->indexOf(field), value);
}

void Table::setBytes(int field, std::string_view bytes) {
    const int index = impl_->checkedIndex(field);
    impl_->requireEditing();
    if (impl_->header.isMemoField(index)) {
        // Raw memo bytes are stored as given, with no code page encoding.
        impl_->newMemos[index] = std::string(bytes);
        return;
    }
    if (bytes.size() != static_cast<std::size_t>(impl_->def(index).length))
        impl_->fail(impl_->fieldLabel(index) + " holds " +
                    std::to_string(impl_->def(index).length) + " bytes, not " +
                    std::to_string(bytes.size()));
    impl_->putBytes(index, bytes);
}
void Table::setBytes(std::string_view field, std::string_view bytes) {
    setBytes(impl_->indexOf(field), bytes);
}

void Table::post() {
    impl_->post();
}

// Nothing is written. Only a cancelled append restores the cursor, because an edit never moved it.
void Table::cancel() {
    Impl& t = *impl_;
    if (t.state == EditState::Append) {
        t.position = t.positionBeforeAppend;
        t.atBof = t.bofBeforeAppend;
        t.atEof = t.eofBeforeAppend;
    }
    t.state = EditState::Browse;
    t.buffer.clear();
    t.newMemos.clear();
}

// Counts the table file and, when open, the memo file.
std::uint64_t Table::bytesWritten() const {
    return impl_->file.bytesWritten() + (impl_->memo ? impl_->memo->bytesWritten() : 0);
}

} // namespace dbase
