// A damaged question bank is an error naming test1.dbf, never a bank read short or empty: an
// empty selection would let a unit test pass the lesson unasked.
#include "bank_fixture.h"
#include "exam/exam_kinds.h"
#include "exam/exam_run.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <optional>

namespace fs = std::filesystem;

namespace {

using bank_fixture::Question;

const ScratchReport ignoreReport = [](const std::string&) {};

unsigned u16(const std::string& bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

void putU16(std::string& bytes, std::size_t at, unsigned value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

// Every question of `bank` as one string (codes, document, answers, flags), in order.
std::vector<std::string> contentsOf(const exam::QuestionBank& bank) {
    std::vector<std::string> contents;
    for (const long recNo : bank.allQuestions()) {
        const exam::BankQuestion question = bank.question(recNo);
        std::string text = question.codes.kodbl + '|' + question.codes.kodmod + '|' +
                           question.codes.kodun + '|' + question.vopr;
        for (int k = 0; k < exam::kAnswerCount; ++k) {
            text += '|' + question.answers[k] + (question.right[k] ? "+" : "-");
        }
        contents.push_back(std::move(text));
    }
    return contents;
}

// The unit test of lesson 01 01 `kodun` built on the bank in `dir`, as the unit test screen
// builds it.
exam::TestRun unitTest(const fs::path& dir, const std::string& kodun) {
    exam::TestRun run(content::CourseDir{dir}, dir, exam::Layout::Short,
                      exam::navigationRulesOf(exam::TestKind::Unit));
    run.beginBuilding(ignoreReport);
    run.copyQuestions(run.bank().unitQuestions({"01", "01", kodun}));
    run.finishBuilding();
    return run;
}

// A small bank: three questions of lesson 01 01 01, one of 01 01 02; and ann's trajectory with
// both lessons still to study.
class DamagedBank : public ::testing::Test {
protected:
    void SetUp() override {
        bank_fixture::writeBank(dir.path(), {Question{"01", "01", "01", {true}},
                                             Question{"01", "01", "01", {false, true}},
                                             Question{"01", "01", "01", {false, false, true}},
                                             Question{"01", "01", "02", {true}}});
        bank_fixture::writeTrajectory(dir.path(), {"01x01x01", "01x01x02"}, "ann", true);
        table = readFile(dir / "test1.dbf");
        memo = readFile(dir / "test1.dbt");
        headerLength = u16(table, 8);
        recordLength = u16(table, 10);
    }

    ScratchDir dir;
    std::string table, memo;
    std::size_t headerLength = 0, recordLength = 0;
};

TEST_F(DamagedBank, EveryDamageIsADataErrorNamingTheBankAndNothingIsWritten) {
    struct Damage {
        const char* name;
        std::function<void(std::string& table, std::string& memo)> apply;
    };
    const std::size_t record2 = headerLength + recordLength;
    const std::size_t voprOffset = 1 + 3 * 2; // after the flag and the three codes
    const std::vector<Damage> damages{
        {"record length + 1",
         [&](std::string& t, std::string&) { putU16(t, 10, recordLength + 1); }},
        {"record length - 1",
         [&](std::string& t, std::string&) { putU16(t, 10, recordLength - 1); }},
        {"header length + 1",
         [&](std::string& t, std::string&) { putU16(t, 8, headerLength + 1); }},
        {"header length - 1",
         [&](std::string& t, std::string&) { putU16(t, 8, headerLength - 1); }},
        {"cut after the header", [&](std::string& t, std::string&) { t.resize(headerLength); }},
        {"cut inside record 3",
         [&](std::string& t, std::string&) { t.resize(headerLength + 2 * recordLength + 5); }},
        {"count larger than the file", [](std::string& t, std::string&) { t[4] = 9; }},
        {"bad deletion flag", [&](std::string& t, std::string&) { t[record2] = 'X'; }},
        {"memo pointer past the memo file",
         [&](std::string& t, std::string&) { t.replace(record2 + voprOffset, 10, "      9999"); }},
        {"memo pointer not a number",
         [&](std::string& t, std::string&) { t.replace(record2 + voprOffset, 10, "    12abcd"); }},
        {"memo length past its end",
         [](std::string&, std::string& m) { putU16(m, 512 + 4, 0xFFFF); }},
        {"memo file cut", [](std::string&, std::string& m) { m.resize(512 + 100); }},
        {"code field typed as a memo", [](std::string& t, std::string&) { t[32 + 11] = 'B'; }},
        {"document typed as character",
         [](std::string& t, std::string&) { t[3 * 32 + 32 + 11] = 'C'; }},
        {"flag typed as a memo", [](std::string& t, std::string&) { t[5 * 32 + 32 + 11] = 'M'; }},
    };
    for (const Damage& damage : damages) {
        std::string t = table, m = memo;
        damage.apply(t, m);
        writeFile(dir / "test1.dbf", t);
        writeFile(dir / "test1.dbt", m);
        try {
            exam::QuestionBank{dir.path()};
            ADD_FAILURE() << damage.name << ": the bank opened";
        } catch (const DataError& error) {
            EXPECT_NE(std::string(error.what()).find("test1.dbf"), std::string::npos)
                << damage.name << ": " << error.what();
        }
        EXPECT_THROW(unitTest(dir.path(), "01"), DataError) << damage.name;
        EXPECT_FALSE(fs::exists(dir / "~testirovanie~.dbf")) << damage.name;
        EXPECT_EQ(bank_fixture::flagOf(dir.path(), "ann", "01x01x01"), "True") << damage.name;
    }
}

// A count behind records that all begin with a deletion flag is an interrupted append's trace,
// not damage: the bank reads whole. A lesson the sound bank holds no question for has an empty
// test, the road to "this lesson has no test questions".
TEST_F(DamagedBank, SoundBanksReadWholeAndALessonWithoutQuestionsHasAnEmptyTest) {
    const std::vector<std::string> whole = contentsOf(exam::QuestionBank(dir.path()));
    ASSERT_EQ(whole.size(), 4u);
    std::string countBehind = table;
    countBehind[4] = 1;
    writeFile(dir / "test1.dbf", countBehind);
    EXPECT_EQ(contentsOf(exam::QuestionBank(dir.path())), whole);
    EXPECT_EQ(unitTest(dir.path(), "01").count(), 3);
    EXPECT_EQ(unitTest(dir.path(), "02").count(), 1);
    EXPECT_EQ(unitTest(dir.path(), "03").count(), 0);
}

// Every single-bit flip of the demo course's bank header is refused with an error naming the bank
// or reads the very same questions: none gives a short, empty or altered bank.
TEST(DemoBankHeaderFlips, NoneIsUsedSilently) {
    ScratchDir dir;
    const fs::path demo = DEMO_COURSE_DIR;
    const std::string table = readFile(demo / "test1.dbf");
    ASSERT_GE(table.size(), 32u) << demo;
    writeFile(dir / "test1.dbt", readFile(demo / "test1.dbt"));
    writeFile(dir / "test1.dbf", table);
    const std::vector<std::string> original = contentsOf(exam::QuestionBank(dir.path()));
    ASSERT_FALSE(original.empty());

    int refused = 0;
    int readAlike = 0;
    std::string silentlyChanged;
    for (std::size_t at = 0; at < u16(table, 8); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string flipped = table;
            flipped[at] = static_cast<char>(flipped[at] ^ (1 << bit));
            writeFile(dir / "test1.dbf", flipped);
            std::optional<exam::QuestionBank> bank;
            try {
                bank.emplace(dir.path());
            } catch (const DataError& error) {
                ++refused;
                EXPECT_NE(std::string(error.what()).find("test1.dbf"), std::string::npos)
                    << error.what();
                continue;
            }
            if (contentsOf(*bank) == original) {
                ++readAlike;
            } else {
                silentlyChanged += " byte " + std::to_string(at) + " bit " + std::to_string(bit);
            }
        }
    }
    EXPECT_EQ(silentlyChanged, "");
    EXPECT_GT(refused, 0);
    std::cout << "header bit flips: " << refused << " refused, " << readAlike
              << " read the same questions\n";
}

} // namespace
