// coursebook-rtf --marks: a question drawn beside the test screens' answer marks, and the answers
// that miss their marks named, for a plainly written question and for one laid out for them.
#include "build_test_support.h"
#include "scratch_dir.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

const fs::path kCourses = COURSE_SOURCES_DIR;

TEST(RtfMarks, NamesTheAnswersThatMissTheirMarks) {
    const struct {
        fs::path question;
        std::string printed;
    } cases[] = {
        {kCourses / "plain_question/questions/q.rtf",
         "answer 1 does not stand beside its mark\nanswer 2 does not stand beside its mark\n"
         "answer 3 does not stand beside its mark\nanswer 4 does not stand beside its mark\n"
         "answer 5 does not stand beside its mark\n"},
        {kCourses / "unit_without_questions/questions/q.rtf", ""},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        int status = -1;
        const std::string printed =
            build_test::run(std::string(RTF_EXECUTABLE) + " '" + c.question.string() + "' --png '" +
                                (dir / "q.png").string() + "' --marks 2>/dev/null",
                            &status);
        EXPECT_EQ(status, 0) << c.question;
        EXPECT_EQ(printed, c.printed) << c.question;
        // The marks stand left of the question view: the picture is wider than the view.
        const QImage picture(QString::fromStdString((dir / "q.png").string()));
        EXPECT_GT(picture.width(), 940) << c.question;
    }
}

} // namespace
