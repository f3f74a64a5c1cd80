/*
 * Builds a small course in memory from FixtureCourse options and writes it to a folder with the
 * course builder. It then either deletes language.dbf or rewrites it without the "russian" column.
 * fixtureText and fixtureCredit make the same strings the writer stores, so tests can predict
 * every text and credit line.
 */
#include "fixture_course.h"

#include "course.h"
#include "course_writer.h"
#include "dbase/table.h"

namespace fs = std::filesystem;

namespace {

std::string page(const std::string& heading) {
    return "<html><head><meta charset=\"utf-8\"></head><body><h1>" + heading +
           "</h1></body></html>";
}

// The course has one block, module and unit, all coded "01", plus pages at fixed relative paths.
course_builder::Course fixture(const FixtureCourse& options) {
    course_builder::Course course;
    course.record = {"Fixture course", "Second title line", options.base, options.kaz};
    course.blocks = {{"01", "Block one"}};
    course.modules = {{"01", "01", "Module one"}};
    course.units = {{"01", "01", "01", "Unit one"}};
    // The false group is written first. For example, creditsFalse 2 and creditsTrue 3 give F1, F2,
    // T1, T2, T3.
    for (bool predmet : {false, true}) {
        const int count = predmet ? options.creditsTrue : options.creditsFalse;
        for (int i = 1; i <= count; ++i) {
            course.credits.push_back({fixtureCredit("fio", predmet, i),
                                      fixtureCredit("rab", predmet, i),
                                      fixtureCredit("dol", predmet, i), predmet});
        }
    }
    // Row r holds "kazakh r", "russian r" and "english r".
    for (int row = 0; row < options.textRows; ++row) {
        course.texts.push_back(
            {fixtureText("kazakh", row), fixtureText("russian", row), fixtureText("english", row)});
    }
    course.files = {{"An.htm", page("Abstract page")},
                    {"kazakh/help.htm", page("Kazakh help")},
                    {"russian/help.htm", page("Russian help")},
                    {"Spravochnik/Spravochnik.htm", page("Reference")},
                    {"Theory/U.01.01.01.htm", page("Theory 01.01.01")},
                    {"Theory/U.00.00.00.htm", page("Opening page")}};
    return course;
}

// The text table as some courses ship it: without the column "russian".
void dropRussianColumn(const fs::path& folder, int textRows) {
    // The builder's file is removed and recreated with two 120-wide fields. Each row gets the same
    // texts as before, minus the russian one.
    const fs::path file = folder / "language.dbf";
    dbase::Table::remove(file);
    const std::vector<dbase::FieldDef> fields = {dbase::characterField("kazakh", 120),
                                                 dbase::characterField("english", 120)};
    dbase::Table table = dbase::Table::create(file, fields);
    for (int row = 0; row < textRows; ++row) {
        table.append();
        for (const dbase::FieldDef& field : fields) {
            table.setText(field.name, fixtureText(field.name, row));
        }
        table.post();
    }
}

} // namespace

std::string fixtureText(const std::string& column, int row) {
    return column + " " + std::to_string(row);
}

std::string fixtureCredit(const std::string& field, bool predmet, int index) {
    // Any field other than "fio" or "rab" gets the prefix "Post".
    const std::string prefix = field == "fio" ? "Name" : field == "rab" ? "Work" : "Post";
    return prefix + " " + (predmet ? "T" : "F") + std::to_string(index);
}

void writeFixtureCourse(const fs::path& folder, const FixtureCourse& options) {
    course_builder::writeCourse(fixture(options), folder, course_builder::EarlierLearners::Drop);
    // textRows 0 takes precedence: no language.dbf is left, whatever russianColumn says.
    if (options.textRows == 0) {
        dbase::Table::remove(folder / "language.dbf");
    } else if (!options.russianColumn) {
        dropRussianColumn(folder, options.textRows);
    }
}
