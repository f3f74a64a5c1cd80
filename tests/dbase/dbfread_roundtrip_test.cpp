// Tables our engine writes read back identically with python3-dbfread, an independent reader.
#include "dbase/json_dump.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace dbase;

namespace {

constexpr const char* kPython = "/usr/bin/python3";

std::string run(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return output;
    char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    ::pclose(pipe);
    return output;
}

std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

nlohmann::ordered_json readWithDbfread(const std::filesystem::path& table) {
    const std::string output = run(std::string(kPython) + " " + quoted(DBFREAD_DUMP_SCRIPT) + " " +
                                   quoted(table) + " 2>&1");
    try {
        return nlohmann::ordered_json::parse(output);
    } catch (const nlohmann::json::exception&) {
        ADD_FAILURE() << "dbfread could not read " << table << ":\n" << output;
        return {};
    }
}

void expectSameAsDbfread(const std::filesystem::path& path) {
    Table table = Table::open(path);
    EXPECT_EQ(tableJson(table), readWithDbfread(path)) << path;
}

class DbfreadRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string probe =
            run(std::string(kPython) + " -c 'import dbfread; print(\"ok\")' 2>&1");
        ASSERT_EQ(probe, "ok\n") << "python3-dbfread is needed for this test (Debian package "
                                    "python3-dbfread, for /usr/bin/python3)";
    }
    ScratchDir dir;
};

} // namespace

TEST_F(DbfreadRoundTrip, TrajectoryTableWithThousandUnits) {
    const auto path = dir / "traektory.dbf";
    std::vector<FieldDef> fields{characterField("login", 50)};
    for (int i = 0; i < 1001; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "%02dx%02dx%02d", i / 100 + 1, i / 10 % 10, i % 10);
        fields.push_back(logicalField(key));
    }
    Table table = Table::create(path, fields);
    for (const char* login : {"ivanov", "Петров", "a b"}) {
        table.append();
        table.setText("login", login);
        for (int i = 1; i < table.fieldCount(); ++i)
            if (i % 3 != 0)
                table.setLogical(i, i % 3 == 1);
        table.post();
    }
    expectSameAsDbfread(path);
}

TEST_F(DbfreadRoundTrip, AnswerSheetWithBlobs) {
    const auto path = dir / "~testirovanie~.dbf";
    Table table = Table::create(path, {characterField("nomer", 4), characterField("kodbl", 2),
                                       blobField("vopr"), blobField("ot1"), logicalField("ot1ch"),
                                       logicalField("ot1pr")});
    // dbfread cuts dBASE IV memos at the first 0x1F byte, so these bytes avoid it; our own
    // tests check every byte value.
    std::string binary;
    for (int i = 0; i < 256; ++i)
        if (i != 0x1F)
            binary += static_cast<char>(i);
    const std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1251\\deff0 \\'c2\\'ee\\'ef\\'f0\\'ee\\'f1 1\\par}";
    for (int i = 1; i <= 3; ++i) {
        table.append();
        table.setText("nomer", std::to_string(i));
        table.setText("kodbl", "0" + std::to_string(i));
        table.setBytes("vopr", i == 2 ? "" : rtf);
        table.setBytes("ot1", binary + std::string(static_cast<std::size_t>(i) * 700, 'x'));
        table.setLogical("ot1ch", false);
        table.setLogical("ot1pr", i == 3);
        table.post();
    }
    table.first();
    table.edit();
    table.setLogical("ot1ch", true);
    table.post();
    expectSameAsDbfread(path);
}

TEST_F(DbfreadRoundTrip, TextInEachCodePageAndOtherFieldTypes) {
    struct Case {
        CodePage codePage;
        const char* text;
    };
    for (const Case& c :
         {Case{1251, "Интерфейс на русском"}, Case{866, "Дом"}, Case{1252, "Ærø café"},
          Case{1250, "Łódź"}, Case{437, "Größe"}, Case{850, "Ærø"}}) {
        const auto path = dir / ("language" + std::to_string(c.codePage) + ".dbf");
        Table table = Table::create(path,
                                    {characterField("kazakh", 254), characterField("russian", 254),
                                     FieldDef{"n", FieldType::Numeric, 8, 2},
                                     FieldDef{"d", FieldType::Date, 8, 0},
                                     FieldDef{"note", FieldType::Memo, 10, 0}},
                                    c.codePage);
        table.append();
        table.setText("russian", c.text);
        table.setText("n", "-12.50");
        table.setText("d", "20240229");
        table.setText("note", c.text);
        table.post();
        table.append(); // a blank record
        table.post();
        expectSameAsDbfread(path);
    }
}

// dbfread reads the 1251 driver byte of an RK1048 table and has no RK1048 codec of its own: the
// field bytes it reads must be what iconv makes of the names, and its 1251 reading of them must
// keep the Russian and English letters.
TEST_F(DbfreadRoundTrip, KazakhNamesAreTheBytesIconvWritesForRk1048) {
    const auto path = dir / "user.dbf";
    const std::vector<std::string> names{"Айгүл Қожахметова", "Әлихан Өмірзақ", "Ғалым Ұлықбек",
                                         "Һәкім Үңгіров",     "Иванов Пётр",    "Ann Lee"};
    {
        Table table = Table::create(path, {characterField("login", 20), characterField("fio", 100)},
                                    kKazakhCodePage);
        for (const auto& name : names) {
            table.append();
            table.setText("login", "x");
            table.setText("fio", name);
            table.post();
        }
    }
    const std::string script = "from dbfread import DBF\n"
                               "import sys\n"
                               "for r in DBF(sys.argv[1], raw=True):\n"
                               "    sys.stdout.buffer.write(r['fio'].rstrip(b' ') + b'\\n')\n";
    writeFile(dir / "raw.py", script);
    const std::string raw =
        run(std::string(kPython) + " " + quoted(dir / "raw.py") + " " + quoted(path) + " 2>&1");
    std::string expected;
    for (const auto& name : names) {
        writeFile(dir / "name.txt", name);
        expected += run("iconv -f UTF-8 -t RK1048 " + quoted(dir / "name.txt")) + "\n";
    }
    EXPECT_EQ(raw, expected);
    const auto read = readWithDbfread(path);
    EXPECT_EQ(read["records"][4]["fio"], "Иванов Пётр");
    EXPECT_EQ(read["records"][5]["fio"], "Ann Lee");
}
