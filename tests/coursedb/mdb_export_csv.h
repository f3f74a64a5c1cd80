#pragma once
// Reader for the CSV that mdbtools' mdb-export writes: comma separated, a first line of
// column names, quoted fields with doubled quotes, and line breaks inside quoted fields.
// A field is kept as written, quotes removed; whether it was quoted is kept beside it.
#include <filesystem>
#include <string>
#include <vector>

struct CsvField {
    std::string text;
    bool quoted = false;
};
using CsvRecord = std::vector<CsvField>;

// Every record of the file, the header first. Throws std::runtime_error when the file
// cannot be read or a quoted field is not closed.
std::vector<CsvRecord> readMdbExportCsv(const std::filesystem::path& file);

// `bytes` as mdb-export -b hex writes binary and OLE values: upper-case hex digits.
std::string upperHex(const std::string& bytes);

// Runs `mdb-export -b hex DATABASE TABLE` (binary and OLE values as upper-case hex) into
// `csvFile` and reads it. Throws std::runtime_error when mdb-export fails.
std::vector<CsvRecord> runMdbExport(const std::filesystem::path& database, const std::string& table,
                                    const std::filesystem::path& csvFile);
