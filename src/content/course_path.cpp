#include "content/course_path.h"

#include "common/data_error.h"
#include "coursedb/plain_text.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace content {
namespace {

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

std::vector<std::string> components(std::string_view fragment) {
    auto refuse = [&](const char* why) {
        return DataError("content file name \"" + std::string(fragment) + "\" " + why);
    };
    if (fragment.empty() || !isSeparator(fragment.front()))
        throw refuse("does not begin with a separator");
    std::vector<std::string> parts;
    std::string part;
    for (std::size_t i = 0; i <= fragment.size(); ++i) {
        if (i < fragment.size() && !isSeparator(fragment[i])) {
            part += fragment[i];
            continue;
        }
        if (part == "..")
            throw refuse("leaves the application directory");
        if (!part.empty() && part != ".")
            parts.push_back(part);
        part.clear();
    }
    if (!parts.empty() && parts.front().size() == 2 && parts.front()[1] == ':')
        throw refuse("names a drive");
    return parts;
}

// The entry of `dir` named `name` ignoring letter case, the first in byte order.
std::optional<std::string> entryIgnoringCase(const std::filesystem::path& dir,
                                             const std::string& name) {
    std::error_code error;
    std::optional<std::string> found;
    for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end;
         it.increment(error)) {
        const std::string entry = it->path().filename().string();
        if (coursedb::equalsIgnoringAsciiCase(entry, name) && (!found || entry < *found))
            found = entry;
    }
    return found;
}

} // namespace

std::filesystem::path resolveCoursePath(const std::filesystem::path& appDir,
                                        std::string_view fragment) {
    const std::vector<std::string> parts = components(fragment);
    std::filesystem::path exact = appDir;
    for (const auto& part : parts)
        exact /= part;
    std::error_code error;
    if (std::filesystem::exists(exact, error))
        return exact;

    std::filesystem::path resolved = appDir;
    for (const auto& part : parts) {
        if (std::filesystem::exists(resolved / part, error)) {
            resolved /= part;
        } else if (const auto entry = entryIgnoringCase(resolved, part)) {
            resolved /= *entry;
        } else {
            return exact;
        }
    }
    return resolved;
}

} // namespace content
