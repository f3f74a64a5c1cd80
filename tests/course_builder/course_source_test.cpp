// Reading a course source: texts chosen by language, the standard interface texts and a
// course's own rows over them, and the code forms a source may use.
#include "build_test_support.h"
#include "scratch_dir.h"

#include "course_code.h"
#include "course_source.h"
#include "kazakh_letters.h"

#include "coursedb/plain_text.h"

#include <gtest/gtest.h>

#include <map>

namespace {

namespace fs = std::filesystem;

// The title is given in Russian and English only, the block name as plain text, and the module
// name in Kazakh only. This lets the tests see choice and fallback one field at a time.
const std::string kCourse = "[course]\n"
                            "title = { russian = \"Курс\", english = \"Course\" }\n"
                            "[[block]]\ncode = \"01\"\nname = \"Б\"\n"
                            "[[module]]\ncode = \"01.01\"\nname = { kazakh = \"Қ\" }\n";

TEST(CourseSource, TextsFollowTheLanguageWithRussianAsFallback) {
    ScratchDir dir;
    writeFile(dir / "course.toml", kCourse);
    // kaz is optional. Russian expects false, Kazakh true, and English no value at all; the writer
    // test shows these printed by mdb-export as "0", "1" and empty.
    struct Case {
        course_builder::Language language;
        const char* title;
        std::optional<bool> kaz;
    };
    for (Case c : {Case{course_builder::Language::Russian, "Курс", false},
                   Case{course_builder::Language::English, "Course", std::nullopt},
                   Case{course_builder::Language::Kazakh, "Курс", true}}) {
        course_builder::Course course = course_builder::loadCourseSource(dir.path(), c.language);
        EXPECT_EQ(course.record.title, c.title);
        EXPECT_EQ(course.record.kaz, c.kaz);
        // base is true even though kCourse never sets it.
        EXPECT_TRUE(course.record.base);
        EXPECT_EQ(course.blocks.at(0).name, "Б");
        // A text given in one language is used for every language, even when it is not Russian.
        EXPECT_EQ(course.modules.at(0).name, "Қ"); // the only language given
    }
}

TEST(CourseSource, StandardTextsWithTheCoursesOwnRowsOverThem) {
    ScratchDir dir;
    writeFile(dir / "course.toml", kCourse);
    course_builder::Course standard =
        course_builder::loadCourseSource(dir.path(), course_builder::Language::Russian);
    // The standard set has 108 rows, indexed from 0. Row 0 stays empty, as checked below.
    ASSERT_EQ(standard.texts.size(), 108u);
    EXPECT_EQ(standard.texts[1].russian, "Авторы");
    EXPECT_EQ(standard.texts[90].kazakh, "Программалаушы-дизайнер:");
    EXPECT_EQ(standard.texts[99].kazakh,
              "Келесі модулге көшу  үшін Сізге белестік білімді бақылаудан өту керек");
    // These rows must be filled in all three languages.
    for (int row : {1, 2, 3, 4, 5, 9, 10, 15, 20, 24, 39, 47, 89, 96, 105, 107}) {
        EXPECT_FALSE(standard.texts[row].russian.empty()) << row;
        EXPECT_FALSE(standard.texts[row].english.empty()) << row;
        EXPECT_FALSE(standard.texts[row].kazakh.empty()) << row;
    }
    EXPECT_TRUE(standard.texts[0].russian.empty());

    // Rows in texts.toml are keyed by number. Row 1 replaces only its english text. Row 120 lies
    // past the standard 108, so the table grows to 121 rows, indices 0 to 120.
    writeFile(dir / "texts.toml", "[1]\nenglish = \"Makers\"\n\n[120]\nrussian = \"Лишняя\"\n");
    course_builder::Course own =
        course_builder::loadCourseSource(dir.path(), course_builder::Language::Russian);
    EXPECT_EQ(own.texts[1].english, "Makers");
    EXPECT_EQ(own.texts[1].russian, "Авторы"); // not given: standard text kept
    ASSERT_EQ(own.texts.size(), 121u);
    EXPECT_EQ(own.texts[120].russian, "Лишняя");
}

// Files under pages/ become content files keyed by their relative path, and dot folders such as
// .git are skipped. The course's RUSSIAN/Help.htm replaces the standard russian/help.htm even
// though the letter case differs. Standard Regrab and Traektory pages are added for each of the
// three languages.
TEST(CourseSource, PagesAndStandardPages) {
    ScratchDir dir;
    writeFile(dir / "course.toml", kCourse);
    writeFile(dir / "pages/Theory/U.01.01.01.htm", "theory");
    writeFile(dir / "pages/RUSSIAN/Help.htm", "own help");
    writeFile(dir / "pages/.git/config", "skipped");
    course_builder::Course course =
        course_builder::loadCourseSource(dir.path(), course_builder::Language::Russian);
    // The comparison is exact and case sensitive. So "(none)" for russian/help.htm shows the
    // standard page was dropped, not kept beside the course's own.
    auto bytesOf = [&](const std::string& path) -> std::string {
        for (const course_builder::ContentFile& file : course.files) {
            if (file.path.generic_string() == path) {
                return file.bytes;
            }
        }
        return "(none)";
    };
    EXPECT_EQ(bytesOf("Theory/U.01.01.01.htm"), "theory");
    EXPECT_EQ(bytesOf("RUSSIAN/Help.htm"), "own help");
    EXPECT_EQ(bytesOf("russian/help.htm"), "(none)"); // the course's own replaces it
    EXPECT_NE(bytesOf("kazakh/help.htm"), "(none)");
    for (const char* language : {"kazakh", "russian", "english"}) {
        EXPECT_NE(bytesOf(std::string(language) + "/Regrab.htm"), "(none)");
        EXPECT_NE(bytesOf(std::string(language) + "/Traektory.htm"), "(none)");
    }
    EXPECT_EQ(bytesOf(".git/config"), "(none)");
}

// A language's own pages and question files take the place of the common ones; what a language
// lacks falls back to the common set. The English help takes the place of kazakh/help.htm,
// which the program shows in English courses.
TEST(CourseSource, PagesAndQuestionsPerLanguageFallingBackToOneSet) {
    ScratchDir dir;
    writeFile(dir / "course.toml", kCourse + "[[unit]]\ncode = \"01.01.01\"\nname = \"У\"\n");
    writeFile(dir / "pages/Theory/U.01.01.01.htm", "common theory");
    writeFile(dir / "pages/An.htm", "common abstract");
    // This path is lower case, yet it takes the place of Theory/U.01.01.01.htm. load folds paths
    // with asciiLowerCase so both land on one key.
    writeFile(dir / "pages-kazakh/theory/u.01.01.01.htm", "kazakh theory");
    writeFile(dir / "pages-english/Extra.htm", "english extra");
    writeFile(dir / "questions/q.rtf", "{\\rtf1 common}");
    writeFile(dir / "questions/kk/q.rtf", "{\\rtf1 kazakh}");
    writeFile(dir / "questions.toml", "[[question]]\nunit = \"01.01.01\"\nright = 1\n"
                                      "file = { russian = \"questions/q.rtf\", kazakh = "
                                      "\"questions/kk/q.rtf\" }\n");
    // Each pass loads the course again for one language and maps lower-cased paths to bytes. The
    // first question's RTF is stored under "question". std::map::operator[] on a missing key
    // yields an empty string, which is why extra.htm is checked with count.
    const auto load = [&](course_builder::Language language) {
        course_builder::Course course = course_builder::loadCourseSource(dir.path(), language);
        std::map<std::string, std::string> files;
        for (const course_builder::ContentFile& file : course.files) {
            files[coursedb::asciiLowerCase(file.path.generic_string())] = file.bytes;
        }
        files["question"] = course.questions.at(0).rtf;
        return files;
    };
    auto kazakh = load(course_builder::Language::Kazakh);
    EXPECT_EQ(kazakh["theory/u.01.01.01.htm"], "kazakh theory");
    EXPECT_EQ(kazakh["an.htm"], "common abstract");
    // Pages under pages-english/ reach English courses only.
    EXPECT_EQ(kazakh.count("extra.htm"), 0u);
    EXPECT_EQ(kazakh["question"], "{\\rtf1 kazakh}");
    EXPECT_NE(kazakh["kazakh/help.htm"].find("lang=\"kk\""), std::string::npos);
    auto english = load(course_builder::Language::English);
    EXPECT_EQ(english["theory/u.01.01.01.htm"], "common theory");
    EXPECT_EQ(english["extra.htm"], "english extra");
    // The question's file table has no english entry, so English falls back to the common file.
    EXPECT_EQ(english["question"], "{\\rtf1 common}");
    EXPECT_NE(english["kazakh/help.htm"].find("lang=\"en\""), std::string::npos);
}

// splitCode needs exactly the given number of dot-separated parts, each of one or two digits.
// "1.2.10" keeps its parts unpadded. "001" fails for having three digits, "01.02" fails for having
// too few parts, and a leading space or an empty part fails too.
TEST(CourseCode, SplitsOneOrTwoDigitParts) {
    using Parts = std::vector<std::string>;
    EXPECT_EQ(course_builder::splitCode("01.02.03", 3), (Parts{"01", "02", "03"}));
    EXPECT_EQ(course_builder::splitCode("1.2.10", 3), (Parts{"1", "2", "10"}));
    EXPECT_EQ(course_builder::splitCode("07", 1), (Parts{"07"}));
    for (const char* bad : {"", "01.", ".01", "001", "01.02", "01.02.03.04", "0a.01.01", "01..01",
                            "01.02.-3", " 01.02.03"}) {
        EXPECT_EQ(course_builder::splitCode(bad, 3), std::nullopt) << bad;
    }
}

// Only letters absent from code page 1251 are replaced by a look-alike; І, і and Latin text pass
// unchanged. In "Бәрі" only ә becomes а, and the double space is kept.
TEST(KazakhLetters, FoldsOnlyLettersMissingFromCodePage1251) {
    EXPECT_EQ(course_builder::foldKazakhLetters("ӘәҒғҚқҢңӨөҰұҮүҺһ"), "АаГгКкНнОоУуУуХх");
    EXPECT_EQ(course_builder::foldKazakhLetters("Іі Бәрі  белгілеу, Latin"),
              "Іі Барі  белгілеу, Latin");
}

} // namespace
