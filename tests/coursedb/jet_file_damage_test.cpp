// Damage JetFile must refuse, each a DataError naming the file and what is wrong, never a
// crash, a wild read or an endless loop: chains that come back on themselves, page numbers
// past the end of the file, row offsets outside their page, counts that overrun a table
// definition. Each case changes a few bytes of a sound file written by our Jet 4 writer.
#include "common/data_error.h"
#include "coursedb/jet_file.h"
#include "coursedb/jet_format.h"
#include "jet4_writer.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using enum jet4::ColumnType;
namespace jet = coursedb::jet;

constexpr std::size_t kPage = jet::kJet4Layout.pageSize;

std::uint32_t get32(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint8_t>(bytes[at + 2]) << 16 |
           std::uint32_t{static_cast<std::uint8_t>(bytes[at + 3])} << 24;
}

void put16(std::string& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<char>(value);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

void put32(std::string& bytes, std::size_t at, std::uint32_t value) {
    put16(bytes, at, static_cast<std::uint16_t>(value));
    put16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

// Start of the row a row pointer points to.
std::size_t rowStart(const std::string& bytes, std::uint32_t pointer) {
    const std::size_t page = (pointer >> 8) * kPage;
    const std::size_t index = pointer & 0xFF;
    const std::size_t offsetAt = page + jet::kJet4Layout.dataRowCountOffset + 2 + 2 * index;
    return page + (get32(bytes, offsetAt) & jet::kRowOffsetMask);
}

class JetFileDamage : public testing::Test {
protected:
    void SetUp() override {
        std::vector<std::uint8_t> sound(10000);
        for (std::size_t i = 0; i < sound.size(); ++i)
            sound[i] = static_cast<std::uint8_t>(i * 13);
        jet4::writeDatabase(dir / "good.mdb",
                            {{"vocab",
                              {{"word", Text}, {"znach", Memo}, {"ozvuch", OleObject}},
                              {{std::string("w"), std::string("meaning"), sound}}}});
        good = readFile(dir / "good.mdb");
        for (std::size_t at = (jet::kCatalogPage + 1) * kPage; at < good.size(); at += kPage) {
            if (good[at] == jet::kTableDefinitionPageType && !tableDefinition)
                tableDefinition = at;
            if (good[at] == jet::kDataPageType && tableDefinition &&
                get32(good, at + jet::kJet4Layout.dataPageOwnerOffset) == tableDefinition / kPage)
                dataPage = at;
        }
        ASSERT_NE(tableDefinition, 0u);
        ASSERT_NE(dataPage, 0u);
    }

    // The message of the DataError that reading the damaged bytes gives, or "" when all read.
    std::string readDamaged(const std::function<void(std::string&)>& damage) const {
        std::string bytes = good;
        damage(bytes);
        writeFile(file, bytes);
        try {
            coursedb::JetFile(file).readTable("vocab");
            return "";
        } catch (const DataError& error) {
            return error.what();
        }
    }

    ScratchDir dir;
    std::filesystem::path file = dir / "unit.mdb";
    std::string good;
    std::size_t tableDefinition = 0; // byte offset of the vocab table's definition page
    std::size_t dataPage = 0;        // byte offset of its data page
};

TEST_F(JetFileDamage, SoundFileReads) {
    EXPECT_EQ(readDamaged([](std::string&) {}), "");
}

TEST_F(JetFileDamage, EachDamageIsADataErrorNamingTheFileAndTheFault) {
    const std::size_t usedPagesMap = tableDefinition + jet::kJet4Layout.tdefUsedPagesMapOffset;
    const std::size_t rowOffsets = dataPage + jet::kJet4Layout.dataRowCountOffset + 2;
    struct Case {
        const char* name;
        std::function<void(std::string&)> damage;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"a table definition chained to itself",
         [&](std::string& b) {
             put32(b, tableDefinition + jet::kJet4Layout.tdefNextPageOffset,
                   static_cast<std::uint32_t>(tableDefinition / kPage));
         },
         "comes back to page"},
        {"a long-value chain that loops",
         [&](std::string& b) {
             // The OLE value's header: its length (10000, a chain), then the first chunk's row.
             const auto at = b.find(std::string("\x10\x27\x00\x00", 4), dataPage);
             ASSERT_NE(at, std::string::npos);
             const std::uint32_t first = get32(b, at + 4);
             const std::uint32_t second = get32(b, rowStart(b, first));
             put32(b, rowStart(b, second), first);
         },
         "already read"},
        {"a usage map on a page past the end",
         [&](std::string& b) { put32(b, usedPagesMap, jet::rowPointer(0xFFFF, 0)); },
         "past the end of the file"},
        {"a usage map listing a page past the end",
         [&](std::string& b) {
             const std::size_t map = rowStart(b, get32(b, usedPagesMap));
             put32(b, map + 1, 0x7FFFFF00u); // the first page its bitmap counts from
         },
         "past the end of the file"},
        {"a row offset inside the page header", [&](std::string& b) { put16(b, rowOffsets, 4); },
         "outside its page"},
        {"a row offset past the end of the page",
         [&](std::string& b) { put16(b, rowOffsets, 0x1FFF); }, "outside its page"},
        {"a table definition counting more columns than it holds",
         [&](std::string& b) {
             put16(b, tableDefinition + jet::kJet4Layout.tdefColumnCountOffset, 0xFFFF);
         },
         "more than its definition pages hold"},
        {"a table definition counting a billion indexes",
         [&](std::string& b) {
             put32(b, tableDefinition + jet::kJet4Layout.tdefRealIndexCountOffset, 1u << 30);
         },
         "more than its definition pages hold"},
        {"a variable-length value's offset past its row",
         [&](std::string& b) {
             // Row 0 runs to the end of its page: null mask (1 byte), count, then off[0].
             put16(b, dataPage + kPage - 1 - 2 - 2, 0xFFFF);
         },
         "lies outside its row"},
        {"a row whose column count makes its null mask longer than the row",
         [&](std::string& b) {
             const std::size_t row = dataPage + (get32(b, rowOffsets) & jet::kRowOffsetMask);
             put16(b, row, 0xFFFF); // the row's column count: a null mask longer than the row
         },
         "null mask"},
        {"a table that reads fewer rows than it counts",
         [&](std::string& b) {
             put32(b, tableDefinition + jet::kJet4Layout.tdefRowCountOffset, 2);
         },
         "gave 1 of its 2 rows"},
    };
    for (const Case& c : cases) {
        const std::string message = readDamaged(c.damage);
        EXPECT_NE(message.find(file.string()), std::string::npos) << c.name << ": " << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << c.name << ": " << message;
    }
}

// A file larger than any Access database (a sparse one here: no disk space taken) is refused
// before anything is read into memory.
TEST_F(JetFileDamage, FileLargerThanAnAccessDatabaseIsRefusedUnread) {
    writeFile(file, good);
    std::filesystem::resize_file(file, jet::kMaxFileSize + kPage);
    try {
        coursedb::JetFile database(file);
        FAIL() << "opened a file of " << std::filesystem::file_size(file) << " bytes";
    } catch (const DataError& error) {
        EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("larger than an Access database"),
                  std::string::npos);
    }
}

} // namespace
