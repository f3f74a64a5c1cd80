#include "exam/exam_files.h"

#include "common/data_error.h"
#include "content/content_files.h"
#include "dbase/table.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace exam {

std::filesystem::path TestFiles::questionFile(long n) const {
    return scratch / ("vopr" + std::to_string(n) + ".rtf");
}

TestFiles testFiles(const std::filesystem::path& recordsDir) {
    // The fragment begins with "/": it names a file under a folder.
    return {scratchDirectory(recordsDir), recordsDir / content::answerSheetTable.substr(1)};
}

void writeQuestionFile(const TestFiles& files, long n, std::string_view bytes) {
    const auto path = files.questionFile(n);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        throw DataError(path.string() +
                        ": cannot write the question file: " + std::strerror(errno));
    }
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
