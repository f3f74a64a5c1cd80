// Every table of every Access file in the corpus, read by JetFile, against a second reader
// written independently of mdbtools: the npm package mdb-reader, run by node on
// mdb_reader_dump.mjs. Table names, column names, row counts and every cell of the types both
// write alike (text, memo, whole numbers, Yes/No, binary, OLE) must be equal.
// Skips, saying why, when the corpus, node or the package is absent (configure with
// -DCOURSEBOOK_MDB_READER_DIR=<folder where `npm install mdb-reader` was run>).
#include "coursedb/jet_file.h"

#include "child_process.h"
#include "corpus.h"
#include "corpus_databases.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <fstream>
#include <sstream>

namespace {

// Set by the build; an empty path means mdb-reader was not configured, and the test skips.
const std::filesystem::path modulesDir = COURSEBOOK_MDB_READER_DIR;

struct OracleColumn {
    std::string name;
    // Set from a dump flag of "1"; only these columns are checked against JetFile.
    bool compared = false;
};
struct OracleTable {
    std::string name;
    std::vector<OracleColumn> columns;
    // Each cell holds hex text, nullopt for NULL, or the literal "S" for a cell the dump skipped.
    std::vector<std::vector<std::optional<std::string>>> rows; // hex; "S" not compared
};

// Gives two lowercase digits per byte, high nibble first: byte 0x41 becomes "41". Cells are
// compared as these strings, so the digit case must match the dump's.
std::string hexOf(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char b : bytes) {
        hex += digits[b >> 4];
        hex += digits[b & 0xF];
    }
    return hex;
}

// Decodes digit pairs; an odd trailing digit is dropped, and std::stoi throws on a pair that is
// not hex.
std::string fromHex(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// Runs the dump script on `database`; empty when node cannot be run.
std::optional<std::vector<OracleTable>> readWithMdbReader(const std::filesystem::path& database,
                                                          const std::filesystem::path& output) {
    // The child opens the output file, makes it its stdout, then runs node on the dump script with
    // the modules folder and the database. Exit 126 means the output could not be set up; 127
    // means exec failed.
    const pid_t child = spawn([&] {
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || ::dup2(out, STDOUT_FILENO) < 0)
            ::_exit(126);
        ::execlp("node", "node", MDB_READER_DUMP_SCRIPT, modulesDir.c_str(), database.c_str(),
                 static_cast<char*>(nullptr));
        ::_exit(127);
    });
    // Only exit 127, node not found, gives nullopt and so a skip. Exit 126, any other non-zero
    // exit or a signal throws.
    const int status = waitFor(child);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
        return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("mdb-reader failed on " + database.string());
    std::vector<OracleTable> tables;
    std::ifstream in(output);
    // Each line is a kind, a hex value and a flag: T opens a table, C adds a column, R opens a
    // row, and V, N and S append a value, a NULL or a skipped cell to the current row. Other kinds
    // are ignored.
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string kind, value, flag;
        fields >> kind >> value >> flag;
        if (kind == "T")
            tables.push_back({fromHex(value), {}, {}});
        else if (kind == "C")
            tables.back().columns.push_back({fromHex(value), flag == "1"});
        else if (kind == "R")
            tables.back().rows.emplace_back();
        else if (kind == "V")
            tables.back().rows.back().push_back(value);
        else if (kind == "N")
            tables.back().rows.back().push_back(std::nullopt);
        else if (kind == "S")
            tables.back().rows.back().push_back("S");
    }
    return tables;
}

class JetFileAgainstMdbReader : public testing::TestWithParam<std::string> {};

TEST_P(JetFileAgainstMdbReader, TablesColumnsAndCellsEqual) {
    SKIP_WITHOUT_CORPUS("mdb");
    if (modulesDir.empty() || !std::filesystem::exists(modulesDir / "node_modules" / "mdb-reader"))
        GTEST_SKIP() << "mdb-reader is not installed: run `npm install mdb-reader` in a folder "
                     << "and configure with -DCOURSEBOOK_MDB_READER_DIR=<that folder>";
    const ScratchDir scratch;
    const auto database = corpusFolder("mdb") / (GetParam() + ".mdb");
    const auto oracle = readWithMdbReader(database, scratch / "dump.txt");
    if (!oracle)
        GTEST_SKIP() << "node cannot be run (is Node.js installed?)";

    const coursedb::JetFile file(database);
    std::vector<std::string> oracleNames;
    for (const auto& table : *oracle)
        oracleNames.push_back(table.name);
    // Table names must match in the same order as the dump lists them.
    ASSERT_EQ(file.tableNames(), oracleNames);
    std::size_t compared = 0;
    for (const auto& expected : *oracle) {
        SCOPED_TRACE(expected.name);
        const coursedb::Table table = file.readTable(expected.name);
        ASSERT_EQ(table.columns.size(), expected.columns.size());
        for (std::size_t c = 0; c < table.columns.size(); ++c)
            EXPECT_EQ(table.columns[c].name, expected.columns[c].name);
        ASSERT_EQ(table.rows.size(), expected.rows.size());
        for (std::size_t r = 0; r < table.rows.size(); ++r)
            for (std::size_t c = 0; c < table.columns.size(); ++c) {
                if (!expected.columns[c].compared)
                    continue;
                ++compared;
                const auto& cell = table.rows[r][c];
                // JetFile's bytes are turned into hex to compare with the dump; a NULL cell must
                // face an N line.
                EXPECT_EQ(cell ? std::optional(hexOf(*cell)) : std::nullopt, expected.rows[r][c])
                    << "row " << r << ", column " << table.columns[c].name;
            }
    }
    // Fails a dump that marked no column as compared, which would otherwise pass while checking
    // nothing.
    EXPECT_GT(compared, 0u) << "no cell of a type both readers write alike";
}

// Runs once for each database in kCorpusDatabases, the same list the mdb-export comparison uses.
INSTANTIATE_TEST_SUITE_P(Jet3AndJet4, JetFileAgainstMdbReader, testing::ValuesIn(kCorpusDatabases));

} // namespace
