#pragma once
// TableHeader: the header of a .dbf file, read from bytes and checked against the file's size,
// and the header we write for tables we create.
//
// Main header (32 bytes, little-endian), dBASE III/IV/5, FoxPro, level 7:
//   offset size  meaning
//   0      1     version: 0x03 dBASE III/IV, 0x83 III+memo, 0x8B IV+memo, 0x04/0x8C level 7,
//                0xF5 FoxPro 2 + memo, 0x30/0x31/0x32 Visual FoxPro, 0x02 dBASE II (refused)
//   1      3     date of last update: year - 1900, month, day
//   4      4     record count
//   8      2     header length (main header + descriptors + 0x0D terminator [+ extras])
//   10     2     record length (deletion flag byte + every field)
//   12     17    reserved, flags
//   29     1     language driver
//   30     2     reserved
// Level 7 only: 32..63 language driver name ("DB866RU0"), 64..67 reserved; descriptors at 68.
//
// Field descriptor, 32 bytes (48 bytes at level 7):
//   0      11    name, NUL padded (level 7: 32 bytes)        level 7: 32 type, 33 length,
//   11     1     type                                                  34 decimals
//   12     4     reserved (FoxPro: offset of the field in the record)
//   16     1     length
//   17     1     decimal count
//   18     14    reserved
// The descriptors end with a 0x0D byte.
#include "dbase/field.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dbase {

struct TableHeader {
    std::uint8_t version = 0x03;
    std::uint32_t recordCount = 0;
    std::uint16_t headerLength = 0;
    std::uint16_t recordLength = 0;
    std::uint8_t languageDriver = 0;
    std::string languageDriverName; // level 7 only
    std::vector<FieldDef> fields;
    std::vector<int> offsets; // offset of each field in the record (after the deletion flag)
    // The descriptors' 0x0D end marker lies inside the header length. A header length cut short
    // of it puts the records' start inside the descriptors.
    bool terminated = false;

    bool isLevel7() const { return (version & 0x07) == 0x04; }
    bool isVisualFoxPro() const { return version == 0x30 || version == 0x31 || version == 0x32; }
    // Fields whose record bytes point into the memo file.
    bool isMemoField(int index) const;
    bool hasMemoFields() const;
};

// The fixed part that must be present to learn the header length.
inline constexpr std::size_t kMainHeaderSize = 32;

// Reads the header from the file's first bytes (at least kMainHeaderSize, ideally headerLength
// of them). Throws DataError, naming `fileName`, when the bytes do not make a header that fits a
// file of `fileSize` bytes.
TableHeader parseHeader(std::string_view bytes, std::uint64_t fileSize,
                        const std::string& fileName);

// Why the header cannot vouch for the offsets a write would use, or nullopt when it can: the
// record length is not 1 + the sum of the field widths, or the header length ends before the
// descriptors' end marker. Such a table can still be read (parseHeader accepted it), never written.
std::optional<std::string> layoutDisagreement(const TableHeader& header);

// The header length the first 32 bytes announce (0 when fewer bytes are given).
std::uint16_t announcedHeaderLength(std::string_view bytes);

// The bytes of the header of a new table: 0x03, or 0x8B when a field is a memo field; 32-byte
// descriptors; header length exactly 32 + 32 * fields + 1; record count 0; today's date.
std::string serializeHeader(const std::vector<FieldDef>& fields, std::uint8_t languageDriver);

// The 7 bytes at offset 1 (date of last update and record count) for the given count, dated
// today.
std::string serializeDateAndCount(std::uint32_t recordCount);

} // namespace dbase
