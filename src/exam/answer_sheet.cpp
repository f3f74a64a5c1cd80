/*
 * Builds and drives the answer sheet table through dbase::Table. answerSheetFields lists the
 * columns of each layout, and create replaces any old table with an empty one. The append methods
 * fill a new record from a bank question, then post it. Navigation, marks and flags all work on
 * the table's current record. setMark opens an edit when the record is only browsed, and the
 * change stays pending until store, go or another post writes it.
 */
#include "exam/answer_sheet.h"

#include "common/data_error.h"

namespace exam {

namespace {

// The mark of answer k (0-based) lives in field "ot<k+1>ch"; for example, k 0 gives "ot1ch".
std::string markField(int k) {
    return "ot" + std::to_string(k + 1) + "ch";
}
// The right-answer flag of answer k, "ot<k+1>pr"; these fields exist only in the long layout, so
// storedFlags reads them only there.
std::string flagField(int k) {
    return "ot" + std::to_string(k + 1) + "pr";
}

} // namespace

std::vector<dbase::FieldDef> answerSheetFields(Layout layout) {
    std::vector<dbase::FieldDef> fields;
    // The long layout puts nomer first and the flags last, matching the field order the header
    // documents.
    if (layout == Layout::Long) {
        fields.push_back(dbase::characterField("nomer", 4));
    }
    for (const char* code : {"kodbl", "kodmod", "kodun"}) {
        fields.push_back(dbase::characterField(code, 2));
    }
    fields.push_back(dbase::blobField("vopr"));
    for (int k = 0; k < kAnswerCount; ++k) {
        fields.push_back(dbase::blobField("ot" + std::to_string(k + 1)));
    }
    for (int k = 0; k < kAnswerCount; ++k) {
        fields.push_back(dbase::logicalField(markField(k)));
    }
    if (layout == Layout::Long) {
        for (int k = 0; k < kAnswerCount; ++k) {
            fields.push_back(dbase::logicalField(flagField(k)));
        }
    }
    return fields;
}

AnswerSheet AnswerSheet::create(const std::filesystem::path& path, Layout layout) {
    try {
        // A failed removal is not fatal here: if the old file stays, Table::create fails and
        // reports the cause.
        dbase::Table::remove(path);
    } catch (const DataError&) {
        // Ignored: creating the table then fails and says why.
    }
    return AnswerSheet(dbase::Table::create(path, answerSheetFields(layout)));
}

AnswerSheet::AnswerSheet(dbase::Table table) : table_(std::move(table)) {}

// Leaves the new record unposted so the callers can set their own fields before posting it; every
// mark starts false.
void AnswerSheet::appendQuestion(const BankQuestion& question) {
    table_.append();
    table_.setText("kodbl", question.codes.kodbl);
    table_.setText("kodmod", question.codes.kodmod);
    table_.setText("kodun", question.codes.kodun);
    table_.setBytes("vopr", question.vopr);
    for (int k = 0; k < kAnswerCount; ++k) {
        table_.setBytes("ot" + std::to_string(k + 1), question.answers[k]);
        table_.setLogical(markField(k), false);
    }
}

void AnswerSheet::copyQuestion(const BankQuestion& question) {
    appendQuestion(question);
    table_.post();
}

void AnswerSheet::addDrawnQuestion(const BankQuestion& question, long nomer) {
    appendQuestion(question);
    table_.setText("nomer", std::to_string(nomer));
    for (int k = 0; k < kAnswerCount; ++k) {
        table_.setLogical(flagField(k), question.right[k]);
    }
    table_.post();
}

long AnswerSheet::count() const {
    return table_.recordCount();
}

long AnswerSheet::current() const {
    return table_.recNo();
}

// On an empty sheet nothing moves and current() stays 0.
void AnswerSheet::go(long n) {
    if (table_.isEmpty()) {
        return;
    }
    // Counting from the first record makes n absolute: go(3) goes to record 1, then forward 2 to
    // record 3.
    table_.first(); // stores a pending change first
    table_.moveBy(n - 1);
}

AnswerFlags AnswerSheet::marks() const {
    AnswerFlags marks{};
    for (int k = 0; k < kAnswerCount; ++k) {
        // A logical field with no value reads as unmarked.
        marks[k] = table_.logical(markField(k)).value_or(false);
    }
    return marks;
}

void AnswerSheet::setMark(int k, bool value) {
    // Only a browsed record needs edit(); a record already being edited or appended keeps its
    // buffer.
    if (table_.state() == dbase::EditState::Browse) {
        table_.edit();
    }
    table_.setLogical(markField(k), value);
}

void AnswerSheet::store() {
    table_.post();
}

AnswerFlags AnswerSheet::storedFlags() const {
    AnswerFlags flags{};
    for (int k = 0; k < kAnswerCount; ++k) {
        flags[k] = table_.logical(flagField(k)).value_or(false);
    }
    return flags;
}

content::UnitCodes AnswerSheet::codes() const {
    return {table_.text("kodbl"), table_.text("kodmod"), table_.text("kodun")};
}

} // namespace exam
