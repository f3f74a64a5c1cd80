#include "content/course_path.h"

#include "common/data_error.h"
#include "content/folder_bounds.h"
#include "coursedb/plain_text.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <sys/stat.h>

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

// The case-tolerant search of one lookup. It tries the spellings of each level depth first, and
// stays bounded whatever links the folder holds: a spelling that resolves outside the course is
// skipped (so that it never hides a good file of another spelling), a folder already tried at the
// same level is not tried again (two links "a -> ." and "A -> ." would otherwise double the work
// at every level), and the search gives up once it has spent its budget of work.
class CaseTolerantSearch {
public:
    CaseTolerantSearch(const std::filesystem::path& courseDir,
                       const std::vector<std::string>& parts)
        : courseDir_(courseDir), parts_(parts) {}

    // The first existing path below `dir` spelling parts[i..] in any letter case; a
    // component spelled exactly is tried before its other spellings.
    std::optional<std::filesystem::path> find(const std::filesystem::path& dir, std::size_t i) {
        if (i == parts_.size())
            return dir;
        for (const auto& entry : candidates(dir, parts_[i])) {
            budget_ -= kSpellingCost;
            if (budget_ <= 0)
                return std::nullopt;
            const std::filesystem::path path = dir / entry;
            if (!firstVisit(path, i) || !resolvesInside(courseDir_, path))
                continue;
            if (auto found = find(path, i + 1))
                return found;
        }
        return std::nullopt;
    }

private:
    // The budget in directory entries read; trying a spelling (following its links) costs as
    // much as reading kSpellingCost entries. Far more than a lookup in a real course needs (a
    // few folders of some thousand files), and a few tenths of a second at most.
    static constexpr long kBudget = 200'000;
    static constexpr long kSpellingCost = 64;

    // The entries of `dir` named `name`: the exact spelling first when it exists, then the
    // others equal to it ignoring letter case, in byte order. None once the budget is spent.
    std::vector<std::string> candidates(const std::filesystem::path& dir, const std::string& name) {
        std::vector<std::string> others;
        bool exact = false;
        std::error_code error;
        for (std::filesystem::directory_iterator it(dir, error), end;
             !error && it != end && budget_ > 0; it.increment(error), --budget_) {
            const std::string entry = it->path().filename().string();
            if (entry == name)
                exact = true;
            else if (coursedb::equalsIgnoringAsciiCase(entry, name))
                others.push_back(entry);
        }
        if (budget_ <= 0)
            return {};
        std::sort(others.begin(), others.end());
        if (exact)
            others.insert(others.begin(), name);
        return others;
    }

    bool firstVisit(const std::filesystem::path& path, std::size_t level) {
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0)
            return false;
        return visited_.insert({info.st_dev, info.st_ino, level}).second;
    }

    const std::filesystem::path& courseDir_;
    const std::vector<std::string>& parts_;
    std::set<std::tuple<dev_t, ino_t, std::size_t>> visited_;
    long budget_ = kBudget;
};

} // namespace

std::filesystem::path resolveCoursePath(const std::filesystem::path& courseDir,
                                        std::string_view fragment) {
    const std::vector<std::string> parts = components(fragment);
    std::filesystem::path exact = courseDir;
    for (const auto& part : parts)
        exact /= part;
    std::error_code error;
    if (std::filesystem::exists(exact, error) && resolvesInside(courseDir, exact))
        return exact;

    return CaseTolerantSearch(courseDir, parts).find(courseDir, 0).value_or(exact);
}

} // namespace content
