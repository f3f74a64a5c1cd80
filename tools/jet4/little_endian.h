#pragma once
// Little-endian stores into byte buffers: every integer in a Jet 4 file is little-endian.
#include <cstdint>
#include <cstring>
#include <vector>

namespace jet4 {

inline void put16(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

inline void put32(std::uint8_t* at, std::uint32_t value) {
    put16(at, static_cast<std::uint16_t>(value));
    put16(at + 2, static_cast<std::uint16_t>(value >> 16));
}

inline void putDouble(std::uint8_t* at, double value) {
    static_assert(sizeof(double) == 8);
    std::uint64_t bits;
    std::memcpy(&bits, &value, 8);
    put32(at, static_cast<std::uint32_t>(bits));
    put32(at + 4, static_cast<std::uint32_t>(bits >> 32));
}

inline void append16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.resize(out.size() + 2);
    put16(out.data() + out.size() - 2, value);
}

inline void append32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.resize(out.size() + 4);
    put32(out.data() + out.size() - 4, value);
}

} // namespace jet4
