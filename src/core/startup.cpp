#include "core/startup.h"

#include <algorithm>
#include <vector>

namespace fs = std::filesystem;

std::optional<fs::path> applicationDirectory(const std::optional<std::string>& courseDir,
                                             const fs::path& executableDir,
                                             QLocale::Language desktop) {
    if (courseDir) {
        return fs::absolute(*courseDir).lexically_normal();
    }
    std::vector<std::string> languages{"kazakh", "russian", "english"};
    const std::string first = desktop == QLocale::Kazakh    ? "kazakh"
                              : desktop == QLocale::Russian ? "russian"
                                                            : "english";
    std::stable_partition(languages.begin(), languages.end(),
                          [&](const std::string& language) { return language == first; });
    std::vector<fs::path> candidates{executableDir};
    for (const std::string& language : languages) {
        candidates.push_back(executableDir / ".." / "share" / "coursebook" / ("demo-" + language));
    }
    candidates.push_back(executableDir / ".." / ".." / "courses" / "demo-russian");
    for (const fs::path& candidate : candidates) {
        std::error_code error;
        if (fs::exists(candidate / "unit.mdb", error)) {
            return fs::absolute(candidate).lexically_normal();
        }
    }
    return std::nullopt;
}
