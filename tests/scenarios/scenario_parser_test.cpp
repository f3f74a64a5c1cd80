#include "scenario.h"

#include <gtest/gtest.h>

namespace {

using Kind = ScenarioStep::Kind;

TEST(ScenarioParser, ReadsStepsWithTheirLinesNamesAndExactTexts) {
    const auto steps = parseScenario("# comment\n"
                                     "\n"
                                     "click TForm16.SpeedButton4\r\n"
                                     "expect text TForm12.SpeedButton3 Бәрі  белгілеу\n"
                                     "expect message Вопросов: 5\\r Верно: 4\\n\\\\n\n"
                                     "close Tform7\n"
                                     "expect hidden TForm2.Label11\n"
                                     "expect ended\n");
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[0].kind, Kind::Click);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[0].screen, "TForm16");
    EXPECT_EQ(steps[0].control, "SpeedButton4");
    EXPECT_EQ(steps[1].argument, "Бәрі  белгілеу");
    EXPECT_EQ(steps[2].kind, Kind::ExpectMessage);
    EXPECT_EQ(steps[2].argument, "Вопросов: 5\r Верно: 4\n\\n");
    EXPECT_EQ(steps[3].screen, "Tform7");
    EXPECT_EQ(steps[3].control, "");
    EXPECT_EQ(steps[4].control, "Label11");
    EXPECT_EQ(steps[5].kind, Kind::ExpectEnded);
}

TEST(ScenarioParser, ReadsTheTestSteps) {
    const auto steps = parseScenario("answer Ttestbl right\n"
                                     "answer Ttestbl wrong\n"
                                     "expect trajectory ann 01x02x03 True\n");
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].kind, Kind::Answer);
    EXPECT_EQ(steps[0].screen, "Ttestbl");
    EXPECT_EQ(steps[0].argument, "right");
    EXPECT_EQ(steps[1].argument, "wrong");
    EXPECT_EQ(steps[2].kind, Kind::ExpectTrajectory);
    EXPECT_EQ(steps[2].argument, "ann 01x02x03 True");
}

TEST(ScenarioParser, RejectsMistakesNamingTheLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"expect visible Tform7\npress Tform7.SpeedButton1\n", "line 2: unknown step \"press\""},
        {"expect shown Tform7\n", "line 1: unknown step \"expect shown\""},
        {"click Tform7\n", "line 1: expected Screen.Control after \"click\""},
        {"wait soon\n", "line 1: wait takes milliseconds"},
        {"answer Ttestunit maybe\n", "line 1: answer takes right or wrong"},
        {"expect trajectory ann 01x01x01\n",
         "line 1: expect trajectory takes LOGIN KEY True|False"},
        {"expect trajectory ann 01x01x01 yes\n",
         "line 1: expect trajectory takes LOGIN KEY True|False"},
    };
    for (const auto& mistake : cases) {
        try {
            parseScenario(mistake.text);
            ADD_FAILURE() << "accepted: " << mistake.text;
        } catch (const ScenarioError& error) {
            EXPECT_STREQ(error.what(), mistake.message);
        }
    }
}

} // namespace
