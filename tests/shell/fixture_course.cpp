#include "fixture_course.h"

#include "dbase/table.h"
#include "jet4_writer.h"

#include <QImage>

#include <fstream>

namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path& file, const std::string& content) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

jet4::Table courseRecordTable(const FixtureCourse& course) {
    jet4::Table kb{
        "kb", {{"zagolovok"}, {"zagolovok2"}, {"base", jet4::ColumnType::YesNo}, {"kaz"}}, {}};
    const std::string kaz = !course.kaz ? "" : (*course.kaz ? "True" : "False");
    kb.rows.push_back(
        {std::string("Fixture course"), std::string("Second title line"), course.base, kaz});
    return kb;
}

jet4::Table creditTable(const FixtureCourse& course) {
    jet4::Table avtor{
        "avtor", {{"fio"}, {"rab"}, {"dol"}, {"predmet", jet4::ColumnType::YesNo}}, {}};
    for (bool predmet : {false, true}) {
        const int count = predmet ? course.creditsTrue : course.creditsFalse;
        for (int i = 1; i <= count; ++i) {
            avtor.rows.push_back({fixtureCredit("fio", predmet, i),
                                  fixtureCredit("rab", predmet, i),
                                  fixtureCredit("dol", predmet, i), predmet});
        }
    }
    return avtor;
}

void writeTextTable(const fs::path& folder, const FixtureCourse& course) {
    if (course.textRows == 0) {
        return;
    }
    std::vector<dbase::FieldDef> fields = {dbase::characterField("kazakh", 120),
                                           dbase::characterField("english", 120)};
    if (course.russianColumn) {
        fields.push_back(dbase::characterField("russian", 120));
    }
    dbase::Table table = dbase::Table::create(folder / "language.dbf", fields);
    for (int row = 0; row < course.textRows; ++row) {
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
    const std::string prefix = field == "fio" ? "Name" : field == "rab" ? "Work" : "Post";
    return prefix + " " + (predmet ? "T" : "F") + std::to_string(index);
}

void writeFixtureCourse(const fs::path& folder, const FixtureCourse& course) {
    fs::create_directories(folder);
    jet4::Table blok{
        "blok", {{"kodbl"}, {"namebl"}}, {{std::string("01"), std::string("Block one")}}};
    jet4::Table modul{"modul",
                      {{"kodbl"}, {"kodmod"}, {"namemod"}},
                      {{std::string("01"), std::string("01"), std::string("Module one")}}};
    jet4::Table unit{
        "unit",
        {{"kodbl"}, {"kodmod"}, {"kodun"}, {"nameun"}},
        {{std::string("01"), std::string("01"), std::string("01"), std::string("Unit one")}}};
    jet4::Table vocab{
        "vocab",
        {{"word"}, {"znach", jet4::ColumnType::Memo}, {"ozvuch", jet4::ColumnType::OleObject}},
        {}};
    jet4::writeDatabase(folder / "unit.mdb",
                        {courseRecordTable(course), blok, modul, unit, creditTable(course), vocab});
    writeTextTable(folder, course);

    QImage background(64, 48, QImage::Format_RGB32);
    background.fill(QColor(200, 220, 255));
    background.save(QString::fromStdString((folder / "titul.bmp").string()), "BMP");

    const std::string page = "<html><head><meta charset=\"utf-8\"></head><body><h1>";
    writeFile(folder / "An.htm", page + "Abstract page</h1></body></html>");
    writeFile(folder / "kazakh" / "help.htm", page + "Kazakh help</h1></body></html>");
    writeFile(folder / "russian" / "help.htm", page + "Russian help</h1></body></html>");
    writeFile(folder / "Spravochnik" / "Spravochnik.htm", page + "Reference</h1></body></html>");
    writeFile(folder / "Theory" / "U.01.01.01.htm", page + "Theory 01.01.01</h1></body></html>");
    writeFile(folder / "Theory" / "U.00.00.00.htm", page + "Opening page</h1></body></html>");
}
