// The answer sheet table: its two layouts as real dBASE files, and the bank's bytes copied
// unchanged.
#include "exam/answer_sheet.h"

#include "bank_fixture.h"
#include "dbase/table.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

namespace {

using dbase::FieldDef;

std::vector<FieldDef> shortFields() {
    std::vector<FieldDef> fields{
        {"kodbl", 'C', 2, 0}, {"kodmod", 'C', 2, 0}, {"kodun", 'C', 2, 0}, {"vopr", 'B', 10, 0}};
    for (int k = 1; k <= 5; ++k) {
        fields.push_back({"ot" + std::to_string(k), 'B', 10, 0});
    }
    for (int k = 1; k <= 5; ++k) {
        fields.push_back({"ot" + std::to_string(k) + "ch", 'L', 1, 0});
    }
    return fields;
}

TEST(AnswerSheet, LayoutsAsWrittenToTheFile) {
    ScratchDir dir;
    auto expectedLong = shortFields();
    expectedLong.insert(expectedLong.begin(), FieldDef{"nomer", 'C', 4, 0});
    for (int k = 1; k <= 5; ++k) {
        expectedLong.push_back({"ot" + std::to_string(k) + "pr", 'L', 1, 0});
    }
    for (auto [layout, expected] : {std::pair{exam::Layout::Short, shortFields()},
                                    std::pair{exam::Layout::Long, expectedLong}}) {
        const auto path = dir / "~testirovanie~.dbf";
        exam::AnswerSheet::create(path, layout);
        const auto reopened = dbase::Table::open(path);
        EXPECT_EQ(reopened.fields(), expected);
        EXPECT_EQ(reopened.fieldCount(), layout == exam::Layout::Short ? 14 : 20);
        EXPECT_TRUE(std::filesystem::exists(dir / "~testirovanie~.dbt"));
    }
}

TEST(AnswerSheet, CopiesDocumentsByteForByteAndClearsTheMarks) {
    ScratchDir dir;
    std::string binary("{\\rtf1\0\x1a\xff\r\n}", 12);
    binary += std::string(3000, '\x1a'); // memo terminators inside the data
    exam::BankQuestion question{{"01", "02", "03"}, binary, {}, {true, false, true, false, false}};
    for (int k = 0; k < 5; ++k) {
        question.answers[k] = std::string("\0ans", 4) + std::to_string(k);
    }
    const auto path = dir / "~testirovanie~.dbf";
    {
        auto sheet = exam::AnswerSheet::create(path, exam::Layout::Long);
        sheet.addDrawnQuestion(question, 7);
    }
    auto table = dbase::Table::open(path);
    ASSERT_EQ(table.recordCount(), 1);
    EXPECT_EQ(table.text("nomer"), "7");
    EXPECT_EQ(table.text("kodmod"), "02");
    EXPECT_EQ(table.bytes("vopr"), binary);
    for (int k = 0; k < 5; ++k) {
        const std::string n = std::to_string(k + 1);
        EXPECT_EQ(table.bytes("ot" + n), question.answers[k]);
        EXPECT_EQ(table.text("ot" + n + "ch"), "False");
        EXPECT_EQ(table.logical("ot" + n + "pr"), question.right[k]);
    }
}

TEST(AnswerSheet, CreatingReplacesThePreviousTable) {
    ScratchDir dir;
    const auto path = dir / "~testirovanie~.dbf";
    {
        auto sheet = exam::AnswerSheet::create(path, exam::Layout::Short);
        sheet.copyQuestion({{"01", "01", "01"}, "{\\rtf1 x}", {}, {}});
    }
    auto sheet = exam::AnswerSheet::create(path, exam::Layout::Short);
    EXPECT_EQ(sheet.count(), 0);
}

} // namespace
