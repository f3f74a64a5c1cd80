#pragma once
// The byte layout of Access (Jet 3 and Jet 4) database files: the numbers both our reader
// (JetFile) and our Jet 4 writer (tools/jet4) use. All integers in the file are little-endian.
//
// A file is a sequence of pages: 2048 bytes each in Jet 3, 4096 in Jet 4. Page 0 is the
// database definition page, page 2 the table definition of the catalogue (MSysObjects).
// A row is addressed by a row pointer, page << 8 | row.
#include <array>
#include <cstddef>
#include <cstdint>

namespace coursedb::jet {

// ---- page types (byte 0 of a page) ----
inline constexpr std::uint8_t kDefinitionPageType = 0x00;
inline constexpr std::uint8_t kDataPageType = 0x01;
inline constexpr std::uint8_t kTableDefinitionPageType = 0x02;
inline constexpr std::uint8_t kUsageBitmapPageType = 0x05;

// ---- page 0, the database definition page ----
//   off   size  content
//   0x00  4     00 01 00 00
//   0x04  16    "Standard Jet DB\0"
//   0x14  4     version: 0 = Jet 3, 1 = Jet 4
//   0x18  126 (Jet 3) or 128 (Jet 4) bytes scrambled with RC4 (key below); inside:
//     0x3C  2     code page
//     0x3E  4     database key: 0, or the key every other page is RC4-encoded with
//                 (the key XOR the page number, 4 bytes little-endian)
//     0x42  40    password area
//     0x6E  4     default sort order
//     0x72  8     creation date (Jet 4)
inline constexpr std::size_t kSignatureOffset = 0x04;
inline constexpr char kSignature[] = "Standard Jet DB";
inline constexpr std::size_t kVersionOffset = 0x14;
inline constexpr std::uint32_t kJet3Version = 0;
inline constexpr std::uint32_t kJet4Version = 1;
inline constexpr std::size_t kScrambledOffset = 0x18;
inline constexpr std::size_t kJet3ScrambledLength = 126;
inline constexpr std::size_t kJet4ScrambledLength = 128;
inline constexpr std::array<std::uint8_t, 4> kScrambleKey{0xC7, 0xDA, 0x39, 0x6B};
inline constexpr std::size_t kCodePageOffset = 0x3C;
inline constexpr std::size_t kDatabaseKeyOffset = 0x3E;
inline constexpr std::size_t kPasswordOffset = 0x42;
inline constexpr std::size_t kPasswordLength = 40;
inline constexpr std::size_t kSortOrderOffset = 0x6E;
inline constexpr std::size_t kCreationDateOffset = 0x72;

// The page of the catalogue's table definition.
inline constexpr std::uint32_t kCatalogPage = 2;
// Catalogue (MSysObjects) rows: Id's low 24 bits are the object's definition page; Type & 0x7F
// is 1 for a table, 3 for a container; either Flags bit of 0x80000002 marks a system object.
inline constexpr std::uint32_t kObjectIdPageMask = 0x00FFFFFF;
inline constexpr std::uint32_t kObjectTypeMask = 0x7F;
inline constexpr std::uint32_t kTableObjectType = 1;
inline constexpr std::uint32_t kContainerObjectType = 3;
inline constexpr std::uint32_t kSystemObjectFlag = 0x80000000;
inline constexpr std::uint32_t kSystemObjectFlags = kSystemObjectFlag | 0x00000002;

// ---- data pages ----
// Row offsets: the low 13 bits are the row's start in its page; a row runs up to the start of
// the row before it (row 0 up to the end of the page).
inline constexpr std::uint16_t kRowOffsetMask = 0x1FFF;
inline constexpr std::uint16_t kDeletedRowFlag = 0x4000;
inline constexpr std::uint16_t kLookupRowFlag = 0x8000;
// The owner field of a data page that holds long values (memo, OLE): "LVAL".
inline constexpr std::uint32_t kLongValueOwner = 0x4C41564C;
inline constexpr std::size_t kMaxRowsPerPage = 256; // a row pointer keeps the row in 8 bits
// Jet 3 and Jet 4 files hold at most 2 GB.
inline constexpr std::uintmax_t kMaxFileSize = std::uintmax_t{2} << 30;

// ---- long values (memo, OLE): the 12 bytes a row holds for one ----
//   u32 length (low 30 bits) with the kind in the top bits | u32 row pointer | u32 0
inline constexpr std::size_t kLongValueHeaderSize = 12;
inline constexpr std::uint32_t kLongValueLengthMask = 0x3FFFFFFF;
inline constexpr std::uint8_t kLongValueInline = 0x80;    // top byte: the data follows
inline constexpr std::uint8_t kLongValueSingleRow = 0x40; // one LVAL row holds the data
inline constexpr std::uint8_t kLongValueChain = 0x00;     // LVAL rows: u32 next pointer + chunk

// ---- usage maps: a row listing the pages a table owns ----
// Type 0: u8 0 | u32 first page | bitmap, bit i = page first + i.
// Type 1: u8 1 | u32 pointers to bitmap pages (type 0x05, bitmap from offset 4), the k-th
//         covering pages from k * (page size - 4) * 8.
inline constexpr std::uint8_t kInlineUsageMap = 0x00;
inline constexpr std::uint8_t kReferenceUsageMap = 0x01;
inline constexpr std::size_t kUsageMapHeaderSize = 5;
inline constexpr std::size_t kUsageBitmapPageHeaderSize = 4;

// ---- column type codes (byte 0 of a column descriptor) ----
inline constexpr std::uint8_t kBooleanType = 0x01;
inline constexpr std::uint8_t kByteType = 0x02;
inline constexpr std::uint8_t kIntegerType = 0x03;
inline constexpr std::uint8_t kLongIntegerType = 0x04;
inline constexpr std::uint8_t kCurrencyType = 0x05;
inline constexpr std::uint8_t kSingleType = 0x06;
inline constexpr std::uint8_t kDoubleType = 0x07;
inline constexpr std::uint8_t kDateTimeType = 0x08;
inline constexpr std::uint8_t kBinaryType = 0x09;
inline constexpr std::uint8_t kTextType = 0x0A;
inline constexpr std::uint8_t kOleType = 0x0B;
inline constexpr std::uint8_t kMemoType = 0x0C;
inline constexpr std::uint8_t kGuidType = 0x0F;
inline constexpr std::uint8_t kNumericType = 0x10;

// A Numeric column's scale (decimals; a Jet 4 descriptor byte).
inline constexpr std::size_t kNumericScaleOffset = 12;

// Column flags (a byte of the descriptor).
inline constexpr std::uint8_t kFixedLengthColumn = 0x01;
inline constexpr std::uint8_t kNullableColumn = 0x02;

// ---- where things are, by version ----
struct Layout {
    std::size_t pageSize;
    // data page: u8 type | u8 1 | u16 free space | u32 owner | [Jet 4: u32 0] | u16 rows |
    // u16 row offsets
    std::size_t dataPageOwnerOffset;
    std::size_t dataRowCountOffset;
    // table definition page, in the definition made of the whole page chain
    std::size_t tdefNextPageOffset;
    std::size_t tdefLengthOffset;
    std::size_t tdefRowCountOffset;
    std::size_t tdefVariableColumnCountOffset;
    std::size_t tdefColumnCountOffset;
    std::size_t tdefRealIndexCountOffset;
    std::size_t tdefUsedPagesMapOffset;
    std::size_t tdefFreePagesMapOffset;
    std::size_t tdefRealIndexStart; // per real index: a counter entry, then the columns
    std::size_t tdefRealIndexEntrySize;
    std::size_t tdefContinuationHeaderSize; // a continuation page's data starts here
    // column descriptor
    std::size_t columnDescriptorSize;
    std::size_t columnNumberOffset;
    std::size_t columnVariableIndexOffset;
    std::size_t columnFlagsOffset;
    std::size_t columnFixedOffsetOffset;
    std::size_t columnLengthOffset;
    std::size_t columnNameLengthSize; // then the name: Jet 3 code page bytes, Jet 4 UTF-16LE
    // row: the column count at its start and the variable-column offsets are this wide
    std::size_t rowNumberSize;
};

inline constexpr Layout kJet3Layout{
    .pageSize = 2048,
    .dataPageOwnerOffset = 4,
    .dataRowCountOffset = 8,
    .tdefNextPageOffset = 4,
    .tdefLengthOffset = 8,
    .tdefRowCountOffset = 12,
    .tdefVariableColumnCountOffset = 23,
    .tdefColumnCountOffset = 25,
    .tdefRealIndexCountOffset = 31,
    .tdefUsedPagesMapOffset = 35,
    .tdefFreePagesMapOffset = 39,
    .tdefRealIndexStart = 43,
    .tdefRealIndexEntrySize = 8,
    .tdefContinuationHeaderSize = 8,
    .columnDescriptorSize = 18,
    .columnNumberOffset = 1,
    .columnVariableIndexOffset = 3,
    .columnFlagsOffset = 13,
    .columnFixedOffsetOffset = 14,
    .columnLengthOffset = 16,
    .columnNameLengthSize = 1,
    .rowNumberSize = 1,
};

inline constexpr Layout kJet4Layout{
    .pageSize = 4096,
    .dataPageOwnerOffset = 4,
    .dataRowCountOffset = 12,
    .tdefNextPageOffset = 4,
    .tdefLengthOffset = 8,
    .tdefRowCountOffset = 16,
    .tdefVariableColumnCountOffset = 43,
    .tdefColumnCountOffset = 45,
    .tdefRealIndexCountOffset = 51,
    .tdefUsedPagesMapOffset = 55,
    .tdefFreePagesMapOffset = 59,
    .tdefRealIndexStart = 63,
    .tdefRealIndexEntrySize = 12,
    .tdefContinuationHeaderSize = 8,
    .columnDescriptorSize = 25,
    .columnNumberOffset = 5,
    .columnVariableIndexOffset = 7,
    .columnFlagsOffset = 15,
    .columnFixedOffsetOffset = 21,
    .columnLengthOffset = 23,
    .columnNameLengthSize = 2,
    .rowNumberSize = 2,
};

// A row pointer: page << 8 | row.
inline constexpr std::uint32_t rowPointer(std::uint32_t page, std::uint32_t row) {
    return page << 8 | row;
}

} // namespace coursedb::jet
