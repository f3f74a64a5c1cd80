// A course source with a mistake is reported with file and line, and nothing is written.
#include "build_test_support.h"
#include "scratch_dir.h"

#include "course_source.h"
#include "course_writer.h"
#include "source_problem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Minimal RTF written as questions/q.rtf in every case, the file kQuestions points to.
const std::string kRtf = "{\\rtf1\\ansi question\\par}";

// A valid two-unit course: lines of course.toml are numbered as the cases expect.
const std::string kCourse = "[course]\n"            // 1
                            "title = \"Course\"\n"  // 2
                            "\n"                    // 3
                            "[[block]]\n"           // 4
                            "code = \"01\"\n"       // 5
                            "name = \"Block\"\n"    // 6
                            "\n"                    // 7
                            "[[module]]\n"          // 8
                            "code = \"01.01\"\n"    // 9
                            "name = \"Module\"\n"   // 10
                            "\n"                    // 11
                            "[[unit]]\n"            // 12
                            "code = \"01.01.01\"\n" // 13
                            "name = \"Unit\"\n";    // 14

// One valid question of unit 01.01.01 with right answer 1; numbers beside each line are its line
// in questions.toml.
const std::string kQuestions = "[[question]]\n"               // 1
                               "unit = \"01.01.01\"\n"        // 2
                               "file = \"questions/q.rtf\"\n" // 3
                               "right = 1\n";                 // 4

// One refused source: texts for course.toml and questions.toml, an optional extra file, and where
// and how the first problem must be reported.
struct BadSource {
    const char* name;
    std::string course;
    std::string questions;
    // Split at the first '=', so the content may itself hold '=': "dictionary.toml=[[word]]\nword
    // = …" gives the path dictionary.toml and a TOML text.
    std::string extraFile;    // "path=content", written into the source as well
    const char* expectedFile; // file the problem is reported in
    // One-based line within expectedFile.
    int expectedLine;
    // An empty text matches any message, as in the TOML syntax case.
    const char* expectedText; // part of the message
};

class SourceErrorTest : public testing::TestWithParam<BadSource> {};

// Only the first reported problem is checked; the loader may report more.
TEST_P(SourceErrorTest, IsReportedWithFileAndLineAndNothingIsWritten) {
    const BadSource& bad = GetParam();
    ScratchDir dir;
    fs::path source = dir / "source";
    // Both TOML files are always written, so an empty `questions` gives an empty questions.toml,
    // not a missing one.
    writeFile(source / "course.toml", bad.course);
    writeFile(source / "questions.toml", bad.questions);
    writeFile(source / "questions/q.rtf", kRtf);
    // An empty extraFile means no extra file.
    if (!bad.extraFile.empty()) {
        auto eq = bad.extraFile.find('=');
        writeFile(source / bad.extraFile.substr(0, eq), bad.extraFile.substr(eq + 1));
    }
    try {
        course_builder::loadCourseSource(source, course_builder::Language::Russian);
        FAIL() << "the source was accepted";
    } catch (const course_builder::InvalidSource& invalid) {
        // ASSERT stops the test before `front()` could be called on an empty list.
        ASSERT_FALSE(invalid.problems().empty());
        const course_builder::SourceProblem& first = invalid.problems().front();
        EXPECT_EQ(first.file.filename().string(), bad.expectedFile) << invalid.what();
        EXPECT_EQ(first.line, bad.expectedLine) << invalid.what();
        EXPECT_NE(first.message.find(bad.expectedText), std::string::npos) << invalid.what();
        // The message must also carry the position, such as "course.toml:12: " for the unit
        // without a module.
        EXPECT_NE(std::string(invalid.what())
                      .find(std::string(bad.expectedFile) + ":" + std::to_string(bad.expectedLine) +
                            ": "),
                  std::string::npos)
            << invalid.what();
    }
}

// Only the first occurrence is replaced, and `from` must occur: if `find` gives npos, `replace`
// throws std::out_of_range. The quotes in patterns pick one line: "\"01.01\"" matches the module
// code but not "\"01.01.01\"", and "code = \"01\"" only the block code.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SourceErrorTest,
    testing::Values(
        BadSource{"UnitWithoutModule", replaced(kCourse, "\"01.01.01\"", "\"01.02.01\""), "", "",
                  "course.toml", 12, "module 01.02 is not defined"},
        BadSource{"ModuleWithoutBlock", replaced(kCourse, "\"01.01\"", "\"02.01\""), "", "",
                  "course.toml", 8, "block 02 is not defined"},
        BadSource{"QuestionOfUnknownUnit", kCourse,
                  replaced(kQuestions, "\"01.01.01\"", "\"01.01.09\""), "", "questions.toml", 2,
                  "unit 01.01.09 is not defined"},
        BadSource{"BadCodeLetters", replaced(kCourse, "code = \"01\"", "code = \"A1\""), "", "",
                  "course.toml", 5, "bad block code \"A1\""},
        BadSource{"BadCodeTooLong", replaced(kCourse, "\"01.01.01\"", "\"01.01.100\""), "", "",
                  "course.toml", 13, "bad unit code"},
        BadSource{"BadCodeWrongParts", replaced(kCourse, "\"01.01.01\"", "\"01.01\""), "", "",
                  "course.toml", 13, "bad unit code"},
        BadSource{"RepeatedCode", kCourse + "\n[[unit]]\ncode = \"01.01.01\"\nname = \"Again\"\n",
                  "", "", "course.toml", 17, "already defined at line 13"},
        BadSource{"MissingQuestionFile", kCourse, replaced(kQuestions, "q.rtf", "none.rtf"), "",
                  "questions.toml", 3, "does not exist"},
        BadSource{"QuestionFileOutsideSource", kCourse,
                  replaced(kQuestions, "questions/q.rtf", "../outside.rtf"), "outside.rtf=x",
                  "questions.toml", 3, "inside the course source folder"},
        BadSource{"QuestionFileAbsolute", kCourse,
                  replaced(kQuestions, "questions/q.rtf", "/etc/hostname"), "", "questions.toml", 3,
                  "inside the course source folder"},
        BadSource{"QuestionNotRtf", kCourse, replaced(kQuestions, "q.rtf", "plain.txt"),
                  "questions/plain.txt=just text", "questions.toml", 3, "not an RTF document"},
        BadSource{"RightAnswerOutOfRange", kCourse, replaced(kQuestions, "right = 1", "right = 6"),
                  "", "questions.toml", 4, "from 1 to 5"},
        BadSource{"WrittenQuestionTooLong", kCourse,
                  replaced(kQuestions, "file = \"questions/q.rtf\"",
                           "text = \"" + std::string(800, 'W') +
                               "\"\nanswers = [\"a\", \"b\", \"c\", \"d\", \"e\"]"),
                  "", "questions.toml", 1, "keep the question to four lines"},
        BadSource{"WrittenQuestionWithFourAnswers", kCourse,
                  replaced(kQuestions, "file = \"questions/q.rtf\"",
                           "text = \"Q\"\nanswers = [\"a\", \"b\", \"c\", \"d\"]"),
                  "", "questions.toml", 4, "a list of five texts"},
        BadSource{"WrittenQuestionAndFile", kCourse,
                  replaced(kQuestions, "right = 1",
                           "text = \"Q\"\nanswers = [\"a\", \"b\", \"c\", \"d\", \"e\"]\n"
                           "right = 1"),
                  "", "questions.toml", 1, "either 'file' or 'text' and 'answers'"},
        BadSource{"MissingRightAnswer", kCourse, replaced(kQuestions, "right = 1\n", ""), "",
                  "questions.toml", 1, "missing key 'right'"},
        BadSource{"MissingName", replaced(kCourse, "name = \"Unit\"\n", ""), "", "", "course.toml",
                  12, "missing key 'name'"},
        BadSource{"MisspelledKey", replaced(kCourse, "title =", "titel ="), "", "", "course.toml",
                  2, "unknown key 'titel'"},
        BadSource{"UnknownKey", replaced(kCourse, "name = \"Block\"", "nam = \"Block\""), "", "",
                  "course.toml", 6, "unknown key 'nam'"},
        BadSource{"TomlSyntax", replaced(kCourse, "name = \"Module\"", "name = Module"), "", "",
                  "course.toml", 10, ""},
        BadSource{"MissingSoundInDictionary", kCourse, kQuestions,
                  "dictionary.toml=[[word]]\nword = \"w\"\nmeaning = \"m\"\nsound = \"s.wav\"\n",
                  "dictionary.toml", 4, "does not exist"},
        BadSource{"SoundNotWav", kCourse, kQuestions,
                  "dictionary.toml=[[word]]\nword = \"w\"\nmeaning = \"m\"\nsound = "
                  "\"questions/q.rtf\"\n",
                  "dictionary.toml", 4, "not a WAV file"},
        BadSource{"TextOutsideCodePage", kCourse, kQuestions,
                  "texts.toml=[1]\nrussian = \"ok\"\nenglish = \"\xE2\x82\xAC\xF0\x9F\x98\x80\"\n",
                  "texts.toml", 3, "code page 1251"},
        BadSource{"TextRowNotANumber", kCourse, kQuestions, "texts.toml=[one]\nrussian = \"x\"\n",
                  "texts.toml", 1, "expected a row section"},
        BadSource{"MissingTitlePicture",
                  replaced(kCourse, "[course]\n", "[course]\npicture = \"t.png\"\n"), "", "",
                  "course.toml", 2, "does not exist"},
        BadSource{"BadCreditGroup", kCourse + "\n[[credit]]\ngroup = \"authors\"\nname = \"N\"\n",
                  "", "", "course.toml", 17, "\"programmers\" or \"specialists\""}),
    [](const testing::TestParamInfo<BadSource>& info) { return info.param.name; });

TEST(SourceErrors, EveryProblemIsListedAtOnce) {
    ScratchDir dir;
    // The unit's module becomes 01.09 and the block code becomes "x"; loading must go on after the
    // first problem.
    writeFile(dir / "course.toml", replaced(replaced(kCourse, "\"01.01.01\"", "\"01.09.01\""),
                                            "code = \"01\"", "code = \"x\""));
    // A right answer of 0 is below the range 1 to 5.
    writeFile(dir / "questions.toml", replaced(kQuestions, "right = 1", "right = 0"));
    writeFile(dir / "questions/q.rtf", kRtf);
    try {
        course_builder::loadCourseSource(dir.path(), course_builder::Language::Russian);
        FAIL() << "the source was accepted";
    } catch (const course_builder::InvalidSource& invalid) {
        // the bad block code, the module of a missing block, the unit of a missing module,
        // the question of a missing unit and its bad right answer
        EXPECT_EQ(invalid.problems().size(), 5u) << invalid.what();
    }
}

// Both a folder without course.toml and a folder that does not exist are refused as an invalid
// source.
TEST(SourceErrors, MissingCourseFileAndMissingFolder) {
    ScratchDir dir;
    EXPECT_THROW(course_builder::loadCourseSource(dir.path(), course_builder::Language::Russian),
                 course_builder::InvalidSource);
    EXPECT_THROW(
        course_builder::loadCourseSource(dir / "absent", course_builder::Language::Russian),
        course_builder::InvalidSource);
}

// The link points outside the source; the message must name it.
TEST(SourceErrors, SymbolicLinkAmongPagesIsRefused) {
    ScratchDir dir;
    writeFile(dir / "course.toml", kCourse);
    writeFile(dir / "secret.txt", "secret");
    fs::create_directories(dir / "pages");
    fs::create_symlink(dir / "secret.txt", dir / "pages/leak.htm");
    try {
        course_builder::loadCourseSource(dir.path(), course_builder::Language::Russian);
        FAIL() << "the link was accepted";
    } catch (const course_builder::InvalidSource& invalid) {
        EXPECT_NE(std::string(invalid.what()).find("leak.htm"), std::string::npos);
    }
}

// `units` units over as many modules of block 01 as they need, each module and unit four lines long
// after the course's first 7 lines: unit u (0-based) starts at line 8 + 4 * modules + 4 * u.
std::string courseOfUnits(int units) {
    // Ceiling division with 99 units per module, the most two-digit unit numbers allow: 2046 units
    // give (2046 + 98) / 99 = 21 modules.
    const int modules = (units + 98) / 99;
    // Keeps the course header, title and block, the first 7 lines of kCourse.
    std::string course = kCourse.substr(0, kCourse.find("[[module]]"));
    char code[16];
    for (int m = 1; m <= modules; ++m) {
        std::snprintf(code, sizeof code, "01.%02d", m);
        course += "[[module]]\ncode = \"" + std::string(code) + "\"\nname = \"M\"\n\n";
    }
    for (int u = 0; u < units; ++u) {
        // Unit u goes to module u / 99 + 1 as number u % 99 + 1: u = 2045 gives "01.21.66".
        std::snprintf(code, sizeof code, "01.%02d.%02d", u / 99 + 1, u % 99 + 1);
        course += "[[unit]]\ncode = \"" + std::string(code) + "\"\nname = \"U\"\n\n";
    }
    return course;
}

// The learners' table has a column per unit beside the login, and a dBASE header holds at most
// 2046 columns: one unit more is refused at that unit, before anything is written.
TEST(SourceErrors, MoreUnitsThanTheLearnersTableHoldsAreRefused) {
    ScratchDir dir;
    // 2045 units, one per column beside the login, fill the header and are accepted.
    writeFile(dir / "course.toml", courseOfUnits(2045));
    EXPECT_EQ(course_builder::loadCourseSource(dir.path(), course_builder::Language::Russian)
                  .units.size(),
              2045u);
    const std::string tooMany = courseOfUnits(2046);
    writeFile(dir / "course.toml", tooMany);
    try {
        course_builder::loadCourseSource(dir.path(), course_builder::Language::Russian);
        FAIL() << "the course was accepted";
    } catch (const course_builder::InvalidSource& invalid) {
        ASSERT_EQ(invalid.problems().size(), 1u) << invalid.what();
        const int modules = (2046 + 98) / 99;
        // For the 2046th unit (u = 2045) with 21 modules this is 8 + 84 + 8180 = 8272, its
        // [[unit]] line.
        EXPECT_EQ(invalid.problems()[0].line, 8 + 4 * modules + 4 * 2045) << invalid.what();
        EXPECT_NE(invalid.problems()[0].message.find("at most 2045 units"), std::string::npos)
            << invalid.what();
    }
}

// Unit.MDB differs only in letter case from unit.mdb, which the builder writes, yet the page is
// refused.
TEST(SourceErrors, PageThatTheBuilderWritesItselfIsRefused) {
    ScratchDir dir;
    writeFile(dir / "course.toml", kCourse);
    writeFile(dir / "pages/Unit.MDB", "not a database");
    EXPECT_THROW(course_builder::loadCourseSource(dir.path(), course_builder::Language::Russian),
                 course_builder::InvalidSource);
}

} // namespace
