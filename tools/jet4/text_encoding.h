#pragma once
// Jet 4 text storage. Text and memo values are UTF-16LE (characters outside the Basic
// Multilingual Plane as surrogate pairs), or, when that is shorter, the compressed form:
//
//   FF FE, then a byte stream that starts in one-byte mode. In one-byte mode each byte is
//   a character U+0001..U+00FF; in two-byte mode each pair of bytes is a UTF-16LE unit.
//   A 00 byte switches between the modes.
//
// Compression is impossible when a unit has a low byte of 00 (U+0100, U+0400, ...): in
// two-byte mode that byte would read as a switch. A plain value starting with U+FEFF would
// read as compressed, so such a value is always stored compressed.
#include <cstdint>
#include <string_view>
#include <vector>

namespace jet4 {

// UTF-8 to UTF-16 code units. Throws DataError("invalid UTF-8 ...") on malformed input
// (bad sequences, overlong forms, surrogates, values above U+10FFFF).
std::vector<std::uint16_t> utf16FromUtf8(std::string_view utf8);

// The stored bytes of `units`: compressed when `mayCompress` and that is shorter, plain
// UTF-16LE otherwise. Throws DataError when the value starts with U+FEFF and cannot be
// compressed (no stored form reads back as that value).
std::vector<std::uint8_t> storedText(const std::vector<std::uint16_t>& units, bool mayCompress);

} // namespace jet4
