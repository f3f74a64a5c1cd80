/*
 * Implements the test helpers by running shell commands through popen: mdbExportLines and dbfRead
 * build their command lines from single-quoted arguments and pass them to run, which collects what
 * the command prints.
 */
#include "build_test_support.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>

namespace build_test {

namespace fs = std::filesystem;

std::string run(const std::string& command, int* status) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        throw std::runtime_error("cannot run " + command);
    }
    std::string output;
    std::array<char, 4096> buffer;
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) {
        output.append(buffer.data(), n);
    }
    int result = pclose(pipe);
    if (status) {
        *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    }
    return output;
}

namespace {
std::string shellQuoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        // Each quote closes the quoted run, adds an escaped quote and reopens it: it's becomes
        // 'it'\''s'.
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}
} // namespace

std::vector<std::string> mdbExportLines(const fs::path& mdb, const std::string& table) {
    std::istringstream output(
        run("mdb-export -Q " + shellQuoted(mdb.string()) + " " + shellQuoted(table)));
    std::vector<std::string> lines;
    for (std::string line; std::getline(output, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string dbfRead(const fs::path& dbf, const std::string& expression) {
    // The script opens the table with strict decoding, so bad bytes in a text field fail it
    // instead of being replaced, and prints the expression's value.
    std::string script = "import dbfread\n"
                         "t = dbfread.DBF(r'" +
                         dbf.string() +
                         "', char_decode_errors='strict', load=True)\n"
                         "print(" +
                         expression + ")\n";
    return run("/usr/bin/python3 -c " + shellQuoted(script));
}

fs::path copySource(const fs::path& source, const fs::path& into) {
    fs::path target = into / source.filename();
    fs::copy(source, target, fs::copy_options::recursive);
    return target;
}

} // namespace build_test
