#pragma once
// writeReportFile: the composed report into its file, whole or not at all: written under a
// temporary name beside the file and renamed into place (QSaveFile), so the file is either the
// earlier one or the complete new report, never a part of one.
#include <filesystem>
#include <string_view>

namespace report {

// Throws DataError naming the file when it cannot be written; the file is then as it was.
void writeReportFile(const std::filesystem::path& file, std::string_view text);

} // namespace report
