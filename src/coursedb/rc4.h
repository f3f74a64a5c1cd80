#pragma once
// RC4 stream cipher: Jet scrambles part of the database definition page with it, and encodes
// every page of a database that has a database key. Applying it twice with the same key
// restores the input.
#include <cstdint>
#include <span>

namespace coursedb {

void rc4(std::span<const std::uint8_t> key, std::span<std::uint8_t> data);

} // namespace coursedb
