#pragma once
// Files of a course source: the files its TOML files name (questions, sounds, the title
// picture) and the folder of pages copied into the course as they are.
//
// Safety: a named file must be a relative name inside the source folder (no absolute path, no
// ".." part, no symbolic link leading out of it); pages are taken only as regular files found
// under pages/, so every page keeps a relative path inside the course folder. Symbolic links
// among the pages are refused, since following them could copy files from anywhere.
#include "course.h"
#include "source_problem.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace course_builder {

// The whole content of `path`; nullopt when it cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

// Writes `bytes` as the whole file `path`, making its folders; throws DataError (or
// std::filesystem::filesystem_error for a folder) when it cannot be written.
void writeWholeFile(const std::filesystem::path& path, std::string_view bytes);

// Reads the file `name` of the source folder `sourceDir`. A name that is unsafe, or a file
// that is missing or unreadable, is added to `problems` as found at (`namedIn`, `line`).
std::optional<std::string> readNamedFile(const std::filesystem::path& sourceDir,
                                         std::string_view name,
                                         const std::filesystem::path& namedIn, int line,
                                         SourceProblems& problems);

// Every regular file under `pagesDir` (none when the folder does not exist), with its path
// relative to `pagesDir`; files and folders whose name starts with "." are left out.
// A symbolic link, a file the builder writes itself (`reservedNames`, compared without letter
// case) or an unreadable file is a problem.
std::vector<ContentFile> readPages(const std::filesystem::path& pagesDir,
                                   const std::vector<std::string>& reservedNames,
                                   SourceProblems& problems);

} // namespace course_builder
