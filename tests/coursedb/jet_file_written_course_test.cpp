// A course database written by our course builder, read by JetFile, equals mdb-export cell by
// cell in every table: the demo course in each of its languages, the benchmarks' large course
// (1,000 units; built with the benchmarks), and a course that has what the
// reader must follow: many rows over many data pages, meanings stored inline, on one long-value
// page and over chains of them, in compressed and plain UTF-16, and sounds of each of those sizes.
#include "course.h"
#include "course_database.h"
#include "course_source.h"
#include "coursedb/jet_file.h"
#ifdef COURSEBOOK_LARGE_COURSE
#include "large_course.h"
#endif
#include "mdb_export_csv.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

namespace {

course_builder::Course writtenCourse() {
    course_builder::Course course;
    course.record = {"Қазақ тілі", "Second line", true, true};
    for (int b = 1; b <= 3; ++b) {
        const std::string kodbl = "0" + std::to_string(b);
        course.blocks.push_back({kodbl, "Блок " + kodbl});
        for (int m = 1; m <= 3; ++m) {
            const std::string kodmod = "0" + std::to_string(m);
            course.modules.push_back({kodbl, kodmod, "Module \"" + kodmod + "\", part"});
            for (int u = 10; u < 40; ++u)
                course.units.push_back({kodbl, kodmod, std::to_string(u),
                                        "Сабақ " + kodbl + kodmod + "." + std::to_string(u)});
        }
    }
    const std::size_t meaningLengths[] = {0, 10, 2000, 9000, 30000};
    const std::size_t soundLengths[] = {0, 40, 3000, 20000, 70000};
    for (int i = 0; i < 300; ++i) {
        std::string meaning;
        while (meaning.size() < meaningLengths[i % 5])
            meaning += i % 2 ? "мағына, line\r\n" : "meaning " + std::to_string(i) + "; ";
        std::string wav(soundLengths[i / 5 % 5], '\0');
        for (std::size_t k = 0; k < wav.size(); ++k)
            wav[k] = static_cast<char>(k * 7 + i);
        course.words.push_back({"сөз " + std::to_string(i), meaning, wav});
    }
    course.credits = {{"Name One", "Work", "Post", false}, {"Аты", "Жұмыс", "Қызмет", true}};
    return course;
}

// Every table of `file`, read by JetFile, against mdb-export (its CSV files go to `dir`).
void expectEveryTableEqualsMdbExport(const std::filesystem::path& file,
                                     const std::filesystem::path& dir) {
    const coursedb::JetFile database(file);
    const std::vector<std::string> expectedTables = {"kb",   "blok",  "modul",
                                                     "unit", "vocab", "avtor"};
    ASSERT_EQ(database.tableNames(), expectedTables);
    for (const auto& name : database.tableNames()) {
        SCOPED_TRACE(name);
        const coursedb::Table table = database.readTable(name);
        const auto csv = runMdbExport(file, name, dir / (name + ".csv"));
        ASSERT_EQ(csv.size(), table.rows.size() + 1);
        for (std::size_t c = 0; c < table.columns.size(); ++c)
            EXPECT_EQ(csv[0][c].text, table.columns[c].name);
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            ASSERT_EQ(csv[r + 1].size(), table.columns.size()) << "row " << r;
            for (std::size_t c = 0; c < table.columns.size(); ++c) {
                const coursedb::Cell& cell = table.rows[r][c];
                const bool binary = table.columns[c].type == coursedb::ColumnType::Ole;
                EXPECT_EQ(!cell    ? ""
                          : binary ? upperHex(*cell)
                                   : *cell,
                          csv[r + 1][c].text)
                    << "row " << r << ", column " << table.columns[c].name;
            }
        }
    }
}

TEST(JetFileWrittenCourse, EveryTableEqualsMdbExportCellByCell) {
    ScratchDir dir;
    const auto file = dir / "unit.mdb";
    course_builder::writeCourseDatabase(writtenCourse(), file);
    expectEveryTableEqualsMdbExport(file, dir.path());
    EXPECT_EQ(coursedb::JetFile(file).readTable("vocab").rows.size(), 300u);
}

TEST(JetFileWrittenCourse, DemoCourseEqualsMdbExportInEveryLanguage) {
    for (const auto language : course_builder::kAllLanguages) {
        SCOPED_TRACE(course_builder::languageName(language));
        ScratchDir dir;
        const auto file = dir / "unit.mdb";
        course_builder::writeCourseDatabase(
            course_builder::loadCourseSource(DEMO_SOURCE_DIR, language), file);
        expectEveryTableEqualsMdbExport(file, dir.path());
    }
}

TEST(JetFileWrittenCourse, LargeCourseEqualsMdbExport) {
#ifdef COURSEBOOK_LARGE_COURSE
    large_course::Size size;
    size.questionsPerUnit = 0;
    size.learners = 0;
    ScratchDir dir;
    const auto file = dir / "unit.mdb";
    course_builder::writeCourseDatabase(large_course::makeCourse(size), file);
    expectEveryTableEqualsMdbExport(file, dir.path());
    EXPECT_EQ(coursedb::JetFile(file).readTable("unit").rows.size(), 1000u);
#else
    GTEST_SKIP() << "the large course is part of the benchmarks: configure with "
                 << "-DCOURSEBOOK_BENCH=ON to run this test";
#endif
}

} // namespace
