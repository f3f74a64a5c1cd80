#include "core/startup.h"

namespace fs = std::filesystem;

std::optional<fs::path> applicationDirectory(const std::optional<std::string>& courseDir,
                                             const fs::path& executableDir) {
    if (courseDir) {
        return fs::absolute(*courseDir).lexically_normal();
    }
    for (const fs::path& candidate :
         {executableDir, executableDir / ".." / "share" / "coursebook" / "demo",
          executableDir / ".." / ".." / "courses" / "demo-russian"}) {
        std::error_code error;
        if (fs::exists(candidate / "unit.mdb", error)) {
            return fs::absolute(candidate).lexically_normal();
        }
    }
    return std::nullopt;
}
