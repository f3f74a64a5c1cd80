// Fuzz target for the dBASE reader: a table file and its memo file, from one input.
//
// Input layout: byte 0 picks the memo file's extension (even: .dbt, odd: .fpt); bytes 1..2
// (little-endian) give the length of the table's bytes, which follow; the rest is the memo file.
// The target opens the table, reads every field of every record as text, logical value and
// bytes, runs the JSON dump, a locate and a refresh. DataError is the expected outcome for bad
// input; anything else (a crash, a sanitizer report, another exception) is a finding.
#include "dbase/json_dump.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

std::filesystem::path workDirectory() {
    static const std::filesystem::path directory = [] {
        std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        auto path = base / ("fuzz_dbase_" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return directory;
}

void writeFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void readEverything(dbase::Table& table) {
    for (table.first(); !table.eof() && !table.isEmpty(); table.next()) {
        for (int i = 0; i < table.fieldCount(); ++i) {
            try {
                (void)table.text(i);
                (void)table.bytes(i);
                (void)table.isBlank(i);
                if (table.fields()[static_cast<std::size_t>(i)].type == 'L')
                    (void)table.logical(i);
            } catch (const DataError&) {
                // a bad memo pointer: the next field may still be readable
            }
        }
        if (table.recNo() == table.recordCount())
            break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    const bool foxPro = (data[0] & 1) != 0;
    std::size_t tableSize = static_cast<std::size_t>(data[1] | data[2] << 8);
    data += 3;
    size -= 3;
    if (tableSize > size)
        tableSize = size;
    const auto directory = workDirectory();
    const auto tablePath = directory / "t.dbf";
    std::filesystem::remove(directory / "t.dbt");
    std::filesystem::remove(directory / "t.fpt");
    writeFile(tablePath, data, tableSize);
    if (size > tableSize)
        writeFile(directory / (foxPro ? "t.fpt" : "t.dbt"), data + tableSize, size - tableSize);
    try {
        dbase::Table table = dbase::Table::open(tablePath);
        readEverything(table);
        (void)dbase::tableJson(table).dump(-1, ' ', false,
                                           nlohmann::json::error_handler_t::replace);
        if (table.fieldCount() > 0)
            (void)table.locate({{table.fields()[0].name, "x"}});
        table.refresh();
    } catch (const DataError&) {
    }
    return 0;
}
