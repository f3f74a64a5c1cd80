#include "dbase/code_page_file.h"

#include "common/data_error.h"
#include "dbase/posix_file.h"

#include <algorithm>
#include <cctype>

namespace dbase {

namespace {

// Longer than any code page name with blanks around it; a longer file names none.
constexpr std::size_t kMaxNameBytes = 256;

std::string lowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The name we write: `.cpg`, or `.CPG` beside a table whose extension is in capitals.
std::filesystem::path codePageFileFor(const std::filesystem::path& table) {
    const std::string extension = table.extension().string();
    const bool upper =
        !extension.empty() && std::isupper(static_cast<unsigned char>(extension.back())) != 0;
    std::filesystem::path file = table;
    file.replace_extension(upper ? ".CPG" : ".cpg");
    return file;
}

} // namespace

std::optional<std::filesystem::path> findCodePageFile(const std::filesystem::path& table) {
    const std::string stem = table.stem().string();
    std::filesystem::path directory = table.parent_path();
    if (directory.empty())
        directory = ".";
    std::error_code error;
    for (const auto& candidate : {directory / (stem + ".cpg"), directory / (stem + ".CPG")})
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate;
    // Any other letter case, as files copied from Windows disks have.
    const std::string wanted = lowerAscii(stem + ".cpg");
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error))
        if (lowerAscii(it->path().filename().string()) == wanted &&
            std::filesystem::is_regular_file(it->path(), error))
            return it->path();
    return std::nullopt;
}

std::optional<CodePage> readCodePageFile(const std::filesystem::path& table) {
    const auto file = findCodePageFile(table);
    if (!file)
        return std::nullopt;
    const std::string text = PosixFile(*file, PosixFile::Mode::ReadOnly).readAt(0, kMaxNameBytes);
    const auto codePage = text.size() < kMaxNameBytes ? codePageOfName(text) : std::nullopt;
    if (!codePage)
        throw DataError(file->string() + ": names a code page this program does not know (\"" +
                        text.substr(0, 40) + "\")");
    return codePage;
}

void placeCodePageFile(const std::filesystem::path& table, CodePage codePage) {
    const auto driver = languageDriverOfCodePage(codePage);
    if (driver && codePageOfLanguageDriver(*driver) == codePage) {
        removeCodePageFile(table);
        return;
    }
    removeCodePageFile(table); // one .cpg only, whatever the letter case of an older one
    PosixFile(codePageFileFor(table), PosixFile::Mode::CreateOrTruncate)
        .writeAt(0, codePageName(codePage));
}

void removeCodePageFile(const std::filesystem::path& table) {
    while (const auto file = findCodePageFile(table)) {
        std::error_code error;
        std::filesystem::remove(*file, error);
        if (error)
            throw DataError(file->string() + ": cannot be deleted: " + error.message());
    }
}

} // namespace dbase
