// Rows of an old course that a course source cannot carry are noted, not dropped silently, and
// the exported source still builds.
#include "export_fixture.h"
#include "scratch_dir.h"

#include "course_export.h"
#include "course_export_writer.h"
#include "course_source.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Each pushed row breaks one rule: block 01 repeated, module 07.01 under a missing block, unit
// code "1a", a question of unit 09.09.09 not in the catalogue, a question that is not RTF, and a
// word whose sound is not WAV.
TEST(ExportNotes, RowsTheBuilderRefusesAreNotedAndTheSourceStillBuilds) {
    ScratchDir dir;
    course_builder::Course course = build_test::smallCourse();
    course.blocks.push_back({"01", "Первый блок ещё раз"});
    course.modules.push_back({"07", "01", "Модуль без блока"});
    course.units.push_back({"1a", "01", "01", "Урок с плохим кодом"});
    course.questions.push_back({"09", "09", "09", "{\\rtf1 Без урока}", {true}});
    course.questions.push_back({"01", "01", "01", "not rtf", {true}});
    course.words.push_back({"Шум", "Не звук", "not a wav file"});
    build_test::writeCourseFolder(course, dir / "course");
    // A hidden name, a code-page file of a table the builder writes anew, and a non-table file
    // that must be copied as a page.
    writeFile(dir / "course/.hidden.htm", "hidden");
    writeFile(dir / "course/language.cpg", "866");
    writeFile(dir / "course/video.avi", "a film, not a table");

    const auto exported = course_builder::exportCourse(dir / "course", dir / "source");
    // The notes are read from the file the export writes into the source folder.
    const std::string notes = readFile(dir / "source" / course_builder::kExportNotesFile);
    for (const char* expected :
         {"block 01 is defined again", "module 07.01: its parent is not defined",
          "unit \"1a.01.01\": the code is not 1 or 2 digits",
          "its unit 09.09.09 is not in the "
          "catalogue",
          "vopr is not an RTF document", "its sound is not a WAV file",
          ".hidden.htm: a hidden name", "language.cpg: belongs to a table the builder writes anew",
          "--language russian"}) {
        EXPECT_NE(notes.find(expected), std::string::npos) << expected << "\n" << notes;
    }

    // Loaded with the language the export reported.
    const course_builder::Course source =
        course_builder::loadCourseSource(dir / "source", exported.language);
    const course_builder::Course original = build_test::smallCourse();
    // Counts equal the unmodified course because every refused row is left out.
    EXPECT_EQ(source.blocks.size(), original.blocks.size());
    EXPECT_EQ(source.modules.size(), original.modules.size());
    EXPECT_EQ(source.units.size(), original.units.size());
    EXPECT_EQ(source.questions.size(), original.questions.size());
    // The bad-sound word is kept, only its sound dropped, hence one word more and an empty `wav`
    // on the last word.
    ASSERT_EQ(source.words.size(), original.words.size() + 1);
    EXPECT_EQ(source.words.back().wav, "");
    // Tab and newline survive export and reload.
    EXPECT_EQ(source.units.back().name, "Урок 3\tс табуляцией");
    EXPECT_EQ(source.words.front().meaning, "Путь тела\nвокруг другого");
    EXPECT_EQ(readFile(dir / "source/pages/video.avi"), "a film, not a table");
}

TEST(ExportNotes, ADamagedQuestionBankIsNotedWithTheRecordsThatCouldBeRead) {
    ScratchDir dir;
    build_test::writeCourseFolder(build_test::smallCourse(), dir / "course");
    const std::string bank = readFile(dir / "course/test1.dbf");
    // Losing the last 10 bytes damages the final question record; the export notes that and keeps
    // the rest, so exactly one question fewer.
    writeFile(dir / "course/test1.dbf", bank.substr(0, bank.size() - 10)); // last record cut

    const auto exported = course_builder::exportCourse(dir / "course", dir / "source");
    const std::string notes = readFile(dir / "source" / course_builder::kExportNotesFile);
    EXPECT_NE(notes.find("test1.dbf: damaged; only the records that could be read are exported"),
              std::string::npos)
        << notes;
    EXPECT_EQ(exported.course.questions.size(), build_test::smallCourse().questions.size() - 1);
}

} // namespace
