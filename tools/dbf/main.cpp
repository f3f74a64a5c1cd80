// coursebook-dbf: prints a dBASE table's fields and records as JSON (see dbase/json_dump.h), so
// that any table can be compared with other readers and a teacher can look into learners' tables.
#include "dbase/json_dump.h"

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

constexpr const char* kUsage =
    "Usage: coursebook-dbf [--code-page N] FILE\n"
    "Prints the fields and the records (deleted ones left out) of the dBASE table FILE as JSON.\n"
    "  --code-page N  read text in Windows code page N (866, 1251, 65001 ...) instead of the one\n"
    "                 the table's language-driver byte names\n";

} // namespace

int main(int argc, char** argv) {
    std::optional<dbase::CodePage> codePage;
    std::string file;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::cout << kUsage;
            return EXIT_SUCCESS;
        }
        if (argument == "--code-page" && i + 1 < argc) {
            const std::string number = argv[++i];
            char* end = nullptr;
            const long value = std::strtol(number.c_str(), &end, 10);
            if (number.empty() || *end != '\0' || value <= 0 || value > 65535) {
                std::cerr << "coursebook-dbf: --code-page needs a code page number, not \""
                          << number << "\"\n";
                return 2;
            }
            codePage = static_cast<dbase::CodePage>(value);
        } else if (file.empty() && (argument.empty() || argument[0] != '-')) {
            file = argument;
        } else {
            std::cerr << kUsage;
            return 2;
        }
    }
    if (file.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        dbase::Table table = dbase::Table::open(file, dbase::Access::ReadOnly, codePage);
        std::cout << dbase::tableJson(table).dump(1, ' ', false,
                                                  nlohmann::json::error_handler_t::replace)
                  << '\n';
    } catch (const DataError& error) {
        std::cerr << "coursebook-dbf: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
