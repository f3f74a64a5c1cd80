#pragma once
// Fixtures of the engine tests: a course folder with a question bank `test1.dbf` written by the
// table engine, and a trajectory table with one learner.
#include "exam/question_bank.h"

#include <filesystem>
#include <string>
#include <vector>

namespace bank_fixture {

struct Question {
    Question(std::string b, std::string m, std::string u, exam::AnswerFlags flags = {},
             std::string document = {})
        : kodbl(std::move(b)), kodmod(std::move(m)), kodun(std::move(u)), right(flags),
          vopr(std::move(document)) {}
    std::string kodbl, kodmod, kodun;
    exam::AnswerFlags right{};
    std::string vopr; // empty: "{\rtf1 <codes> #<n>}" where n counts from 1
};

// Writes `test1.dbf` (with its memo file) in `dir`; answer contents are "a<k>" per question.
void writeBank(const std::filesystem::path& dir, const std::vector<Question>& questions);

// Writes `traektory.dbf` in `dir`: `login` and one logical column per unit key, with one record
// for `login` whose flags are all `toStudy`.
void writeTrajectory(const std::filesystem::path& dir, const std::vector<std::string>& keys,
                     const std::string& login, bool toStudy);

// The learner's flag of `key` as the trajectory table reads it ("True", "False", "").
std::string flagOf(const std::filesystem::path& dir, const std::string& login,
                   const std::string& key);

} // namespace bank_fixture
