// Building a course folder: the demo course in every language, read back by outside oracles
// (mdbtools, dbfread), and the rules that keep data safe when a folder is built again.
#include "build_test_support.h"
#include "scratch_dir.h"

#include "course_source.h"
#include "course_writer.h"

#include "common/data_error.h"
#include "dbase/table.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using build_test::dbfRead;
using build_test::mdbExportLines;

// Each test builds into its own ScratchDir, and these source folders are only read.
const fs::path kDemo = DEMO_SOURCE_DIR;
const fs::path kFixtures = COURSE_SOURCES_DIR;

// These are the values one language's demo build must show when read back.
struct LanguageCase {
    course_builder::Language language;
    const char* kaz;   // as mdb-export prints kb.kaz
    const char* title; // kb.zagolovok
    const char* unitName;
};

class DemoCourseTest : public testing::TestWithParam<LanguageCase> {};

TEST_P(DemoCourseTest, BuildsACompleteCourseFolder) {
    const LanguageCase& lang = GetParam();
    ScratchDir dir;
    fs::path out = dir / "demo";
    // The built folder is read back by mdbtools and dbfread, never by the builder's own readers.
    course_builder::writeCourse(course_builder::loadCourseSource(kDemo, lang.language), out);

    // unit.mdb, read by mdbtools
    auto kb = mdbExportLines(out / "unit.mdb", "kb");
    // kb must hold a header line and exactly one course row.
    ASSERT_EQ(kb.size(), 2u);
    EXPECT_EQ(kb[0], "zagolovok,zagolovok2,base,kaz");
    // The title is taken before the first comma and kaz after the last, the first and last columns
    // of the header above.
    EXPECT_EQ(kb[1].substr(0, kb[1].find(',')), lang.title);
    EXPECT_EQ(kb[1].substr(kb[1].rfind(',') + 1), lang.kaz);
    // Each count is one header line plus rows: 2 blocks, 4 modules, 9 units, 20 vocab rows and 3
    // credits in the demo.
    EXPECT_EQ(mdbExportLines(out / "unit.mdb", "blok").size(), 1u + 2);
    EXPECT_EQ(mdbExportLines(out / "unit.mdb", "modul").size(), 1u + 4);
    auto units = mdbExportLines(out / "unit.mdb", "unit");
    ASSERT_EQ(units.size(), 1u + 9);
    EXPECT_EQ(units[1], std::string("01,01,01,") + lang.unitName);
    EXPECT_EQ(mdbExportLines(out / "unit.mdb", "vocab").size(), 1u + 20);
    auto credits = mdbExportLines(out / "unit.mdb", "avtor");
    ASSERT_EQ(credits.size(), 1u + 3);
    EXPECT_EQ(credits[0], "fio,rab,dol,predmet");

    // language.dbf: 108 rows or more, three columns, code page 1251 (language driver 0xC9)
    EXPECT_EQ(dbfRead(out / "language.dbf",
                      "len(t), t.field_names, t.encoding, t.records[1]['russian'], "
                      "t.records[1]['english'], t.records[107]['english']"),
              "108 ['kazakh', 'russian', 'english'] cp1251 Авторы Authors Select all\n");
    // Byte 29 of a dBASE header holds the language driver id.
    EXPECT_EQ(static_cast<unsigned char>(readFile(out / "language.dbf")[29]), 0xC9);

    // test1.dbf: one record per question with the RTF document and one right answer
    EXPECT_EQ(
        dbfRead(
            out / "test1.dbf",
            "len(t), t.field_names[:4], sum(1 for r in t if r['vopr'].startswith(b'{\\\\rtf')), "
            "sorted(set(sum(r['ot%dch' % k] for k in range(1, 6)) for r in t))"),
        "21 ['kodbl', 'kodmod', 'kodun', 'vopr'] 21 [1]\n");
    EXPECT_EQ(dbfRead(out / "user.dbf", "len(t), t.field_names, t.encoding"),
              "0 ['login', 'fio'] cp1251\n");
    EXPECT_EQ(readFile(out / "user.cpg"), "RK1048"); // Kazakh names can be registered
    EXPECT_EQ(dbfRead(out / "video.dbf", "len(t)"), "0\n");
    EXPECT_TRUE(fs::exists(out / "vocab.dbf"));
    // A fresh build creates user.dbf empty and writes no traektory.dbf. These learner tables are
    // what rebuilding must keep.
    EXPECT_FALSE(fs::exists(out / "traektory.dbf"));

    EXPECT_EQ(readFile(out / "titul.bmp").substr(0, 2), "BM");
    for (const char* page :
         {"Theory/U.00.00.00.htm", "Theory/U.02.02.02.htm", "Exercise/R.01.01.01t.htm",
          "Question/V.01.01.01s.htm", "An.htm", "Spravochnik/Spravochnik.htm", "russian/help.htm",
          "kazakh/help.htm", "english/Regrab.htm", "kazakh/Traektory.htm", "pictures/saturn.png"}) {
        EXPECT_TRUE(fs::is_regular_file(out / page)) << page;
    }
    // A successful build leaves no sibling demo.partial behind.
    EXPECT_FALSE(fs::exists(dir / "demo.partial"));
}

// English expects an empty kaz, since its record has no kaz value.
INSTANTIATE_TEST_SUITE_P(Languages, DemoCourseTest,
                         testing::Values(LanguageCase{course_builder::Language::Russian, "0",
                                                      "Солнечная система", "Солнце — звезда"},
                                         LanguageCase{course_builder::Language::Kazakh, "1",
                                                      "Күн жүйесі", "Күн — жұлдыз"},
                                         LanguageCase{course_builder::Language::English, "",
                                                      "The Solar System", "The Sun is a star"}),
                         [](const testing::TestParamInfo<LanguageCase>& info) {
                             return std::string(course_builder::languageName(info.param.language));
                         });

// Building in Kazakh fills the kazakh column of language.dbf, which is kept in code page 1251.
TEST(CourseWriter, KazakhColumnKeepsWhatCodePage1251Holds) {
    ScratchDir dir;
    course_builder::writeCourse(
        course_builder::loadCourseSource(kFixtures / "one_unit", course_builder::Language::Kazakh),
        dir / "course");
    // row 20 "Қарау" and row 5 "Тіркеу": Қ folded to К, і kept
    EXPECT_EQ(
        dbfRead(dir / "course/language.dbf",
                "t.records[20]['kazakh'], t.records[5]['kazakh'], t.records[0]['russian'] == ''"),
        "Карау Тіркеу True\n");
}

// The first rebuild, with a changed title, keeps user.dbf and the traektory files and removes the
// ~.temp.~ folder. The second, with Drop, leaves user.dbf empty and deletes both traektory files.
TEST(CourseWriter, RebuildingKeepsLearnersUnlessFresh) {
    ScratchDir dir;
    fs::path out = dir / "course";
    course_builder::Course course =
        course_builder::loadCourseSource(kFixtures / "one_unit", course_builder::Language::Russian);
    course_builder::writeCourse(course, out);
    {
        auto learners = dbase::Table::open(out / "user.dbf", dbase::Access::ReadWrite);
        learners.append();
        learners.setText("login", "ann");
        // Ә is absent from code page 1251. It reads back intact only because user.dbf is written
        // with RK1048.
        learners.setText("fio", "Әлия Анна");
        learners.post();
    }
    writeFile(out / "traektory.dbf", "trajectory bytes");
    writeFile(out / "traektory.cpg", "RK1048");
    // A scratch folder left inside the course; the rebuild must remove it.
    writeFile(out / "~.temp.~/vopr1.rtf", "scratch");

    course.record.title = "Changed";
    course_builder::writeCourse(course, out);
    EXPECT_EQ(dbfRead(out / "user.dbf", "[r['login'] for r in t]"), "['ann']\n");
    EXPECT_EQ(readFile(out / "traektory.dbf"), "trajectory bytes");
    // The tables' .cpg files come along: without them the Kazakh letters would read as others.
    EXPECT_EQ(readFile(out / "traektory.cpg"), "RK1048");
    EXPECT_EQ(dbase::Table::open(out / "user.dbf").text("fio"), "Әлия Анна");
    EXPECT_FALSE(fs::exists(out / "~.temp.~"));
    // The kb row shows the new title, so the course data was rewritten while the learners were
    // kept.
    EXPECT_EQ(mdbExportLines(out / "unit.mdb", "kb").at(1).substr(0, 8), "Changed,");

    course_builder::writeCourse(course, out, course_builder::EarlierLearners::Drop);
    EXPECT_EQ(dbfRead(out / "user.dbf", "len(t)"), "0\n");
    EXPECT_FALSE(fs::exists(out / "traektory.dbf"));
    EXPECT_FALSE(fs::exists(out / "traektory.cpg"));
}

// A folder already holding course files that the writer did not produce is refused with DataError.
// Its file stays untouched and no .partial sibling is left.
TEST(CourseWriter, RefusesAFolderItDidNotWrite) {
    ScratchDir dir;
    writeFile(dir / "old_course/unit.mdb", "an old course");
    course_builder::Course course =
        course_builder::loadCourseSource(kFixtures / "one_unit", course_builder::Language::Russian);
    EXPECT_THROW(course_builder::writeCourse(course, dir / "old_course"), DataError);
    EXPECT_EQ(readFile(dir / "old_course/unit.mdb"), "an old course");
    EXPECT_FALSE(fs::exists(dir / "old_course.partial"));

    // An empty folder is fine, and so is a trailing separator.
    fs::create_directories(dir / "empty");
    // The path is passed as a string ending in "/", so the empty folder is reached through a
    // trailing separator.
    course_builder::writeCourse(course, (dir / "empty").string() + "/");
    EXPECT_TRUE(fs::exists(dir / "empty/unit.mdb"));
}

TEST(CourseWriter, ContentPathLeavingTheFolderIsRefusedBeforeWriting) {
    ScratchDir dir;
    // The three paths leave the folder in three ways: a parent step, an absolute path, and a
    // nested step that climbs past the root.
    for (const char* bad : {"../escape.htm", "/tmp/escape.htm", "Theory/../../escape.htm"}) {
        course_builder::Course course;
        course.files.push_back({bad, "x"});
        EXPECT_THROW(course_builder::writeCourse(course, dir / "course"), DataError) << bad;
        // The refusal comes before anything is written: the course folder itself is never created.
        EXPECT_FALSE(fs::exists(dir / "course")) << bad;
        EXPECT_FALSE(fs::exists(dir / "escape.htm")) << bad;
    }
}

TEST(CourseWriter, FailureLeavesTheEarlierCourseInPlace) {
    ScratchDir dir;
    fs::path out = dir / "course";
    course_builder::Course course =
        course_builder::loadCourseSource(kFixtures / "one_unit", course_builder::Language::Russian);
    course_builder::writeCourse(course, out);
    std::string before = readFile(out / "unit.mdb");

    // The 300-character name makes the rebuild fail partway. unit.mdb must stay byte for byte as
    // before, and no .partial or .previous sibling may remain.
    course.units.front().name = std::string(300, 'x'); // longer than its column
    EXPECT_THROW(course_builder::writeCourse(course, out), DataError);
    EXPECT_EQ(readFile(out / "unit.mdb"), before);
    EXPECT_FALSE(fs::exists(dir / "course.partial"));
    EXPECT_FALSE(fs::exists(dir / "course.previous"));
}

} // namespace
