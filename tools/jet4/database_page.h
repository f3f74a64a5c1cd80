#pragma once
// Page 0, the database definition page (layout in coursedb/jet_format.h). We write Jet 4,
// code page 1252, database key 0 (pages are not encoded), the password area holding its mask
// int32(floor(creation date)) repeated (no password), sort order 0x0409 and a fixed creation
// date; the rest is zero.
#include <cstdint>

namespace jet4 {

// Every file gets this creation date (2026-01-01), so that the output is deterministic.
inline constexpr double kCreationDate = 46023.0;

// Fills `page` (4096 zero bytes) with the database definition page.
void writeDatabasePage(std::uint8_t* page);

} // namespace jet4
