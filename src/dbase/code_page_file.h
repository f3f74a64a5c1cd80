#pragma once
// The .cpg file beside a dBASE table: one line naming the table's code page ("RK1048",
// "UTF-8", "1251" ...), the convention GIS tools use for dBASE files. When present it wins over
// the header's language-driver byte, which has no value for every code page (RK1048 has none).
//
// A .cpg in a course folder is outside input: it is read only up to a few hundred bytes, and a
// name this program does not know is an error (reading the table with a guessed code page could
// show and store names wrongly).
#include "dbase/code_page.h"

#include <filesystem>
#include <optional>

namespace dbase {

// The .cpg beside `table` (same folder and stem), in any letter case; nullopt when there is none.
std::optional<std::filesystem::path> findCodePageFile(const std::filesystem::path& table);

// The code page the .cpg beside `table` names; nullopt when there is no .cpg. Throws DataError,
// naming the file, when it cannot be read or names no code page this program knows.
std::optional<CodePage> readCodePageFile(const std::filesystem::path& table);

// Makes the .cpg beside `table` say what the language-driver byte cannot: writes it (the code
// page's name, replacing an older one) when the code page has no driver byte
// of its own, and removes a stale one otherwise. Throws DataError when a file cannot be written
// or removed.
void placeCodePageFile(const std::filesystem::path& table, CodePage codePage);

// Deletes the .cpg beside `table` where it exists. Throws DataError when it cannot be removed.
void removeCodePageFile(const std::filesystem::path& table);

} // namespace dbase
