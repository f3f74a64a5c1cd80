#include "exam/exam_files.h"

#include "common/data_error.h"
#include "content/content_files.h"
#include "dbase/posix_file.h"
#include "dbase/table.h"

namespace exam {

std::filesystem::path TestFiles::questionFile(long n) const {
    return scratch / ("vopr" + std::to_string(n) + ".rtf");
}

TestFiles testFiles(const std::filesystem::path& copyFolder) {
    // The fragment begins with "/": it names a file under a folder.
    return {copyFolder, scratchDirectory(copyFolder),
            copyFolder / content::answerSheetTable.substr(1)};
}

void writeQuestionFile(const TestFiles& files, long n, std::string_view bytes) {
    const auto relative = files.questionFile(n).lexically_relative(files.folder);
    dbase::PosixFile::removeBeneath(files.folder, relative);
    dbase::PosixFile(files.folder, relative, dbase::PosixFile::Mode::CreateNew).writeAt(0, bytes);
}

void discardTestFiles(const TestFiles& files, const ScratchReport& report) {
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(files.scratch, error))) {
        deleteTree(files.scratch, report);
    }
    try {
        dbase::Table::remove(files.answerSheet);
    } catch (const DataError&) {
        // The outcome of the deletion is ignored: the next test creates the table afresh.
    }
}

} // namespace exam
