// A course folder exported into a source and built again is the same course: every unit.mdb
// table equal by mdb-export, every dBASE table equal by dbfread, every other file byte for byte.
// For the demo in its three languages, for a course with the quirks of old courses, and for
// every course among the corpus's Access databases (the others must be refused as not courses).
#include "build_test_support.h"
#include "corpus.h"
#include "export_comparison.h"
#include "export_fixture.h"
#include "scratch_dir.h"

#include "course_source.h"
#include "course_writer.h"
#include "dbase/table.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace fs = std::filesystem;
using build_test::courseDifferences;
using build_test::run;

const std::string kBuilder = BUILDER_EXECUTABLE;

std::string builder(const std::string& arguments, int* status) {
    return run(kBuilder + " " + arguments + " 2>&1", status);
}

// Exports `course` into dir/source and builds that into dir/rebuilt with the language the
// export names; returns what the export printed.
std::string exportAndRebuild(const fs::path& course, const ScratchDir& dir) {
    int status = -1;
    const std::string exported =
        builder("--export " + course.string() + " " + (dir / "source").string(), &status);
    EXPECT_EQ(status, 0) << exported;
    const auto at = exported.find("OUT_DIR --language ");
    EXPECT_NE(at, std::string::npos) << exported;
    const std::string language = exported.substr(at + 19, exported.find('\n', at) - (at + 19));
    const std::string built = builder((dir / "source").string() + " " + (dir / "rebuilt").string() +
                                          " --language " + language,
                                      &status);
    EXPECT_EQ(status, 0) << built;
    return exported;
}

// Every file the rebuilt course has that `original` lacks must be named in the export's notes
// (a memo or code-page file by its table), and there may be no other difference.
void expectOnlyNotedAdditions(const fs::path& original, const fs::path& rebuilt,
                              const std::string& exported) {
    for (const std::string& difference : courseDifferences(original, rebuilt)) {
        fs::path file = difference.substr(0, difference.find(':'));
        if (file.extension() == ".dbt" || file.extension() == ".cpg") {
            file.replace_extension(".dbf");
        }
        EXPECT_TRUE(difference.ends_with(": only in the rebuilt course") &&
                    exported.find("note: " + file.string()) != std::string::npos)
            << difference << "\n"
            << exported;
    }
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

class DemoExport : public testing::TestWithParam<course_builder::Language> {};

TEST_P(DemoExport, ComesBackWholeWithNothingToNote) {
    ScratchDir dir;
    course_builder::writeCourse(course_builder::loadCourseSource(DEMO_SOURCE_DIR, GetParam()),
                                dir / "demo");
    const std::string exported = exportAndRebuild(dir / "demo", dir);
    EXPECT_NE(exported.find("--language " + std::string(course_builder::languageName(GetParam()))),
              std::string::npos)
        << exported;
    EXPECT_EQ(exported.find("note:"), std::string::npos) << exported;
    const auto differences = courseDifferences(dir / "demo", dir / "rebuilt");
    EXPECT_TRUE(differences.empty()) << joined(differences);
}

INSTANTIATE_TEST_SUITE_P(ExportRoundTrip, DemoExport,
                         testing::ValuesIn(course_builder::kAllLanguages), [](const auto& info) {
                             return std::string(course_builder::languageName(info.param));
                         });

// Rewrites the course's language.dbf as Language.dbf in code page 866, keeping its rows (a text
// code page 866 lacks becomes a Cyrillic text it holds).
void rewriteTextTableInCp866(const fs::path& course) {
    std::vector<std::vector<std::string>> rows;
    {
        auto table = dbase::Table::open(course / "language.dbf");
        for (table.first(); !table.eof(); table.next()) {
            rows.push_back({table.text(0), table.text(1), table.text(2)});
        }
    }
    dbase::Table::remove(course / "language.dbf");
    const dbase::TextCodec cp866(866);
    auto table = dbase::Table::create(course / "Language.dbf",
                                      {dbase::characterField("kazakh", 254),
                                       dbase::characterField("russian", 254),
                                       dbase::characterField("english", 254)},
                                      866);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        table.append();
        for (int column = 0; column < 3; ++column) {
            const std::string& text = rows[row][static_cast<std::size_t>(column)];
            table.setText(column, cp866.encode(text) ? text : "Строка " + std::to_string(row));
        }
        table.post();
    }
}

TEST(ExportRoundTrip, QuirkyCourseComesBackWithItsQuirks) {
    ScratchDir dir;
    course_builder::Course course = build_test::smallCourse();
    // Stored out of code order, questions of one unit apart.
    std::reverse(course.blocks.begin(), course.blocks.end());
    std::reverse(course.units.begin(), course.units.end());
    course.questions.push_back(course.questions.front());
    course.questions.front().rtf = "{\\rtf1 Вопрос 0}";
    std::reverse(course.credits.begin(), course.credits.end());
    // Names in the letter case of a Windows disk.
    course.files[1].path = "theory/u.01.01.02.HTM";
    course.files.push_back({"Pictures/Sun.PNG", std::string("\x89PNG\r\n\x1a\n", 8)});
    build_test::writeCourseFolder(course, dir / "quirky");
    rewriteTextTableInCp866(dir / "quirky");
    fs::rename(dir / "quirky/test1.dbf", dir / "quirky/TEST1.DBF");
    fs::rename(dir / "quirky/test1.dbt", dir / "quirky/TEST1.DBT");

    const std::string exported = exportAndRebuild(dir / "quirky", dir);
    EXPECT_NE(exported.find("note: language.dbf: written in code page CP1251 instead of CP866"),
              std::string::npos)
        << exported;
    const std::string courseFile = readFile(dir / "source/course.toml");
    EXPECT_NE(courseFile.find("[files]\n\"language.dbf\" = \"Language.dbf\"\n"
                              "\"test1.dbf\" = \"TEST1.DBF\"\n"),
              std::string::npos)
        << courseFile;
    EXPECT_TRUE(fs::exists(dir / "source/pages/theory/u.01.01.02.HTM"));
    const auto differences = courseDifferences(dir / "quirky", dir / "rebuilt");
    EXPECT_TRUE(differences.empty()) << joined(differences);
}

TEST(ExportRoundTrip, AFolderWithUnitMdbAloneComesBackWithEveryAddedFileNoted) {
    ScratchDir dir;
    build_test::writeCourseFolder(build_test::smallCourse(), dir / "whole");
    fs::create_directories(dir / "bare");
    fs::copy_file(dir / "whole/unit.mdb", dir / "bare/unit.mdb");
    const std::string exported = exportAndRebuild(dir / "bare", dir);
    EXPECT_NE(exported.find("note: language.dbf: missing"), std::string::npos) << exported;
    expectOnlyNotedAdditions(dir / "bare", dir / "rebuilt", exported);
}

// Each Access database of the corpus as the unit.mdb of a course folder: a course comes back
// whole; a database without the catalogue tables is refused as not a course.
TEST(ExportRoundTrip, CorpusDatabasesComeBackOrAreRefusedAsNotCourses) {
    SKIP_WITHOUT_CORPUS("mdb");
    int databases = 0;
    for (const auto& entry : fs::directory_iterator(corpusFolder("mdb"))) {
        if (entry.path().extension() != ".mdb") {
            continue;
        }
        ++databases;
        SCOPED_TRACE(entry.path().filename().string());
        ScratchDir dir;
        fs::create_directories(dir / "course");
        fs::copy_file(entry.path(), dir / "course/unit.mdb");
        fs::permissions(dir / "course/unit.mdb", fs::perms::owner_write, fs::perm_options::add);
        const std::string tables = "\n" + run("mdb-tables -1 " + entry.path().string());
        const bool isCourse = tables.find("\nkb\n") != std::string::npos &&
                              tables.find("\nblok\n") != std::string::npos &&
                              tables.find("\nmodul\n") != std::string::npos &&
                              tables.find("\nunit\n") != std::string::npos;
        if (isCourse) {
            expectOnlyNotedAdditions(dir / "course", dir / "rebuilt",
                                     exportAndRebuild(dir / "course", dir));
        } else {
            int status = -1;
            const std::string output = builder(
                "--export " + (dir / "course").string() + " " + (dir / "source").string(), &status);
            EXPECT_EQ(status, 2) << output;
            EXPECT_NE(output.find("not a course: it has no table"), std::string::npos) << output;
            EXPECT_FALSE(fs::exists(dir / "source"));
        }
    }
    EXPECT_GT(databases, 0);
}

} // namespace
