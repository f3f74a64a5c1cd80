#include "database_page.h"

#include "little_endian.h"
#include "rc4.h"

#include <array>
#include <cmath>
#include <cstring>

namespace jet4 {
namespace {
constexpr std::size_t kScrambledStart = 0x18;
constexpr std::size_t kScrambledLength = 128;
constexpr std::array<std::uint8_t, 4> kScrambleKey{0xC7, 0xDA, 0x39, 0x6B};
} // namespace

void writeDatabasePage(std::uint8_t* page) {
    page[1] = 0x01;
    std::memcpy(page + 0x04, "Standard Jet DB", 16);
    put32(page + 0x14, 1);
    put16(page + 0x3C, 1252);
    put32(page + 0x3E, 0);
    const auto passwordMask = static_cast<std::uint32_t>(std::floor(kCreationDate));
    for (std::size_t at = 0x42; at < 0x42 + 40; at += 4)
        put32(page + at, passwordMask);
    put32(page + 0x6E, 0x0409);
    putDouble(page + 0x72, kCreationDate);
    rc4(kScrambleKey, std::span(page + kScrambledStart, kScrambledLength));
}

} // namespace jet4
