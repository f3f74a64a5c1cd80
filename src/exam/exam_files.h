#pragma once
// Where a test's files go: the scratch folder `~.temp.~` with the question files `vopr<N>.rtf`
// and the answer sheet table `~testirovanie~.dbf`. Both live in the private folder of the
// running copy (core/copy_folder.h, App::copyFolder), never in the course or records folder
// itself, which every copy on a classroom share uses at once. Only one test is under way in a
// copy at a time, so one set of names serves every test screen.
//
// No widgets. Writing a question file throws DataError naming the file; discarding ignores
// failures (the scratch routine reports what it could not remove).
#include "core/scratch.h"

#include <filesystem>
#include <string_view>

namespace exam {

struct TestFiles {
    std::filesystem::path folder;      // the copy's private folder
    std::filesystem::path scratch;     // folder + "/~.temp.~"
    std::filesystem::path answerSheet; // folder + "/~testirovanie~.dbf"

    // scratch + "/vopr<n>.rtf", n in decimal without leading zeros.
    std::filesystem::path questionFile(long n) const;
};

// The test files in the private folder `copyFolder`.
TestFiles testFiles(const std::filesystem::path& copyFolder);

// Writes `bytes` to question file `n`, replacing a file of that name. The file is made anew,
// reached without following a link from the private folder on, and only ever a regular file
// (dbase/posix_file.h): a link, FIFO or device under its name or on its way throws DataError
// naming the file, and nothing is written outside the private folder.
void writeQuestionFile(const TestFiles& files, long n, std::string_view bytes);

// Discard test files: removes the scratch folder (through the delete-tree routine, which
// reports what it cannot remove) and the answer sheet table with its memo file; outcomes are
// ignored.
void discardTestFiles(const TestFiles& files, const ScratchReport& report);

} // namespace exam
