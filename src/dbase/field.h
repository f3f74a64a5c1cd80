#pragma once
// FieldDef: one column of a dBASE table as its field descriptor states it.
#include <string>

namespace dbase {

// Field types that tables we create may hold. Tables we read may hold any type byte; the
// reader knows C, L, N, F, D, M, B, G, I and hands every other type out as raw bytes.
namespace FieldType {
inline constexpr char Character = 'C'; // fixed width text, blank-padded, 1..254 bytes
inline constexpr char Logical = 'L';   // one byte: T/t/Y/y true, F/f/N/n false, ' '/'?' empty
inline constexpr char Blob = 'B';      // binary memo: the record holds a 10-digit block number
inline constexpr char Memo = 'M';      // text memo: as Blob, its bytes are text in the code page
inline constexpr char Numeric = 'N';   // right-aligned decimal text
inline constexpr char Date = 'D';      // YYYYMMDD
} // namespace FieldType

struct FieldDef {
    std::string name; // stored as given (at most 10 bytes, ASCII); compared without letter case
    char type = FieldType::Character;
    int length = 0;   // bytes in the record; Logical is 1 and memo types are 10 when created
    int decimals = 0; // digits after the point (Numeric only)

    bool operator==(const FieldDef&) const = default;
};

inline FieldDef characterField(std::string name, int length) {
    return {std::move(name), FieldType::Character, length, 0};
}
inline FieldDef logicalField(std::string name) {
    return {std::move(name), FieldType::Logical, 1, 0};
}
inline FieldDef blobField(std::string name) {
    return {std::move(name), FieldType::Blob, 10, 0};
}

} // namespace dbase
