/*
 * Turns the fixed part of a dBASE table file into a TableHeader and back: parseHeader reads the
 * main header and the field descriptors from raw bytes, and serializeHeader builds the header
 * bytes for a new table. All integers are little-endian, read and written one byte at a time
 * through the local helpers. parseHeader throws DataError for a header that cannot be used at all.
 * layoutDisagreement reports, without throwing, a parsed header whose terminator or record length
 * disagrees with its fields, so that the caller can still read a damaged table.
 * serializeDateAndCount produces header bytes 1 to 7: the last-update date followed by the record
 * count.
 */
#include "dbase/table_header.h"

#include "common/data_error.h"
#include "dbase/field_value.h"

#include <algorithm>
#include <ctime>

namespace dbase {

namespace {

// Little-endian, with the byte at `at` as the low byte: bytes 0x41 0x01 read as 0x0141 = 321. The
// caller must guarantee that at + 1 is inside `b`.
std::uint16_t u16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

// Built from two 16-bit halves, low half first: bytes 01 02 03 04 read as 0x04030201.
std::uint32_t u32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(u16(b, at)) | static_cast<std::uint32_t>(u16(b, at + 2))
                                                        << 16;
}

// Writes only the low 16 bits of `value`; any higher bits are dropped.
void putU16(std::string& b, std::size_t at, std::uint32_t value) {
    b[at] = static_cast<char>(value & 0xFF);
    b[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void putU32(std::string& b, std::size_t at, std::uint32_t value) {
    putU16(b, at, value & 0xFFFF);
    putU16(b, at + 2, value >> 16);
}

// The version bytes accepted as dBASE tables. 0x02 (dBASE II) is refused earlier with its own
// message.
bool isKnownVersion(std::uint8_t version) {
    switch (version) {
    case 0x03: // dBASE III, dBASE IV without memo, FoxBASE+
    case 0x04: // dBASE level 7
    case 0x05: // dBASE 5 without memo (some writers)
    case 0x30: // Visual FoxPro
    case 0x31: // Visual FoxPro with autoincrement
    case 0x32: // Visual FoxPro with varchar/varbinary
    case 0x43: // dBASE IV SQL table
    case 0x63: // dBASE IV SQL system file
    case 0x83: // dBASE III with memo
    case 0x8B: // dBASE IV/5 with memo
    case 0x8C: // dBASE level 7 with memo
    case 0x8E: // dBASE IV with SQL table
    case 0xCB: // dBASE IV SQL table with memo
    case 0xE5: // HiPer-Six with memo
    case 0xF5: // FoxPro 2 with memo
    case 0xFB: // FoxBASE
        return true;
    default:
        return false;
    }
}

// Names are padded with NUL bytes: everything from the first NUL on is dropped, then trailing
// blanks are trimmed. With no NUL, find returns npos and the whole slice is kept.
std::string nameUntilNul(std::string_view bytes) {
    const auto end = bytes.find('\0');
    std::string name(bytes.substr(0, end));
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

} // namespace

// `index` is not range-checked here; the caller must pass a valid field number.
bool TableHeader::isMemoField(int index) const {
    switch (fields[static_cast<std::size_t>(index)].type) {
    case 'M':
    case 'G':
    case 'P':
    case 'W':
        return true;
    case 'B':
        return !isVisualFoxPro(); // Visual FoxPro's B is a double
    default:
        return false;
    }
}

bool TableHeader::hasMemoFields() const {
    for (int i = 0; i < static_cast<int>(fields.size()); ++i)
        if (isMemoField(i))
            return true;
    return false;
}

// Bytes 8-9 of the main header, or 0 when fewer bytes than the main header were given. This tells
// a caller how many bytes to read before calling parseHeader.
std::uint16_t announcedHeaderLength(std::string_view bytes) {
    return bytes.size() < kMainHeaderSize ? 0 : u16(bytes, 8);
}

// fileSize is checked apart from bytes.size(), because `bytes` may hold only the header's bytes,
// not the whole file.
TableHeader parseHeader(std::string_view bytes, std::uint64_t fileSize,
                        const std::string& fileName) {
    const auto fail = [&](const std::string& what) -> DataError {
        return DataError(fileName + ": " + what);
    };
    if (fileSize == 0)
        throw fail("is empty (0 bytes), not a dBASE table");
    if (fileSize < kMainHeaderSize || bytes.size() < kMainHeaderSize)
        throw fail("is too short for a dBASE table header (" + std::to_string(fileSize) +
                   " bytes)");

    TableHeader header;
    header.version = static_cast<std::uint8_t>(bytes[0]);
    if (header.version == 0x02)
        throw fail("is a dBASE II table, which is not supported");
    if (!isKnownVersion(header.version))
        throw fail("is not a dBASE table (version byte " + hexByte(header.version) + ")");
    header.recordCount = u32(bytes, 4);
    header.headerLength = u16(bytes, 8);
    header.recordLength = u16(bytes, 10);
    header.languageDriver = static_cast<std::uint8_t>(bytes[29]);

    // In level 7 tables a 32-byte language-driver name sits at bytes 32-63, and the 48-byte
    // descriptors begin at byte 68. Other tables have 32-byte descriptors starting at byte 32.
    const bool level7 = header.isLevel7();
    const std::size_t descriptorsStart = level7 ? 68 : 32;
    const std::size_t descriptorSize = level7 ? 48 : 32;
    // There must be room for at least the terminator byte: 69 bytes for level 7, 33 for the
    // others.
    if (header.headerLength < descriptorsStart + 1)
        throw fail("header length " + std::to_string(header.headerLength) +
                   " is too small for a dBASE header");
    if (header.headerLength > fileSize)
        throw fail("header length " + std::to_string(header.headerLength) +
                   " is larger than the file (" + std::to_string(fileSize) +
                   " bytes): the file is truncated");
    if (bytes.size() < header.headerLength)
        throw fail("header could not be read in full");
    if (header.recordLength == 0)
        throw fail("record length is 0");
    if (level7)
        header.languageDriverName = nameUntilNul(bytes.substr(32, 32));

    // Field offsets are the running sum of the widths, starting after the deletion flag.
    // Descriptor bytes 12-15 are never read.
    int offset = 1; // after the deletion flag
    // The loop stops at the '\r' terminator. If the header length is reached without one,
    // `terminated` stays false, the fields read so far are kept, and layoutDisagreement reports
    // it.
    for (std::size_t at = descriptorsStart; at < header.headerLength; at += descriptorSize) {
        if (bytes[at] == '\r') {
            header.terminated = true;
            break;
        }
        // A partial descriptor is fatal. For example, a header length of 50 in a non-level-7 table
        // gives a descriptor at byte 32 that needs 64 bytes, so it throws.
        if (at + descriptorSize > header.headerLength)
            throw fail("field descriptor " + std::to_string(header.fields.size() + 1) +
                       " runs past the header length " + std::to_string(header.headerLength));
        const std::string_view descriptor = bytes.substr(at, descriptorSize);
        FieldDef field;
        if (level7) {
            field.name = nameUntilNul(descriptor.substr(0, 32));
            field.type = descriptor[32];
            field.length = static_cast<unsigned char>(descriptor[33]);
            field.decimals = static_cast<unsigned char>(descriptor[34]);
        } else {
            field.name = nameUntilNul(descriptor.substr(0, 11));
            field.type = descriptor[11];
            field.length = static_cast<unsigned char>(descriptor[16]);
            field.decimals = static_cast<unsigned char>(descriptor[17]);
        }
        // With a record length of 11, a field of width 10 at offset 1 fits (1 + 10 = 11), but a
        // width of 11 throws.
        if (offset + field.length > header.recordLength)
            throw fail("field " + std::to_string(header.fields.size() + 1) + " (" + field.name +
                       ") does not fit the record length " + std::to_string(header.recordLength));
        header.offsets.push_back(offset);
        offset += field.length;
        header.fields.push_back(std::move(field));
    }
    return header;
}

// Returns the problem as text instead of throwing. For example, field widths 10 and 5 give 16, so
// a stored record length of 20 yields a message.
std::optional<std::string> layoutDisagreement(const TableHeader& header) {
    if (!header.terminated)
        return "the header length " + std::to_string(header.headerLength) +
               " ends before the end of the field descriptors";
    int widths = 1;
    for (const FieldDef& field : header.fields)
        widths += field.length;
    if (widths != header.recordLength)
        return "the record length " + std::to_string(header.recordLength) +
               " is not 1 + the field widths (" + std::to_string(widths) + ")";
    return std::nullopt;
}

// tm_year counts from 1900 and is clamped to 0..255 to fit one byte. The month is stored as 1..12,
// and the count takes 4 little-endian bytes. localtime_r is the POSIX reentrant form.
std::string serializeDateAndCount(std::uint32_t recordCount) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::string bytes(7, '\0');
    bytes[0] = static_cast<char>(std::clamp(local.tm_year, 0, 255));
    bytes[1] = static_cast<char>(local.tm_mon + 1);
    bytes[2] = static_cast<char>(local.tm_mday);
    std::string count(4, '\0');
    putU32(count, 0, recordCount);
    std::copy(count.begin(), count.end(), bytes.begin() + 3);
    return bytes;
}

std::string serializeHeader(const std::vector<FieldDef>& fields, std::uint8_t languageDriver) {
    // `probe` is used only to ask hasMemoFields about `fields`.
    TableHeader probe;
    probe.fields = fields;
    // 32 bytes per descriptor plus the terminator: 3 fields give 32 + 96 + 1 = 129.
    const std::size_t headerLength = kMainHeaderSize + 32 * fields.size() + 1;
    std::string bytes(headerLength, '\0');
    // Version 0x8B (dBASE IV with memo) when any field is a memo field, else 0x03. The record
    // count starts at 0.
    bytes[0] = static_cast<char>(probe.hasMemoFields() ? 0x8B : 0x03);
    const std::string dateAndCount = serializeDateAndCount(0);
    std::copy(dateAndCount.begin(), dateAndCount.end(), bytes.begin() + 1);
    putU16(bytes, 8, static_cast<std::uint32_t>(headerLength));
    int recordLength = 1;
    for (const FieldDef& field : fields)
        recordLength += field.length;
    putU16(bytes, 10, static_cast<std::uint32_t>(recordLength));
    bytes[29] = static_cast<char>(languageDriver);
    std::size_t at = kMainHeaderSize;
    for (const FieldDef& field : fields) {
        // Names are copied without a length check. create() limits them to 10 characters, so
        // descriptor byte 10 stays NUL and ends the name.
        std::copy(field.name.begin(), field.name.end(), bytes.begin() + at);
        bytes[at + 11] = field.type;
        bytes[at + 16] = static_cast<char>(field.length);
        bytes[at + 17] = static_cast<char>(field.decimals);
        at += 32;
    }
    // The terminator follows the last descriptor directly, at headerLength - 1.
    bytes[at] = '\r';
    return bytes;
}

} // namespace dbase
