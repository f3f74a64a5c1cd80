/*
 * Recovers the on-disk bytes of a path that Qt handed back with undecodable names. pathOnDisk
 * walks the path part by part and keeps each part that exists. For any other part, entryShownAs
 * finds the single entry of the folder built so far whose Qt-decoded name equals the part's.
 */
#include "core/path_on_disk.h"

#include <QFile>

#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The one entry of `folder` that Qt shows as `shown`; nullopt when none or several are.
std::optional<fs::path> entryShownAs(const fs::path& folder, const QString& shown) {
    std::optional<fs::path> found;
    std::error_code error;
    // An error opening or advancing the listing ends the search with whatever was found up to
    // then.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const fs::path name = entry->path().filename();
        if (QFile::decodeName(QByteArray::fromStdString(name.native())) == shown) {
            if (found) {
                return std::nullopt;
            }
            found = name;
        }
    }
    return found;
}

} // namespace

fs::path pathOnDisk(const QString& chosen) {
    const fs::path spelled(QFile::encodeName(chosen).toStdString());
    fs::path onDisk;
    for (const fs::path& part : spelled) {
        fs::path next = onDisk / part;
        std::error_code error;
        // The first part (the root "/" of an absolute path) is never matched, since there is no
        // folder built yet to list.
        if (!fs::exists(next, error) && !onDisk.empty()) {
            if (const auto entry = entryShownAs(
                    onDisk, QFile::decodeName(QByteArray::fromStdString(part.native()))))
                next = onDisk / *entry;
        }
        onDisk = std::move(next);
    }
    return onDisk;
}
