#include "mdb_export_csv.h"

#include "child_process.h"

#include <fcntl.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

std::vector<CsvRecord> readMdbExportCsv(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error(file.string() + ": cannot be read");
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();

    std::vector<CsvRecord> records;
    CsvRecord record;
    CsvField field;
    std::size_t i = 0;
    auto endField = [&] {
        record.push_back(std::move(field));
        field = {};
    };
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"' && field.text.empty() && !field.quoted) {
            field.quoted = true;
            ++i;
            for (;;) {
                if (i >= text.size())
                    throw std::runtime_error(file.string() + ": quoted field not closed");
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field.text += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field.text += text[i++];
            }
        } else if (c == ',') {
            endField();
            ++i;
        } else if (c == '\n' || c == '\r') {
            endField();
            records.push_back(std::move(record));
            record = {};
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        } else {
            field.text += c;
            ++i;
        }
    }
    if (!record.empty() || !field.text.empty() || field.quoted) {
        endField();
        records.push_back(std::move(record));
    }
    return records;
}

std::string upperHex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char b : bytes) {
        hex += digits[b >> 4];
        hex += digits[b & 0xF];
    }
    return hex;
}

std::vector<CsvRecord> runMdbExport(const std::filesystem::path& database, const std::string& table,
                                    const std::filesystem::path& csvFile) {
    const pid_t child = spawn([&] {
        const int out = ::open(csvFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || ::dup2(out, STDOUT_FILENO) < 0)
            ::_exit(126);
        ::execlp("mdb-export", "mdb-export", "-b", "hex", database.c_str(), table.c_str(),
                 static_cast<char*>(nullptr));
        ::_exit(127);
    });
    const int status = waitFor(child);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("mdb-export " + database.string() + " " + table + " failed");
    return readMdbExportCsv(csvFile);
}
