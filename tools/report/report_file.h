#pragma once
// writeReportFile: the composed report into the file the teacher named, whole or not at all, and
// never over anything but an ordinary file outside the course and its records.
//  - The file's folder is resolved with its links followed and opened once; every later step
//    works through that open folder, so a link swapped in meanwhile changes nothing.
//  - Refused when that folder is one of `keptFolders` (the course folder, the records folder) or
//    lies inside one, however the path reaches it (`..`, links, another mount of the same
//    folder): a slip of the command line must not replace a course file or the learners' records.
//  - Refused when the file exists and is not an ordinary file: a link (even one to a missing file
//    or to a file elsewhere), a device such as /dev/null or /dev/full, a FIFO, a socket or a
//    folder. Nothing is written to it, even by a user who could.
//  - Written under a temporary name in the same folder (created exclusively, links not followed),
//    flushed to the disk and renamed over the file, so the file is either the earlier one or the
//    complete new report; an existing file's permissions are kept.
#include <filesystem>
#include <string_view>
#include <vector>

namespace report {

// Throws DataError naming the file (and the folder it lies in when that is the reason) when it
// is refused or cannot be written; the file is then as it was and no temporary file is left.
void writeReportFile(const std::filesystem::path& file, std::string_view text,
                     const std::vector<std::filesystem::path>& keptFolders);

} // namespace report
