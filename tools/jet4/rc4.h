#pragma once
// RC4 stream cipher, used by Jet 4 to scramble part of the database definition page.
// Applying it twice with the same key restores the input.
#include <cstdint>
#include <span>

namespace jet4 {

void rc4(std::span<const std::uint8_t> key, std::span<std::uint8_t> data);

} // namespace jet4
