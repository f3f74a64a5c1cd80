// The content browser's tree without widgets: code order at every level, and the theory page
// suffix of each unit made from its codes read as integers.
#include "lesson/course_tree.h"

#include "content/codes.h"
#include "learner_fixture.h"

#include <gtest/gtest.h>

using lesson::browserSuffix;
using lesson::courseTree;

TEST(BrowserSuffix, CodesReadAsIntegersAndWrittenWithTwoDigits) {
    const struct {
        coursedb::Unit unit;
        std::optional<std::string> suffix;
    } cases[] = {
        {{"01", "02", "03", ""}, ".01.02.03"}, {{"1", "2", "3", ""}, ".01.02.03"},
        {{"10", "2", "31", ""}, ".10.02.31"},  {{"100", "01", "01", ""}, ".100.01.01"},
        {{" 1", "02", "03", ""}, ".01.02.03"}, {{"0A", "01", "01", ""}, std::nullopt},
        {{"01", "", "01", ""}, std::nullopt},  {{"01", "01", "1.5", ""}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(browserSuffix(c.unit), c.suffix)
            << c.unit.kodbl << "|" << c.unit.kodmod << "|" << c.unit.kodun;
    }
}

TEST(CourseTree, BlocksModulesAndUnitsInCodeOrder) {
    const auto course = learner_fixture::catalogue({{"02", "01", "01", "Fourth"},
                                                    {"01", "02", "01", "Third"},
                                                    {"01", "01", "02", "Second"},
                                                    {"01", "01", "01", "First"},
                                                    {"01", "01", "X", "Lettered"}});
    const auto tree = courseTree(course);
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree[0].name, "Block 01");
    ASSERT_EQ(tree[0].modules.size(), 2u);
    EXPECT_EQ(tree[0].modules[1].name, "Module 01.02");
    const auto& units = tree[0].modules[0].units;
    ASSERT_EQ(units.size(), 3u);
    EXPECT_EQ(units[0].name, "First");
    EXPECT_EQ(units[0].suffix, ".01.01.01");
    EXPECT_EQ(units[1].name, "Second");
    EXPECT_EQ(units[2].name, "Lettered");
    EXPECT_EQ(units[2].suffix, std::nullopt);
    EXPECT_EQ(units[2].storedSuffix, ".01.01.X");
    EXPECT_EQ(tree[1].modules.at(0).units.at(0).suffix, ".02.01.01");
}

TEST(CourseTree, NoLimitOnTheNumberOfUnits) {
    const auto code = [](int n) { return content::codeFromInteger(n); };
    std::vector<coursedb::Unit> units;
    for (int b = 1; b <= 12; ++b)
        for (int m = 1; m <= 10; ++m)
            for (int u = 1; u <= 10; ++u)
                units.push_back({code(b), code(m), code(u), "U"});
    const auto tree = courseTree(learner_fixture::catalogue(units));
    std::size_t count = 0;
    for (const auto& block : tree)
        for (const auto& module : block.modules)
            count += module.units.size();
    EXPECT_EQ(count, 1200u);
    EXPECT_EQ(tree.back().modules.back().units.back().suffix, ".12.10.10");
}
