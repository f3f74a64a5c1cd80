#include "content/folder_bounds.h"

#include "common/data_error.h"
#include "content/course_path.h"

namespace fs = std::filesystem;

namespace content {

bool resolvesInside(const fs::path& folder, const fs::path& file) {
    std::error_code error;
    const fs::path root = fs::canonical(folder, error);
    if (error)
        return false;
    fs::path real = fs::canonical(file, error);
    if (error) {
        if (fs::is_symlink(fs::symlink_status(file, error)))
            return false;
        real = fs::canonical(file.parent_path(), error);
        if (error)
            return false;
        real /= file.filename();
    }
    const fs::path relative = real.lexically_relative(root);
    return !relative.empty() && *relative.begin() != "..";
}

const fs::path& requireInside(const fs::path& folder, const fs::path& file) {
    if (!resolvesInside(folder, file)) {
        throw DataError(file.string() + ": refused: it resolves outside the folder " +
                        folder.string());
    }
    return file;
}

fs::path recordsFile(const fs::path& recordsDir, std::string_view fragment) {
    return requireInside(recordsDir, resolveCoursePath(recordsDir, fragment));
}

} // namespace content
