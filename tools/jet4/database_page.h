#pragma once
// Page 0, the database definition page.
//
//   off   size  content
//   0x00  4     00 01 00 00 (page type 0x00)
//   0x04  16    "Standard Jet DB\0"
//   0x14  4     1 = Jet 4
//   0x18  128   scrambled with RC4, key C7 DA 39 6B; inside, in plain text:
//     0x3C  2     code page 1252
//     0x3E  4     database key 0 (pages are not encoded)
//     0x42  40    password area: the mask int32(floor(creation date)) repeated, i.e. no password
//     0x6E  4     default sort order 0x0409
//     0x72  8     creation date (days since 1899-12-30)
//   the rest is zero.
#include <cstdint>

namespace jet4 {

// Every file gets this creation date (2026-01-01), so that the output is deterministic.
inline constexpr double kCreationDate = 46023.0;

// Fills `page` (4096 zero bytes) with the database definition page.
void writeDatabasePage(std::uint8_t* page);

} // namespace jet4
