/*
 * Opens the course's question bank and checks that each field it reads exists with the expected
 * type. It verifies the whole table, then indexes record numbers by unit codes in one pass. Unit
 * lookups go through that index. Reading a question or its flags moves the shared table cursor
 * through go(), so every field read must follow it. The table is mutable because these cursor
 * moves happen inside const methods.
 */
#include "exam/question_bank.h"

#include "common/data_error.h"
#include "content/content_files.h"
#include "content/course_path.h"
#include "dbase/field_value.h"

namespace exam {

namespace {

// The order must match kKindNames below, since the enum value indexes that array.
enum class FieldKind { Character, Memo, Logical };

// The field named `name`, of the kind the bank needs. A field of another type (a damaged type
// byte) would read a memo pointer as a code, or a code as a memo pointer.
int requiredField(const dbase::Table& table, const std::string& name, FieldKind kind) {
    const int index = table.fieldIndex(name);
    if (index < 0) {
        throw DataError(table.path().string() + ": the question bank has no field " + name);
    }
    const char type = table.fields()[static_cast<std::size_t>(index)].type;
    // Memo fields are judged by the table's own memo test rather than by a single type letter.
    const bool fits = kind == FieldKind::Memo        ? table.isMemoField(index)
                      : kind == FieldKind::Character ? type == dbase::FieldType::Character
                                                     : type == dbase::FieldType::Logical;
    if (!fits) {
        static constexpr const char* kKindNames[] = {"character", "a memo (BLOB)", "logical"};
        throw DataError(table.path().string() + ": the question bank's field " + name +
                        " is of type '" + std::string(1, type) + "', not " +
                        kKindNames[static_cast<int>(kind)]);
    }
    return index;
}

} // namespace

QuestionBank::QuestionBank(const std::filesystem::path& courseDir)
    : table_(dbase::Table::open(content::resolveCoursePath(courseDir, content::questionBank))),
      kodbl_(requiredField(table_, "kodbl", FieldKind::Character)),
      kodmod_(requiredField(table_, "kodmod", FieldKind::Character)),
      kodun_(requiredField(table_, "kodun", FieldKind::Character)),
      vopr_(requiredField(table_, "vopr", FieldKind::Memo)) {
    // k = 0 requires ot1 and ot1ch, up to k = 4 requiring ot5 and ot5ch.
    for (int k = 0; k < kAnswerCount; ++k) {
        const std::string answer = "ot" + std::to_string(k + 1);
        answerFields_[k] = requiredField(table_, answer, FieldKind::Memo);
        flagFields_[k] = requiredField(table_, answer + "ch", FieldKind::Logical);
    }
    // A bank read short would pass its units' tests unasked: a damaged one is refused whole.
    table_.verify();
    // Record numbers are counted alongside the cursor from 1, so they match the position go()
    // reaches.
    long recNo = 1;
    // The loop never runs on an empty table, leaving the index empty.
    for (table_.first(); !table_.isEmpty() && !table_.eof(); table_.next(), ++recNo) {
        // Keys are the codes as read. unitQuestions trims its lookup codes on the right so they
        // compare equal.
        byUnit_[{table_.text(kodbl_), table_.text(kodmod_), table_.text(kodun_)}].push_back(recNo);
    }
}

long QuestionBank::count() const {
    return table_.recordCount();
}

const std::vector<long>& QuestionBank::unitQuestions(const content::UnitCodes& codes) const {
    // A static empty vector lets a unit without questions return a reference that outlives the
    // call.
    static const std::vector<long> none;
    const auto found = byUnit_.find({std::string(dbase::trimRight(codes.kodbl)),
                                     std::string(dbase::trimRight(codes.kodmod)),
                                     std::string(dbase::trimRight(codes.kodun))});
    return found == byUnit_.end() ? none : found->second;
}

std::vector<long> QuestionBank::allQuestions() const {
    // The numbers run 1..count() in order: a bank of 3 records gives {1, 2, 3}.
    std::vector<long> all(static_cast<std::size_t>(count()));
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i] = static_cast<long>(i) + 1;
    }
    return all;
}

void QuestionBank::go(long recNo) const {
    // Starting from the first record makes the position independent of where the last read left
    // the cursor; recNo 1 moves by 0.
    table_.first();
    table_.moveBy(recNo - 1);
}

BankQuestion QuestionBank::question(long recNo) const {
    go(recNo);
    BankQuestion question{{table_.text(kodbl_), table_.text(kodmod_), table_.text(kodun_)},
                          table_.bytes(vopr_),
                          {},
                          {}};
    for (int k = 0; k < kAnswerCount; ++k) {
        question.answers[k] = table_.bytes(answerFields_[k]);
        // A flag that holds no value reads as false.
        question.right[k] = table_.logical(flagFields_[k]).value_or(false);
    }
    return question;
}

AnswerFlags QuestionBank::rightFlags(long recNo) const {
    go(recNo);
    AnswerFlags flags{};
    for (int k = 0; k < kAnswerCount; ++k) {
        flags[k] = table_.logical(flagFields_[k]).value_or(false);
    }
    return flags;
}

} // namespace exam
