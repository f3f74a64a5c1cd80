// Memo and OLE values of every storage kind (inline, one LVAL row, chains), read back by our
// course database reader and by mdb-export.
#include "jet4_writer.h"
#include "readback.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace jet4 {
namespace {

using jet4test::hex;
using jet4test::readWithJetFile;
using jet4test::runTool;
using enum ColumnType;
using Bytes = std::vector<std::uint8_t>;

Bytes patterned(std::size_t size, unsigned seed) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>((i * 131 + seed * 7 + i / 251) & 0xFF);
    return bytes;
}

std::string repeated(const std::string& piece, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i)
        out += piece;
    return out;
}

TEST(LongValues, EverySizeAroundThePageLimitsReadsBackExactly) {
    // OLE sizes: inline (<= 64), one LVAL row (<= 4080), chains of 4076-byte links.
    const std::size_t oleSizes[] = {1, 64, 65, 4080, 4081, 8152, 8153, 200 * 1024};
    // Memo texts: compressed up to 1024 characters, plain beyond; 2040 plain characters
    // are exactly one 4080-byte row.
    const std::vector<std::string> memos = {
        repeated("a", 64),
        repeated("a", 1024),
        repeated("a", 1025),
        repeated("ә", 2040),
        repeated("ә", 2041),
        repeated("Қазақша, English; ", 5600),
        "\xEF\xBB\xBF" + repeated("b", 3000),
    };
    Table table{"vocab", {{"word", Text}, {"znach", Memo}, {"ozvuch", OleObject}}, {}};
    const auto rowCount = std::max(std::size(oleSizes), memos.size());
    for (std::size_t i = 0; i < rowCount; ++i) {
        Value memo = std::monostate{};
        Value ole = std::monostate{};
        if (i < memos.size())
            memo = memos[i];
        if (i < std::size(oleSizes))
            ole = patterned(oleSizes[i], static_cast<unsigned>(i));
        table.rows.push_back({std::to_string(i), memo, ole});
    }
    ScratchDir dir;
    const auto file = (dir / "long.mdb");
    writeDatabase(file, {table});

    const auto contents = readWithJetFile(file, "vocab");
    ASSERT_EQ(contents.rows.size(), rowCount);
    for (std::size_t i = 0; i < rowCount; ++i) {
        const auto& row = contents.rows[i];
        EXPECT_EQ(row[1].isNull, i >= memos.size()) << i;
        if (i < memos.size()) {
            EXPECT_TRUE(row[1].text == memos[i]) << "memo " << i << " of " << memos[i].size();
        }
        EXPECT_EQ(row[2].isNull, i >= std::size(oleSizes)) << i;
        if (i < std::size(oleSizes)) {
            EXPECT_TRUE(row[2].bytes == patterned(oleSizes[i], static_cast<unsigned>(i)))
                << "OLE " << i << " of " << oleSizes[i] << " bytes";
        }
    }
}

TEST(LongValues, MdbExportPrintsAHundredKilobyteMemoAndATwoHundredKilobyteOle) {
    const auto memo = repeated("Сөздік мағынасы. Meaning of the word. ", 2700); // ~100 KB
    const auto wav = patterned(200 * 1024, 3);
    Table table{"vocab", {{"znach", Memo}, {"ozvuch", OleObject}}, {{memo, wav}}};
    ScratchDir dir;
    const auto file = (dir / "vocab.mdb");
    writeDatabase(file, {table});

    auto wavHex = hex(wav);
    std::transform(wavHex.begin(), wavHex.end(), wavHex.begin(), ::toupper);
    const auto csv = runTool("mdb-export", {"-H", "-b", "hex", file.string(), "vocab"});
    EXPECT_TRUE(csv == "\"" + memo + "\",\"" + wavHex + "\"\n")
        << "mdb-export printed " << csv.size() << " bytes";
}

// Data rows placed between long chains of LVAL pages: the table's pages span more than
// the 512 pages a type-0 usage map covers, so the writer needs a type-1 map.
TEST(LongValues, DataPagesSpreadOverThousandsOfPagesAreAllFound) {
    Table table{"vocab", {{"word", LongInteger}, {"ozvuch", OleObject}, {"pad", Text}}, {}};
    for (int i = 0; i < 600; ++i)
        table.rows.push_back({i, patterned(12000, static_cast<unsigned>(i)),
                              repeated("x", 200)}); // ~20 rows per data page
    ScratchDir dir;
    const auto file = (dir / "spread.mdb");
    writeDatabase(file, {table});
    ASSERT_GT(std::filesystem::file_size(file), 1800u * 4096);

    const auto contents = readWithJetFile(file, "vocab");
    ASSERT_EQ(contents.rows.size(), 600u);
    for (int i = 0; i < 600; ++i) {
        EXPECT_EQ(contents.rows[i][0].text, std::to_string(i));
        EXPECT_TRUE(contents.rows[i][1].bytes == patterned(12000, static_cast<unsigned>(i))) << i;
    }
}

} // namespace
} // namespace jet4
