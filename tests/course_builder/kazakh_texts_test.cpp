// The builder writes the "kazakh" column of language.dbf from its standard texts; the program
// shows its own built-in Kazakh texts instead of that column. The two must say the same, or a
// course author reading the table sees other words than the learner.
#include "core/texts.h"
#include "source_parts.h"
#include "source_problem.h"

#include <gtest/gtest.h>

namespace {

TEST(KazakhTexts, TheProgramsBuiltInTextsEqualTheBuildersKazakhColumn) {
    course_builder::Course course;
    course_builder::SourceProblems problems;
    course_builder::loadStandardTexts(course, problems);
    ASSERT_TRUE(problems.empty());
    int compared = 0;
    for (std::size_t row = 0; row < course.texts.size(); ++row) {
        const std::string builtIn = kazakhText(static_cast<int>(row));
        if (builtIn.empty()) {
            continue;
        }
        ++compared;
        EXPECT_EQ(course.texts[row].kazakh, builtIn) << "text row " << row;
    }
    EXPECT_GT(compared, 30);
}

} // namespace
