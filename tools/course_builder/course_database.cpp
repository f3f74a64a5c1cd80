/*
 * Builds one in-memory table per part of a course (kb, blok, modul, unit, vocab, avtor) and hands
 * all six to the Jet 4 writer in that order. Each helper declares its columns first and then adds
 * one row per item, in the course's own order. The values in a row follow the column order, so
 * reordering a column list without its row would put values under the wrong names.
 */
#include "course_database.h"

#include "jet4/jet4_writer.h"

namespace course_builder {

namespace {

using jet4::ColumnType;

// Every code column is declared two characters wide, the most digits splitCode allows in a part.
constexpr int kCodeLength = 2;

jet4::Column text(std::string name, int length = 255) {
    return {std::move(name), ColumnType::Text, length};
}

jet4::Column column(std::string name, ColumnType type) {
    return {std::move(name), type, 0};
}

jet4::Table courseRecordTable(const CourseRecord& record) {
    // The type of kaz depends on the record: Yes/No when it holds a value, Long Integer otherwise,
    // so that the column can hold NULL.
    jet4::Table table{"kb",
                      {text("zagolovok"), text("zagolovok2"), column("base", ColumnType::YesNo),
                       column("kaz", record.kaz ? ColumnType::YesNo : ColumnType::LongInteger)},
                      {}};
    // The row starts with a NULL kaz cell, which is replaced only when the record has a kaz value.
    table.rows.push_back({record.title, record.subtitle, record.base, std::monostate{}});
    if (record.kaz) {
        table.rows.back()[3] = *record.kaz;
    }
    return table;
}

jet4::Table blockTable(const Course& course) {
    jet4::Table table{"blok", {text("kodbl", kCodeLength), text("namebl")}, {}};
    for (const Block& block : course.blocks) {
        table.rows.push_back({block.kodbl, block.name});
    }
    return table;
}

jet4::Table moduleTable(const Course& course) {
    jet4::Table table{
        "modul", {text("kodbl", kCodeLength), text("kodmod", kCodeLength), text("namemod")}, {}};
    for (const Module& module : course.modules) {
        table.rows.push_back({module.kodbl, module.kodmod, module.name});
    }
    return table;
}

jet4::Table unitTable(const Course& course) {
    jet4::Table table{"unit",
                      {text("kodbl", kCodeLength), text("kodmod", kCodeLength),
                       text("kodun", kCodeLength), text("nameun")},
                      {}};
    for (const Unit& unit : course.units) {
        table.rows.push_back({unit.kodbl, unit.kodmod, unit.kodun, unit.name});
    }
    return table;
}

jet4::Table vocabTable(const Course& course) {
    jet4::Table table{
        "vocab",
        {text("word"), column("znach", ColumnType::Memo), column("ozvuch", ColumnType::OleObject)},
        {}};
    for (const Word& word : course.words) {
        // An empty sound is written as NULL, not as a zero-length object; otherwise its bytes
        // become the writer's byte-vector value.
        jet4::Value sound = std::monostate{};
        if (!word.wav.empty()) {
            sound = std::vector<std::uint8_t>(word.wav.begin(), word.wav.end());
        }
        table.rows.push_back({word.word, word.meaning, sound});
    }
    return table;
}

jet4::Table creditTable(const Course& course) {
    jet4::Table table{
        "avtor", {text("fio"), text("rab"), text("dol"), column("predmet", ColumnType::YesNo)}, {}};
    for (const Credit& credit : course.credits) {
        table.rows.push_back({credit.fio, credit.rab, credit.dol, credit.predmet});
    }
    return table;
}

} // namespace

void writeCourseDatabase(const Course& course, const std::filesystem::path& file) {
    jet4::writeDatabase(file,
                        {courseRecordTable(course.record), blockTable(course), moduleTable(course),
                         unitTable(course), vocabTable(course), creditTable(course)});
}

} // namespace course_builder
