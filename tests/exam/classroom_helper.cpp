// exam_classroom_helper COURSE RECORDS LOGIN KIND ROUNDS ANSWERS: one running copy of the test
// engine, as a classroom runs many on one course folder. It makes its private folder in
// RECORDS and takes ROUNDS tests of KIND ("unit:BBMMUU", "module:BBMM:UU,UU" or "free") from the
// real question bank of COURSE, checking that every question file it shows holds the bank's
// question for that sheet record; it answers every question right or wrong (ANSWERS "right" or
// "wrong") and records the results in LOGIN's trajectory record. Exits 1 with the reason on
// stderr at the first question shown that is not its own or the first error.
#include "common/data_error.h"
#include "core/copy_folder.h"
#include "exam/exam_run.h"

#include "scratch_dir.h"

#include <cstdlib>
#include <iostream>
#include <sstream>

namespace {

struct Kind {
    exam::Layout layout = exam::Layout::Short;
    std::vector<content::UnitCodes> units; // the unit test's one unit, the module test's units
};

content::UnitCodes codesOf(const std::string& six) {
    return {six.substr(0, 2), six.substr(2, 2), six.substr(4, 2)};
}

Kind parseKind(const std::string& text) {
    if (text == "free")
        return {};
    if (text.starts_with("unit:"))
        return {exam::Layout::Short, {codesOf(text.substr(5))}};
    Kind kind{exam::Layout::Long, {}};
    const std::string module = text.substr(7, 4); // "module:BBMM:UU,UU"
    std::istringstream units(text.substr(12));
    for (std::string unit; std::getline(units, unit, ',');)
        kind.units.push_back(codesOf(module + unit));
    return kind;
}

// The question documents sheet record `n` (from 1) may show: the bank's documents of the
// record copied there (short layout) or of the unit drawn for it (long layout).
std::vector<std::string> allowedDocuments(const exam::QuestionBank& bank, const Kind& kind,
                                          const std::vector<long>& copied, long n) {
    std::vector<std::string> documents;
    if (kind.layout == exam::Layout::Short) {
        documents.push_back(bank.question(copied[static_cast<std::size_t>(n - 1)]).vopr);
        return documents;
    }
    for (long record : bank.unitQuestions(kind.units[static_cast<std::size_t>(n - 1)]))
        documents.push_back(bank.question(record).vopr);
    return documents;
}

void takeTest(const std::filesystem::path& course, const CopyFolder& copy, const std::string& login,
              const Kind& kind, bool right) {
    const auto report = [](const std::string& message) { throw DataError(message); };
    exam::TestRun run(content::CourseDir(course), copy.path(), kind.layout,
                      {.okFromStart = false, .oneQuestionRule = true});
    run.beginBuilding(report);
    std::vector<long> copied;
    if (kind.layout == exam::Layout::Short) {
        copied = kind.units.empty() ? run.bank().allQuestions()
                                    : run.bank().unitQuestions(kind.units.front());
        run.copyQuestions(copied);
    } else {
        exam::QuestionDraw draw;
        run.drawQuestions(kind.units, draw);
    }
    const exam::QuestionBank bank(course);
    run.finishBuilding();
    for (long n = 1; n <= run.count(); ++n) {
        const std::string shown = readFile(run.currentQuestionFile());
        const auto allowed = allowedDocuments(bank, kind, copied, n);
        if (std::find(allowed.begin(), allowed.end(), shown) == allowed.end())
            throw DataError(login + ": question " + std::to_string(n) + " shows \"" + shown +
                            "\", not its own");
        exam::AnswerFlags marks = run.rightAnswers();
        if (!right)
            marks[0] = !marks[0];
        for (int k = 0; k < exam::kAnswerCount; ++k)
            run.setMark(k, marks[static_cast<std::size_t>(k)]);
        if (n < run.count())
            run.stepForward();
    }
    const auto outcomes = run.score();
    if (exam::rightCount(outcomes) != (right ? static_cast<long>(outcomes.size()) : 0))
        throw DataError(login + ": the score is not what was answered");
    auto record = learner::LearnerRecord::require(copy.path().parent_path(), login);
    exam::recordResults(outcomes, record);
    run.end();
    exam::discardTestFiles(run.files(), report);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::cerr << "usage: exam_classroom_helper COURSE RECORDS LOGIN KIND ROUNDS ANSWERS\n";
        return 2;
    }
    try {
        const CopyFolder copy(argv[2]);
        const Kind kind = parseKind(argv[4]);
        for (int round = 0; round < std::atoi(argv[5]); ++round)
            takeTest(argv[1], copy, argv[3], kind, std::string(argv[6]) == "right");
    } catch (const std::exception& error) {
        std::cerr << argv[3] << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
