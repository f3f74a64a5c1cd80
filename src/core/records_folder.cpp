#include "core/records_folder.h"

#include "common/data_error.h"
#include "content/content_files.h"
#include "content/course_path.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// The learners' tables and the files that belong to them.
constexpr std::string_view kSeeds[] = {"/user.dbf",      "/user.dbt",      "/user.cpg",
                                       "/traektory.dbf", "/traektory.dbt", "/traektory.cpg"};

bool canOpenForWriting(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

void seed(const fs::path& courseDir, const fs::path& records) {
    if (fs::exists(records / "user.dbf")) {
        return;
    }
    for (std::string_view fragment : kSeeds) {
        const fs::path source = content::resolveCoursePath(courseDir, fragment);
        std::error_code error;
        if (!fs::is_regular_file(source, error)) {
            continue;
        }
        const fs::path target = records / fs::path(fragment.substr(1));
        fs::copy_file(source, target, fs::copy_options::overwrite_existing, error);
        if (error) {
            throw DataError(target.string() + ": cannot be copied from " + source.string() + ": " +
                            error.message());
        }
        fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::add, error);
    }
}

// The course folder's own name ("demo" for /opt/courses/demo/).
fs::path courseName(const fs::path& courseDir) {
    fs::path folder = fs::absolute(courseDir).lexically_normal();
    if (!folder.has_filename()) {
        folder = folder.parent_path();
    }
    return folder.filename();
}

fs::path made(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder)) {
        throw DataError(folder.string() + ": the records folder cannot be made: " +
                        (error ? error.message() : std::string("not a folder")));
    }
    return folder;
}

// How many courses of one folder name get records folders of their own.
constexpr int kNamesakeLimit = 100;
constexpr std::string_view kTitleFile = ".course-title";

std::optional<std::string> titleIn(const fs::path& folder) {
    std::ifstream input(folder / kTitleFile, std::ios::binary);
    if (!input) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(input), {});
}

void keepTitle(const fs::path& folder, const std::string& title) {
    const fs::path file = folder / kTitleFile;
    std::ofstream output(file, std::ios::binary | std::ios::trunc);
    output << title;
    output.close();
    if (!output) {
        throw DataError(file.string() + ": the course title cannot be written");
    }
}

// The user's own records folder `base`, or a namesake of it, for the course called `title`.
fs::path ownRecordsFolder(const fs::path& base, const std::optional<std::string>& title) {
    if (!title) {
        return made(base);
    }
    for (int namesake = 1; namesake <= kNamesakeLimit; ++namesake) {
        const fs::path folder =
            namesake == 1 ? base : fs::path(base.native() + "-" + std::to_string(namesake));
        std::error_code error;
        if (!fs::exists(folder, error)) {
            keepTitle(made(folder), *title);
            return folder;
        }
        const std::optional<std::string> kept = titleIn(folder);
        if (!kept) { // made before titles were kept
            keepTitle(made(folder), *title);
            return folder;
        }
        if (*kept == *title) {
            return made(folder);
        }
    }
    throw DataError(base.string() + ": more than " + std::to_string(kNamesakeLimit) +
                    " courses of this folder name already keep their records here");
}

} // namespace

bool canWriteRecords(const fs::path& folder) {
    const fs::path probe = folder / (".coursebook-write-test." + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    for (std::string_view table : {content::learnerRegister, content::trajectoryTable}) {
        const fs::path file = content::resolveCoursePath(folder, table);
        std::error_code error;
        if (fs::exists(file, error) && !canOpenForWriting(file)) {
            return false;
        }
    }
    return true;
}

fs::path recordsFolder(const fs::path& courseDir, const std::optional<fs::path>& asked,
                       const fs::path& dataHome, const std::function<std::string()>& courseTitle) {
    std::error_code error;
    // A folder that is not there is no course: it is reported when the course is opened, and
    // nothing is made for it.
    if (!asked && (!fs::is_directory(courseDir, error) || canWriteRecords(courseDir))) {
        return courseDir;
    }
    std::optional<std::string> title;
    if (!asked) {
        try {
            title = courseTitle();
        } catch (const DataError&) {
            // The course database is reported when the course opens.
        }
    }
    const fs::path records =
        asked ? made(fs::absolute(*asked).lexically_normal())
              : ownRecordsFolder(dataHome / "coursebook" / courseName(courseDir), title);
    seed(courseDir, records);
    return records;
}

fs::path userDataHome() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        return fs::path(xdg);
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return fs::path(home) / ".local" / "share";
    }
    throw DataError("neither XDG_DATA_HOME nor HOME is set: no folder for the learners' records");
}
