#pragma once
// QuestionBank: the course's question bank `test1.dbf`, read only, one record per question:
// the codes `kodbl`, `kodmod`, `kodun`, the question document `vopr` (the bytes of an RTF file),
// five answer contents `ot1`..`ot5` (copied, never read) and five right-answer flags
// `ot1ch`..`ot5ch` (an empty flag reads as false). Other fields are ignored.
//
// Questions are named by their record number (1-based, stored order). The questions of a unit
// are found through an index of the codes built when the bank is opened, so a test over many
// units reads the codes once instead of scanning the bank per unit.
//
// Errors: opening throws DataError naming the file when it is missing or unreadable, lacks a
// field above or holds it in another type (codes character, documents and answers memo fields,
// flags logical), or fails Table::verify(): a header that disagrees with the file, or a memo
// pointer outside the memo file. A bank that opens is read whole, so an empty selection means
// the bank truly holds no question for those codes.
#include "content/codes.h"
#include "dbase/table.h"

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace exam {

inline constexpr int kAnswerCount = 5;
using AnswerFlags = std::array<bool, kAnswerCount>;

struct BankQuestion {
    content::UnitCodes codes;
    std::string vopr;                              // bytes unchanged
    std::array<std::string, kAnswerCount> answers; // `ot1`..`ot5`, bytes unchanged
    AnswerFlags right{};                           // `ot1ch`..`ot5ch`
};

class QuestionBank {
public:
    // Opens `test1.dbf` in the course folder `courseDir` (whatever its letter case on disk).
    explicit QuestionBank(const std::filesystem::path& courseDir);

    long count() const;
    // Select unit questions: the record numbers of the unit's questions, in stored order.
    // Codes compare as text, trailing blanks aside (a character field keeps none).
    const std::vector<long>& unitQuestions(const content::UnitCodes& codes) const;
    // Every record number, in stored order.
    std::vector<long> allQuestions() const;

    BankQuestion question(long recNo) const;
    AnswerFlags rightFlags(long recNo) const;

private:
    void go(long recNo) const;

    mutable dbase::Table table_;
    int kodbl_, kodmod_, kodun_, vopr_;
    std::array<int, kAnswerCount> answerFields_{};
    std::array<int, kAnswerCount> flagFields_{};
    std::map<std::array<std::string, 3>, std::vector<long>> byUnit_;
};

} // namespace exam
