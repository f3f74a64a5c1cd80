#include "core/records_folder.h"

#include "common/data_error.h"
#include "content/content_files.h"
#include "content/course_path.h"
#include "coursedb/course_db.h"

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

// A records folder is seeded while it holds no register.
bool isSeeded(const fs::path& records) {
    std::error_code error;
    return fs::exists(records / "user.dbf", error);
}

void seed(const fs::path& courseDir, const fs::path& records) {
    if (isSeeded(records)) {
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

// Where the course called `title` keeps its records under `base`, found without making
// anything: the folder of this name or a namesake ("<base>-2", ...) whose kept title is `title`,
// or that keeps none (made before titles were kept); else the first name not yet taken.
struct OwnFolder {
    fs::path path;
    bool keepsTitle = false; // holds `title` already
};

OwnFolder ownRecordsFolder(const fs::path& base, const std::optional<std::string>& title) {
    if (!title) {
        return {base};
    }
    for (int namesake = 1; namesake <= kNamesakeLimit; ++namesake) {
        const fs::path folder =
            namesake == 1 ? base : fs::path(base.native() + "-" + std::to_string(namesake));
        std::error_code error;
        if (!fs::exists(folder, error)) {
            return {folder};
        }
        const std::optional<std::string> kept = titleIn(folder);
        if (!kept || *kept == *title) {
            return {folder, kept.has_value()};
        }
    }
    throw DataError(base.string() + ": more than " + std::to_string(kNamesakeLimit) +
                    " courses of this folder name already keep their records here");
}

// True when the course folder itself holds the records: given no folder of its own, a writable
// course keeps them, and a folder that is not there is no course (it is reported when the
// course is opened, and nothing is made for it).
bool keepsOwnRecords(const fs::path& courseDir) {
    std::error_code error;
    return !fs::is_directory(courseDir, error) || canWriteRecords(courseDir);
}

// The course title, or nullopt when the course database cannot give it (it is reported when
// the course opens).
std::optional<std::string> titleOf(const std::function<std::string()>& courseTitle) {
    try {
        return courseTitle();
    } catch (const DataError&) {
        return std::nullopt;
    }
}

fs::path userRecordsBase(const fs::path& dataHome, const fs::path& courseDir) {
    return dataHome / "coursebook" / courseName(courseDir);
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

content::RecordsDir recordsFolder(const content::CourseDir& course,
                                  const std::optional<fs::path>& asked, const fs::path& dataHome,
                                  const std::function<std::string()>& courseTitle) {
    if (!asked && keepsOwnRecords(course.path())) {
        return content::RecordsDir(course.path());
    }
    fs::path records;
    if (asked) {
        records = made(fs::absolute(*asked).lexically_normal());
    } else {
        const std::optional<std::string> title = titleOf(courseTitle);
        const OwnFolder own = ownRecordsFolder(userRecordsBase(dataHome, course.path()), title);
        records = made(own.path);
        if (title && !own.keepsTitle) {
            keepTitle(records, *title);
        }
    }
    seed(course.path(), records);
    return content::RecordsDir(records);
}

content::RecordsDir findRecordsFolder(const content::CourseDir& course,
                                      const std::optional<fs::path>& asked,
                                      const fs::path& dataHome,
                                      const std::function<std::string()>& courseTitle) {
    if (asked) {
        return content::RecordsDir(fs::absolute(*asked).lexically_normal());
    }
    if (keepsOwnRecords(course.path())) {
        return content::RecordsDir(course.path());
    }
    const OwnFolder own =
        ownRecordsFolder(userRecordsBase(dataHome, course.path()), titleOf(courseTitle));
    // A folder not made yet, or not seeded yet, would be given the course's own records.
    return content::RecordsDir(isSeeded(own.path) ? own.path : course.path());
}

std::string recordsTitle(const coursedb::CourseDb& course) {
    const coursedb::CourseRecord record = course.courseRecord();
    return record.zagolovok + "\n" + record.zagolovok2;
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
