/*
 * Reads a dBASE table's first twelve bytes and the file's size, and throws DataError when the size
 * cannot hold every record the header states; a file it cannot read or measure is let through.
 */
#include "whole_table.h"

#include "common/data_error.h"

#include <cstdint>
#include <fstream>
#include <string>

namespace report {

namespace {

// Bytes go from last to first, so bytes {0x10, 0x02} give 0x0210 = 528.
std::uint32_t littleEndian(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

} // namespace

void requireWholeTable(const std::filesystem::path& file) {
    // Header bytes 4-7: record count; 8-9: header length; 10-11: record length.
    unsigned char header[12] = {};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header), sizeof header))
        return;
    const std::uint64_t stated = littleEndian(header + 4, 4);
    const std::uint64_t headerLength = littleEndian(header + 8, 2);
    const std::uint64_t recordLength = littleEndian(header + 10, 2);
    std::error_code error;
    const std::uint64_t size = std::filesystem::file_size(file, error);
    // A zero record length would divide by zero below.
    if (error || recordLength == 0)
        return;
    if (size < headerLength + stated * recordLength) {
        // Whole records past the header: size 1000, header 200, record length 100 give 8.
        const std::uint64_t present =
            size > headerLength ? (size - headerLength) / recordLength : 0;
        throw DataError(file.string() + ": the file is cut short: its header states " +
                        std::to_string(stated) + " records, it holds " + std::to_string(present));
    }
}

} // namespace report
