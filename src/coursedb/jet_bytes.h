#pragma once
// Little-endian numbers read from the bytes of an Access file, every read checked against the
// bytes it is read from. A read past the end throws JetOverrun, which the reader turns into a
// DataError naming the file and the table.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace coursedb {

using JetBytes = std::span<const std::uint8_t>;

struct JetOverrun : std::runtime_error {
    JetOverrun() : std::runtime_error("a value lies past the end of its page or row") {}
};

// `count` bytes of `bytes` from `at`.
inline JetBytes slice(JetBytes bytes, std::size_t at, std::size_t count) {
    if (at > bytes.size() || count > bytes.size() - at)
        throw JetOverrun();
    return bytes.subspan(at, count);
}

inline std::uint8_t u8(JetBytes bytes, std::size_t at) {
    return slice(bytes, at, 1)[0];
}

inline std::uint16_t u16(JetBytes bytes, std::size_t at) {
    const JetBytes b = slice(bytes, at, 2);
    return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

inline std::uint32_t u32(JetBytes bytes, std::size_t at) {
    const JetBytes b = slice(bytes, at, 4);
    return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
           std::uint32_t{b[3]} << 24;
}

inline std::uint64_t u64(JetBytes bytes, std::size_t at) {
    return std::uint64_t{u32(bytes, at)} | std::uint64_t{u32(bytes, at + 4)} << 32;
}

} // namespace coursedb
