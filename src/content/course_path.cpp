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

// The entries of `dir` named `name`: the exact spelling first when it exists, then the
// others equal to it ignoring letter case, in byte order.
std::vector<std::string> candidates(const std::filesystem::path& dir, const std::string& name) {
    std::vector<std::string> others;
    bool exact = false;
    std::error_code error;
    for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end;
         it.increment(error)) {
        const std::string entry = it->path().filename().string();
        if (entry == name)
            exact = true;
        else if (coursedb::equalsIgnoringAsciiCase(entry, name))
            others.push_back(entry);
    }
    std::sort(others.begin(), others.end());
    if (exact)
        others.insert(others.begin(), name);
    return others;
}

// The first existing path below `dir` spelling parts[i..] in any letter case; a
// component spelled exactly is tried before its other spellings.
std::optional<std::filesystem::path> findIgnoringCase(const std::filesystem::path& dir,
                                                      const std::vector<std::string>& parts,
                                                      std::size_t i) {
    if (i == parts.size())
        return dir;
    for (const auto& entry : candidates(dir, parts[i]))
        if (auto found = findIgnoringCase(dir / entry, parts, i + 1))
            return found;
    return std::nullopt;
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

    return findIgnoringCase(appDir, parts, 0).value_or(exact);
}

} // namespace content
