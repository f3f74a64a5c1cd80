/*
 * Defines the field layouts of the course's dBASE tables and creates each table in a given folder.
 * The text table is filled from course.texts and the question bank from course.questions; the
 * learner register and video catalogue are always created empty, and the dictionary marker only
 * when the course has words. Each filling writer follows the same order for every record: append,
 * set its fields, then post.
 */
#include "course_tables.h"

#include "kazakh_letters.h"

#include "dbase/table.h"

#include <string>

namespace course_builder {

namespace {

constexpr dbase::CodePage kCodePage = kCourseTableCodePage;
constexpr int kTextWidth = 254;
constexpr int kCodeWidth = 2;

// The three code columns that start both the question bank and the video catalogue, always in the
// order kodbl, kodmod, kodun.
std::vector<dbase::FieldDef> codeFields() {
    return {dbase::characterField("kodbl", kCodeWidth), dbase::characterField("kodmod", kCodeWidth),
            dbase::characterField("kodun", kCodeWidth)};
}

} // namespace

std::vector<dbase::FieldDef> textTableFields() {
    return {dbase::characterField("kazakh", kTextWidth),
            dbase::characterField("russian", kTextWidth),
            dbase::characterField("english", kTextWidth)};
}

std::vector<dbase::FieldDef> learnerRegisterFields() {
    return {dbase::characterField("login", 50), dbase::characterField("fio", 100)};
}

// The layout has 14 fields in all: the 3 codes, vopr, the five blobs ot1..ot5, then the five
// logicals ot1ch..ot5ch.
std::vector<dbase::FieldDef> questionBankFields() {
    std::vector<dbase::FieldDef> fields = codeFields();
    fields.push_back(dbase::blobField("vopr"));
    for (int k = 1; k <= 5; ++k) {
        fields.push_back(dbase::blobField("ot" + std::to_string(k)));
    }
    for (int k = 1; k <= 5; ++k) {
        fields.push_back(dbase::logicalField("ot" + std::to_string(k) + "ch"));
    }
    return fields;
}

std::vector<dbase::FieldDef> videoCatalogueFields() {
    std::vector<dbase::FieldDef> fields = codeFields();
    fields.push_back(dbase::characterField("file", 100));
    return fields;
}

std::vector<dbase::FieldDef> dictionaryMarkerFields() {
    return {dbase::characterField("word", 100)};
}

void writeTextTable(const Course& course, const std::filesystem::path& folder) {
    auto table = dbase::Table::create(folder / course.fileName("language.dbf"), textTableFields(),
                                      kCodePage);
    // Writes one record per interface text, in the order of course.texts, so row numbers follow
    // that order.
    for (const InterfaceText& text : course.texts) {
        table.append();
        table.setText("kazakh", foldKazakhLetters(text.kazakh));
        table.setText("russian", text.russian);
        table.setText("english", text.english);
        table.post();
    }
}

void writeLearnerRegister(const std::filesystem::path& folder) {
    // In RK1048 with its .cpg, so that Kazakh names can be registered.
    dbase::Table::create(folder / "user.dbf", learnerRegisterFields(), dbase::kRecordsCodePage);
}

void writeQuestionBank(const Course& course, const std::filesystem::path& folder) {
    auto table = dbase::Table::create(folder / course.fileName("test1.dbf"), questionBankFields(),
                                      kCodePage);
    for (const Question& question : course.questions) {
        table.append();
        table.setText("kodbl", question.kodbl);
        table.setText("kodmod", question.kodmod);
        table.setText("kodun", question.kodun);
        table.setBytes("vopr", question.rtf);
        // Index k-1 maps question.right[0..4] onto ot1ch..ot5ch, so right[0] becomes ot1ch. No
        // blob among ot1..ot5 is set, so those stay empty.
        for (int k = 1; k <= 5; ++k) {
            table.setLogical("ot" + std::to_string(k) + "ch",
                             question.right[static_cast<std::size_t>(k - 1)]);
        }
        table.post();
    }
}

void writeVideoCatalogue(const Course& course, const std::filesystem::path& folder) {
    dbase::Table::create(folder / course.fileName("video.dbf"), videoCatalogueFields(), kCodePage);
}

void writeDictionaryMarker(const Course& course, const std::filesystem::path& folder) {
    // With no words, no vocab.dbf is created at all, rather than an empty one.
    if (!course.words.empty()) {
        dbase::Table::create(folder / course.fileName("vocab.dbf"), dictionaryMarkerFields(),
                             kCodePage);
    }
}

} // namespace course_builder
