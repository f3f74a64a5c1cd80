// Damaged files: a clear DataError naming the file, never a crash; and records recovered when
// the header's count disagrees with the file's length.
#include "dbase/posix_file.h"
#include "dbase/table.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

using namespace dbase;

namespace {

constexpr std::size_t kHeaderLength = 32 + 2 * 32 + 1; // two fields
constexpr std::size_t kRecordLength = 1 + 5 + 1;

// A table with fields a C(5), b L and the records "r1".."rN" as bytes.
std::string validTable(int records, const std::filesystem::path& where) {
    {
        Table table = Table::create(where, {characterField("a", 5), logicalField("b")});
        for (int i = 1; i <= records; ++i) {
            table.append();
            table.setText("a", "r" + std::to_string(i));
            table.setLogical("b", true);
            table.post();
        }
    }
    return readFile(where);
}

void putU16(std::string& bytes, std::size_t at, unsigned value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

std::vector<std::string> loginsOf(const std::filesystem::path& path) {
    Table table = Table::open(path);
    std::vector<std::string> logins;
    for (table.first(); !table.eof(); table.next())
        logins.push_back(table.text("a"));
    return logins;
}

} // namespace

TEST(CorruptTable, BadHeadersAreRefusedWithTheFileNamed) {
    ScratchDir dir;
    const std::string good = validTable(2, dir / "good.dbf");
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    };
    std::vector<Case> cases{
        {"empty", "", "is empty"},
        {"short", good.substr(0, 10), "too short"},
        {"truncated header", good.substr(0, 50), "larger than the file"},
        {"dbase2", "\x02" + good.substr(1), "dBASE II"},
        {"unknown version", "\x47" + good.substr(1), "not a dBASE table"},
    };
    std::string tooSmall = good;
    putU16(tooSmall, 8, 20);
    cases.push_back({"header too small", tooSmall, "too small"});
    std::string zeroRecord = good;
    putU16(zeroRecord, 10, 0);
    cases.push_back({"record length 0", zeroRecord, "record length is 0"});
    std::string wideField = good;
    wideField[32 + 16] = static_cast<char>(200); // field a longer than the record
    cases.push_back({"field past record", wideField, "does not fit the record length"});
    std::string unterminated = good;
    putU16(unterminated, 8, 32 + 32 + 10); // second descriptor cut by the header length
    cases.push_back({"descriptor past header", unterminated, "runs past the header length"});
    std::string unknownDriver = good;
    unknownDriver[29] = static_cast<char>(0x69);
    cases.push_back({"unknown driver", unknownDriver, "language driver byte 0x69"});

    for (const Case& c : cases) {
        const auto path = dir / (std::string(c.name) + ".dbf");
        writeFile(path, c.bytes);
        try {
            Table::open(path);
            ADD_FAILURE() << c.name << ": opened";
        } catch (const DataError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(path.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
        }
    }
    EXPECT_THROW(Table::open(dir / "missing.dbf"), DataError);
}

TEST(CorruptTable, RecordCountDisagreeingWithTheFileUsesTheWholeRecords) {
    ScratchDir dir;
    const std::string good = validTable(3, dir / "good.dbf");
    struct Case {
        const char* name;
        unsigned statedCount;
        std::size_t fileLength;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> all{"r1", "r2", "r3"};
    for (const Case& c : {
             // appended records whose header update never happened (a crash in between)
             Case{"count behind", 1, good.size(), all},
             Case{"count zero", 0, good.size(), all},
             // a header that promises more than the file holds
             Case{"count ahead", 9, good.size(), all},
             // the file cut in the middle of the third record
             Case{"cut record", 3, kHeaderLength + 2 * kRecordLength + 3, {"r1", "r2"}},
             Case{"no records", 3, kHeaderLength, {}},
         }) {
        std::string bytes = good.substr(0, c.fileLength);
        bytes[4] = static_cast<char>(c.statedCount);
        const auto path = dir / (std::string(c.name) + ".dbf");
        writeFile(path, bytes);
        EXPECT_EQ(loginsOf(path), c.expected) << c.name;
    }
}

// The trace of an interrupted append is no damage: verify() passes it as it passes a sound table.
TEST(CorruptTable, VerifyPassesASoundTableAndACountBehindItsAppendedRecords) {
    ScratchDir dir;
    const auto path = dir / "t.dbf";
    std::string bytes = validTable(3, path);
    EXPECT_NO_THROW(Table::open(path).verify());
    bytes[4] = 1;
    writeFile(path, bytes);
    EXPECT_NO_THROW(Table::open(path).verify());
}

TEST(CorruptTable, AppendAfterRecoveryKeepsTheRecoveredRecords) {
    ScratchDir dir;
    const auto path = dir / "t.dbf";
    std::string bytes = validTable(3, path);
    bytes[4] = 1; // the header lost track of r2 and r3
    writeFile(path, bytes);
    {
        Table table = Table::open(path, Access::ReadWrite);
        table.append();
        table.setText("a", "r4");
        table.post();
    }
    EXPECT_EQ(loginsOf(path), (std::vector<std::string>{"r1", "r2", "r3", "r4"}));
    EXPECT_EQ(static_cast<unsigned char>(readFile(path)[4]), 4);
}

// One wrong byte in a header made the next append write over other records. A header that
// disagrees with its file opens, reads what it safely can, and refuses every write and
// verify().
TEST(CorruptTable, HeaderDisagreeingWithTheFileIsNeverWritten) {
    ScratchDir dir;
    const std::string good = validTable(3, dir / "good.dbf");
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    std::vector<Case> cases;
    std::string longRecord = good;
    longRecord[11] = 1; // record length 7 + 256
    cases.push_back({"record length byte 11", longRecord, "is not 1 + the field widths"});
    std::string shortHeader = good;
    putU16(shortHeader, 8, kHeaderLength - 1);
    cases.push_back({"header length one short", shortHeader, "ends before the end of the field"});
    std::string longHeader = good;
    putU16(longHeader, 8, kHeaderLength + 1);
    cases.push_back({"header length one long", longHeader, "does not begin with a deletion flag"});
    std::string hiddenBadFlag = good;
    hiddenBadFlag[4] = 1;
    hiddenBadFlag[kHeaderLength + kRecordLength] = 'X'; // r2 past the count, flag damaged
    cases.push_back({"count short, bad flag past it", hiddenBadFlag, "whole records lie past"});
    std::string countAhead = good;
    countAhead[4] = 9;
    cases.push_back({"count ahead", countAhead, "the header counts 9 records, the file holds 3"});
    std::string badFlag = good;
    badFlag[kHeaderLength + 2 * kRecordLength] = 0;
    cases.push_back({"bad flag within the count", badFlag, "record 3 does not begin"});

    for (const Case& c : cases) {
        const auto path = dir / (std::string(c.name) + ".dbf");
        writeFile(path, c.bytes);
        Table table = Table::open(path, Access::ReadWrite);
        const auto expectRefused = [&](auto write) {
            try {
                write();
                ADD_FAILURE() << c.name << ": written";
            } catch (const DataError& error) {
                const std::string message = error.what();
                EXPECT_NE(message.find(path.string()), std::string::npos) << message;
                EXPECT_NE(message.find("is damaged"), std::string::npos) << message;
                EXPECT_NE(message.find(c.reason), std::string::npos) << c.name << ": " << message;
            }
        };
        expectRefused([&] { table.append(); });
        expectRefused([&] { table.edit(); });
        expectRefused([&] { table.verify(); });
        EXPECT_EQ(readFile(path), c.bytes) << c.name;
    }
}

// A valid table followed by gigabytes (a sparse tail) is read by its count, not whole; a count
// past the memory cap is refused with a message instead of read.
TEST(CorruptTable, OnlyTheStatedRecordsAreRead) {
    ScratchDir dir;
    const auto path = dir / "sparse.dbf";
    validTable(2, path);
    std::filesystem::resize_file(path, std::uint64_t{4} << 30);
    Table table = Table::open(path, Access::ReadWrite);
    EXPECT_EQ(table.recordCount(), 2);
    EXPECT_THROW(table.append(), DataError);

    const auto huge = dir / "huge.dbf";
    std::string bytes = validTable(0, dir / "empty.dbf");
    const std::uint32_t count = 100'000'000; // 700 MB of 7-byte records
    for (int i = 0; i < 4; ++i)
        bytes[4 + i] = static_cast<char>((count >> (8 * i)) & 0xFF);
    writeFile(huge, bytes);
    std::filesystem::resize_file(huge, kHeaderLength + std::uint64_t{count} * kRecordLength);
    try {
        Table::open(huge);
        ADD_FAILURE() << "opened";
    } catch (const DataError& error) {
        EXPECT_NE(std::string(error.what()).find("more than this program reads"), std::string::npos)
            << error.what();
    }
}

// A write or flush that fails part way (a full or failing disk) loses at most the record being
// written: the others read as before and the table takes the next append.
TEST(CorruptTable, FailedWriteOrSyncLeavesTheOtherRecordsAndAWritableTable) {
    for (const auto operation : {PosixFile::Operation::Write, PosixFile::Operation::Sync}) {
        for (int nth = 1; nth <= 5; ++nth) {
            ScratchDir dir;
            const auto path = dir / "t.dbf";
            validTable(3, path);
            {
                Table table = Table::open(path, Access::ReadWrite);
                PosixFile::failNth(operation, nth);
                try {
                    table.locate({{"a", "r2"}});
                    table.edit();
                    table.setText("a", "edit");
                    table.post();
                    table.append();
                    table.setText("a", "r4");
                    table.post();
                } catch (const DataError& error) {
                    EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos);
                }
                PosixFile::failNth(operation, 0);
            }
            auto logins = loginsOf(path);
            ASSERT_GE(logins.size(), 3u) << nth;
            EXPECT_EQ(logins[0], "r1") << nth;
            EXPECT_EQ(logins[2], "r3") << nth;
            {
                Table table = Table::open(path, Access::ReadWrite);
                table.append();
                table.setText("a", "r5");
                table.post();
            }
            logins = loginsOf(path);
            EXPECT_EQ(logins.back(), "r5") << nth;
            EXPECT_EQ(logins[0], "r1") << nth;
            EXPECT_EQ(logins[2], "r3") << nth;
        }
    }
}
