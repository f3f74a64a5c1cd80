#include "content/content_files.h"
#include "content/lesson_suffix.h"

#include <gtest/gtest.h>

using namespace content;

namespace {

TEST(ContentFiles, TheSevenPagesOfUnit010203) {
    const std::string suffix = lessonSuffix({"01", "02", "03"});
    EXPECT_EQ(theoryPage(suffix), "/Theory/U.01.02.03.htm");
    EXPECT_EQ(examplesPage(suffix), "/Example/W.01.02.03.htm");
    EXPECT_EQ(exercisesPage(suffix), "/Exercise/R.01.02.03f.htm");
    EXPECT_EQ(exercisesHelpPage(suffix), "/Exercise/R.01.02.03t.htm");
    EXPECT_EQ(exercisesAnswersPage(suffix), "/Exercise/R.01.02.03s.htm");
    EXPECT_EQ(questionsPage(suffix), "/Question/V.01.02.03f.htm");
    EXPECT_EQ(questionsAnswersPage(suffix), "/Question/V.01.02.03s.htm");
}

TEST(ContentFiles, LanguagePagesAndScratchFiles) {
    EXPECT_EQ(helpPage(Language::Russian), "/russian/help.htm");
    EXPECT_EQ(helpPage(Language::English), "/kazakh/help.htm");
    EXPECT_EQ(helpPage(Language::Kazakh), "/kazakh/help.htm");
    EXPECT_EQ(workModePage(Language::English), "/english/Regrab.htm");
    EXPECT_EQ(trajectoryChoicePage(Language::Russian), "/russian/Traektory.htm");
    EXPECT_EQ(scratchSoundFile(), "/~.temp.~/wav2.wav");
}

} // namespace
