#pragma once
// Where a test's files go: the scratch folder `~.temp.~` with the question files `vopr<N>.rtf`
// and the answer sheet table `~testirovanie~.dbf`. Both live in the records folder the App
// names (App::recordsDir), never in the course folder, which may be read-only and is shared by
// every copy of the program. Only one test is under way at a time, so one set of names serves
// every test screen.
//
// No widgets. Writing a question file throws DataError naming the file; discarding ignores
// failures (the scratch routine reports what it could not remove).
#include "core/scratch.h"

#include <filesystem>
#include <string_view>

namespace exam {

struct TestFiles {
    std::filesystem::path scratch;     // recordsDir + "/~.temp.~"
    std::filesystem::path answerSheet; // recordsDir + "/~testirovanie~.dbf"

    // scratch + "/vopr<n>.rtf", n in decimal without leading zeros.
    std::filesystem::path questionFile(long n) const;
};

// The test files under the records folder `recordsDir`.
TestFiles testFiles(const std::filesystem::path& recordsDir);

// Writes `bytes` to question file `n`, replacing a file of that name. Throws DataError.
void writeQuestionFile(const TestFiles& files, long n, std::string_view bytes);

// Discard test files: removes the scratch folder (through the delete-tree routine, which
// reports what it cannot remove) and the answer sheet table with its memo file; outcomes are
// ignored.
void discardTestFiles(const TestFiles& files, const ScratchReport& report);

} // namespace exam
