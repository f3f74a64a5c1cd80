#pragma once
// AnswerSheet: the answer sheet table `~testirovanie~.dbf` of the test under way, a real dBASE
// table with a memo file, in one of two layouts (fields in this order):
//
//   field            type, width    short  long   meaning
//   nomer            C 4            -      yes    position of the drawn question in its unit
//   kodbl kodmod kodun  C 2 each    yes    yes    codes of the question's unit
//   vopr, ot1..ot5   B (memo, 10)   yes    yes    question document, answer contents, bytes
//   ot1ch..ot5ch     L 1            yes    yes    the learner's marks, false when appended
//   ot1pr..ot5pr     L 1            -      yes    the bank's right-answer flags
//
// The short layout serves the unit test and free testing, the long one the group, final and
// placement tests. Records are appended in build order and never reordered; record N is
// question N. The marks are bound to the current record: a mark set on it stays in the edit
// buffer until the record is stored (moving to another record, store(), or the next exclusive
// mark), as a data-bound check box leaves it.
//
// Errors: the table engine's DataError (a code longer than two characters, a full disk ...).
#include "exam/question_bank.h"

#include "dbase/table.h"

#include <filesystem>
#include <vector>

namespace exam {

enum class Layout { Short, Long };

// The fields of `layout`, in table order.
std::vector<dbase::FieldDef> answerSheetFields(Layout layout);

class AnswerSheet {
public:
    // Create answer sheet: deletes the table at `path` (and its memo file) when it exists,
    // ignoring the outcome, creates it with the layout's fields and opens it.
    static AnswerSheet create(const std::filesystem::path& path, Layout layout);

    // Copy question (short layout): appends the question with every mark false.
    void copyQuestion(const BankQuestion& question);
    // Appends a drawn question (long layout): `nomer` is its position among its unit's
    // questions; the right-answer flags go to `ot1pr`..`ot5pr`, every mark false.
    void addDrawnQuestion(const BankQuestion& question, long nomer);

    long count() const;
    // 1-based number of the current record; 0 when the sheet is empty.
    long current() const;
    // Moves to record n (clamped to 1..count), storing a changed record first.
    void go(long n);

    // The current record (the edit buffer while a mark is pending).
    AnswerFlags marks() const;
    void setMark(int k, bool value); // k = 0..4
    // Stores a pending change of the current record.
    void store();
    // The stored right-answer flags of the current record (long layout only).
    AnswerFlags storedFlags() const;
    content::UnitCodes codes() const;

private:
    explicit AnswerSheet(dbase::Table table);
    void appendQuestion(const BankQuestion& question);

    dbase::Table table_;
};

} // namespace exam
