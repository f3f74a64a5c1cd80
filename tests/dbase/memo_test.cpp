// BLOB and memo fields: bytes kept exactly, dBASE III / IV / FoxPro memo files read, bad memo
// pointers reported.
#include "dbase/table.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

using namespace dbase;

namespace {

std::string allByteValues() {
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    return bytes;
}

std::vector<FieldDef> answerSheetFields() {
    return {characterField("kodbl", 2), blobField("vopr"), blobField("ot1"), logicalField("ot1ch")};
}

// A table whose header we write by hand: version byte, one memo field M(10), one record that
// points to block `block`.
std::string handMadeTable(unsigned char version, const std::string& pointer) {
    std::string header(32, '\0');
    header[0] = static_cast<char>(version);
    header[4] = 1;           // one record
    header[8] = 32 + 32 + 1; // header length
    header[10] = 11;         // record length
    std::string descriptor(32, '\0');
    descriptor.replace(0, 4, "MEMO");
    descriptor[11] = 'M';
    descriptor[16] = 10;
    return header + descriptor + "\r" + " " + pointer + "\x1A";
}

} // namespace

TEST(Memo, BlobBytesSurviveWriteAndReopenExactly) {
    ScratchDir dir;
    const auto path = dir / "~testirovanie~.dbf";
    const std::string binary = allByteValues() + std::string("\x1A\x1A\x1F\x1F", 4);
    const std::string large(100000, 'q');
    {
        Table table = Table::create(path, answerSheetFields());
        table.append();
        table.setText("kodbl", "01");
        table.setBytes("vopr", binary);
        table.setBytes("ot1", large);
        EXPECT_EQ(table.bytes("vopr"), binary); // the edit buffer is read before the post
        table.post();
        table.append();
        table.setText("kodbl", "02");
        table.post();
        table.first();
        table.edit();
        table.setBytes("ot1", "short");
        table.post();
    }
    Table table = Table::open(path);
    EXPECT_EQ(table.version(), 0x8B);
    EXPECT_EQ(table.bytes("vopr"), binary);
    EXPECT_EQ(table.bytes("ot1"), "short");
    EXPECT_FALSE(table.isBlank(table.fieldIndex("vopr")));
    table.next();
    EXPECT_EQ(table.bytes("vopr"), "");
    EXPECT_TRUE(table.isBlank(table.fieldIndex("vopr")));
    EXPECT_TRUE(std::filesystem::exists(dir / "~testirovanie~.dbt"));
}

TEST(Memo, BlobCopiedFromOneTableToAnother) {
    ScratchDir dir;
    const std::string rtf = "{\\rtf1\\ansi\\ansicpg1251 \\'c2\\'ee\\'ef\\'f0\\'ee\\'f1}";
    {
        Table bank = Table::create(dir / "test1.dbf", answerSheetFields());
        bank.append();
        bank.setBytes("vopr", rtf);
        bank.post();
    }
    Table bank = Table::open(dir / "test1.dbf");
    Table sheet = Table::create(dir / "sheet.dbf", answerSheetFields());
    sheet.append();
    sheet.setBytes("vopr", bank.bytes("vopr"));
    sheet.setLogical("ot1ch", false);
    sheet.post();
    EXPECT_EQ(Table::open(dir / "sheet.dbf").bytes("vopr"), rtf);
    EXPECT_EQ(sheet.text("ot1ch"), "False");
}

TEST(Memo, MemoTextInTheTableCodePage) {
    ScratchDir dir;
    {
        Table table = Table::create(dir / "t.dbf", {FieldDef{"note", FieldType::Memo, 10, 0}});
        table.append();
        table.setText("note", "Привет");
        table.post();
        EXPECT_THROW(
            {
                table.edit();
                table.setText("note", "Сәлем");
            },
            DataError);
        table.cancel();
    }
    Table table = Table::open(dir / "t.dbf");
    EXPECT_EQ(table.text("note"), "Привет");
    EXPECT_EQ(table.bytes("note"), "\xCF\xF0\xE8\xE2\xE5\xF2");
}

TEST(Memo, DBase3AndFoxProMemoFilesAreRead) {
    ScratchDir dir;
    writeFile(dir / "three.dbf", handMadeTable(0x83, "         1"));
    writeFile(dir / "three.dbt", std::string(512, '\0') + "dBASE III memo\x1A\x1A");
    EXPECT_EQ(Table::open(dir / "three.dbf").text("memo"), "dBASE III memo");
    // A dBASE III version byte over a dBASE IV memo file (one flipped bit of 0x8B) reads the
    // memo by its stated length, not its block header and end marks as text.
    writeFile(dir / "flipped.dbf", handMadeTable(0x83, "         1"));
    writeFile(dir / "flipped.dbt", std::string(512, '\0') +
                                       std::string("\xFF\xFF\x08\x00\x0D\x00\x00\x00", 8) +
                                       "fours\x1F\x1F" + std::string(497, '\0'));
    EXPECT_EQ(Table::open(dir / "flipped.dbf").text("memo"), "fours");

    writeFile(dir / "fox.dbf", handMadeTable(0xF5, "         2"));
    std::string fpt(128, '\0');
    fpt[7] = 64; // block size 64, big-endian
    fpt += std::string("\0\0\0\1\0\0\0\5", 8) + "foxes";
    writeFile(dir / "FOX.FPT", fpt); // found in any letter case
    EXPECT_EQ(Table::open(dir / "fox.dbf").text("memo"), "foxes");
}

// Reading the memo and verify() report the same faults; verify() names the table as well.
TEST(Memo, BadPointersAndMissingMemoFilesAreReportedOnReadAndByVerify) {
    ScratchDir dir;
    struct Case {
        const char* name;
        std::string pointer;
        std::string memo;
        const char* message;
    };
    const std::string db4Header = [] {
        std::string header(512, '\0');
        header[20] = 0;
        header[21] = 2;
        return header;
    }();
    for (const Case& c : {
             Case{"past", "        99", db4Header, "past the end of the memo file"},
             Case{"long", "         1",
                  db4Header + std::string("\xFF\xFF\x08\x00\xFF\x00\x00\x00", 8) + "x",
                  "runs past the end"},
             Case{"garbage", "    12abcd", db4Header, "holds no memo block number"},
             Case{"missing", "         1", "", "memo file is missing"},
         }) {
        const auto path = dir / (std::string(c.name) + ".dbf");
        writeFile(path, handMadeTable(0x8B, c.pointer));
        if (!c.memo.empty())
            writeFile(dir / (std::string(c.name) + ".dbt"), c.memo);
        Table table = Table::open(path);
        try {
            table.bytes("memo");
            ADD_FAILURE() << c.name << ": read";
        } catch (const DataError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.name << ": " << error.what();
            EXPECT_NE(std::string(error.what()).find(c.name), std::string::npos) << error.what();
        }
        try {
            table.verify();
            ADD_FAILURE() << c.name << ": verified";
        } catch (const DataError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.name << ": " << error.what();
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos)
                << error.what();
        }
    }
    // Blank pointers and pointers to sound memos pass.
    writeFile(dir / "blank.dbf", handMadeTable(0x8B, std::string(10, ' ')));
    EXPECT_NO_THROW(Table::open(dir / "blank.dbf").verify());
    writeFile(dir / "sound.dbf", handMadeTable(0x8B, "         1"));
    writeFile(dir / "sound.dbt",
              db4Header + std::string("\xFF\xFF\x08\x00\x09\x00\x00\x00", 8) + "x\x1F\x1F");
    EXPECT_NO_THROW(Table::open(dir / "sound.dbf").verify());
}
