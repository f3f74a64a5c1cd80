// Every table of every Access file in the corpus (Jet 3 and Jet 4), read by JetFile, against
// the mdb-export output stored beside it, cell by cell: table names, column names, row count
// and every cell. The reference dates are "YYYY-MM-DD hh:mm:ss"; JetFile gives libmdb's
// "MM/DD/YY hh:mm:ss", so they are compared in that form.
// The corpus holds a memo longer than libmdb's default bind size (test2V*), an OLE value of
// about 120 KB (testAccess2_2000), text kept at a fixed length (fixedTextTestV2000), rows moved
// to other pages (overflowTest*) and compressed Unicode (testUnicodeCompV2003).
#include "common/data_error.h"
#include "coursedb/jet_file.h"
#include "mdb_export_csv.h"

#include "corpus.h"
#include "corpus_databases.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

const std::filesystem::path corpus = corpusFolder("mdb");

std::vector<std::string> lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> result;
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            result.push_back(line);
    return result;
}

// A cell as the reference CSV holds it (NULL as an empty field; dates as YYYY-MM-DD).
std::string asExported(const coursedb::Cell& cell, coursedb::ColumnType type) {
    using coursedb::ColumnType;
    if (!cell)
        return std::string();
    if (type == ColumnType::Ole || type == ColumnType::Binary)
        return upperHex(*cell);
    if (type == ColumnType::DateTime && cell->size() == 17) { // MM/DD/YY hh:mm:ss
        const std::string yy = cell->substr(6, 2);
        return (yy < "50" ? "20" : "19") + yy + "-" + cell->substr(0, 2) + "-" +
               cell->substr(3, 2) + cell->substr(8);
    }
    return *cell;
}

class JetCorpusFile : public testing::TestWithParam<std::string> {};

TEST_P(JetCorpusFile, TablesColumnsAndCellsEqualMdbExport) {
    SKIP_WITHOUT_CORPUS("mdb");
    const auto expected = corpus / "expected" / GetParam();
    const coursedb::JetFile file(corpus / (GetParam() + ".mdb"));
    const auto tableNames = lines(expected / "tables.txt");
    ASSERT_EQ(file.tableNames(), tableNames);

    for (const auto& name : tableNames) {
        SCOPED_TRACE(name);
        const coursedb::Table table = file.readTable(name);
        const auto csv = readMdbExportCsv(expected / (name + ".csv"));
        ASSERT_FALSE(csv.empty());
        ASSERT_EQ(csv[0].size(), table.columns.size());
        for (std::size_t c = 0; c < table.columns.size(); ++c)
            EXPECT_EQ(csv[0][c].text, table.columns[c].name);
        ASSERT_EQ(csv.size() - 1, table.rows.size());
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            ASSERT_EQ(csv[r + 1].size(), table.columns.size()) << "row " << r;
            for (std::size_t c = 0; c < table.columns.size(); ++c)
                EXPECT_EQ(asExported(table.rows[r][c], table.columns[c].type), csv[r + 1][c].text)
                    << "row " << r << ", column " << table.columns[c].name;
        }
    }
}

// A table read in part leaves the other columns NULL, and each row read on its own equals the
// row of the whole table, whether the table was read in part first (`file`) or not (`fresh`):
// every table of the corpus, read with its first column only.
TEST_P(JetCorpusFile, ColumnsAndSingleRowsEqualTheWholeTable) {
    SKIP_WITHOUT_CORPUS("mdb");
    const coursedb::JetFile file(corpus / (GetParam() + ".mdb"));
    const coursedb::JetFile fresh(corpus / (GetParam() + ".mdb"));
    for (const auto& name : file.tableNames()) {
        SCOPED_TRACE(name);
        const coursedb::Table whole = file.readTable(name);
        ASSERT_FALSE(whole.columns.empty());
        const coursedb::Table part = file.readColumns(name, {whole.columns[0].name});
        ASSERT_EQ(part.rows.size(), whole.rows.size());
        for (std::size_t r = 0; r < whole.rows.size(); ++r) {
            EXPECT_EQ(part.rows[r][0], whole.rows[r][0]) << "row " << r;
            for (std::size_t c = 1; c < whole.columns.size(); ++c)
                EXPECT_EQ(part.rows[r][c], std::nullopt) << "row " << r << ", column " << c;
            EXPECT_EQ(file.readRow(name, r), whole.rows[r]) << "row " << r;
            EXPECT_EQ(fresh.readRow(name, r), whole.rows[r]) << "row " << r;
        }
        try {
            file.readRow(name, whole.rows.size());
            FAIL() << "read a row past the table's end";
        } catch (const DataError& error) {
            EXPECT_NE(std::string(error.what()).find("\"" + whole.name + "\" has no row"),
                      std::string::npos)
                << error.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Jet3AndJet4, JetCorpusFile, testing::ValuesIn(kCorpusDatabases));

// mdb-export writes NULL and empty text alike; JetFile tells them apart.
TEST(JetFile, NullAndEmptyTextAreToldApart) {
    SKIP_WITHOUT_CORPUS("mdb");
    const coursedb::JetFile file(corpus / "testAccess2_2000.mdb");
    const coursedb::Table table = file.readTable("Table1");
    ASSERT_EQ(table.rows.size(), 2u);
    const auto& second = table.rows[1];
    EXPECT_EQ(second[*table.findColumn("PlainTextMemo")], std::optional<std::string>(""));
    EXPECT_EQ(second[*table.findColumn("RichTextMemo")], std::nullopt);
    EXPECT_EQ(second[*table.findColumn("OLEObject")], std::nullopt);
    EXPECT_EQ(second[*table.findColumn("YesNoField")], std::optional<std::string>("0"));
}

TEST(JetFile, TableNamesMatchIgnoringLetterCase) {
    SKIP_WITHOUT_CORPUS("mdb");
    const coursedb::JetFile file(corpus / "testAccess2_2000.mdb");
    const coursedb::Table table = file.readTable("TABLE2");
    EXPECT_EQ(table.name, "Table2");
    EXPECT_EQ(table.findColumn("longdatetime"), std::optional<std::size_t>(1));
    EXPECT_EQ(table.findColumn("LongDate"), std::nullopt);
}

TEST(JetFile, MissingFileOrTableIsADataErrorNamingIt) {
    SKIP_WITHOUT_CORPUS("mdb");
    const auto missing = corpus / "no-such-file.mdb";
    try {
        coursedb::JetFile file(missing);
        FAIL() << "opened a missing file";
    } catch (const DataError& error) {
        EXPECT_NE(std::string(error.what()).find("no-such-file.mdb"), std::string::npos);
    }
    const coursedb::JetFile file(corpus / "testV1997.mdb");
    try {
        file.readTable("vocab");
        FAIL() << "read a missing table";
    } catch (const DataError& error) {
        EXPECT_NE(std::string(error.what()).find("testV1997.mdb"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("\"vocab\""), std::string::npos);
    }
}

TEST(JetFile, FileThatIsNotAnAccessDatabaseIsADataError) {
    SKIP_WITHOUT_CORPUS("mdb");
    EXPECT_THROW(coursedb::JetFile(corpus / "expected" / "testV1997" / "schema.sql"), DataError);
}

} // namespace
