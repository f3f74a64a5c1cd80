#include "course_source.h"

#include "source_files.h"
#include "source_parts.h"
#include "standard_files.h"

#include "coursedb/plain_text.h"

#include <algorithm>

namespace build {

namespace {
// Files the builder writes into every course folder, which pages/ may not bring along.
const std::vector<std::string> kWrittenByBuilder = {
    "unit.mdb",  "language.dbf", "user.dbf",  "test1.dbf", "test1.dbt",
    "video.dbf", "vocab.dbf",    "vocab.dbt", "titul.bmp", "traektory.dbf",
};
// Adds each standard page whose name (compared without letter case) the source's pages lack.
void addStandardPages(std::vector<ContentFile>& files) {
    for (const StandardFile& standard : standardFiles()) {
        if (!standard.path.starts_with("pages/")) {
            continue;
        }
        std::filesystem::path path(standard.path.substr(6));
        std::string name = coursedb::asciiLowerCase(path.generic_string());
        bool present = std::any_of(files.begin(), files.end(), [&](const ContentFile& file) {
            return coursedb::asciiLowerCase(file.path.generic_string()) == name;
        });
        if (!present) {
            files.push_back({path, std::string(standard.bytes)});
        }
    }
}

} // namespace

std::size_t characterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (unsigned char c : utf8) {
        count += (c & 0xC0) != 0x80;
    }
    return count;
}

void addStandardContent(Course& course) {
    if (course.texts.empty()) {
        SourceProblems problems;
        loadStandardTexts(course, problems);
        problems.throwIfAny();
    }
    addStandardPages(course.files);
}

Course loadCourseSource(const std::filesystem::path& sourceDir, Language language) {
    SourceProblems problems;
    Course course;
    if (!std::filesystem::is_directory(sourceDir)) {
        problems.add(sourceDir, 0, "not a folder");
        problems.throwIfAny();
    }
    loadCourseFile(sourceDir, language, course, problems);
    loadQuestionFile(sourceDir, course, problems);
    loadDictionaryFile(sourceDir, language, course, problems);
    loadTextTable(sourceDir, course, problems);
    course.files = readPages(sourceDir / "pages", kWrittenByBuilder, problems);
    addStandardPages(course.files);
    problems.throwIfAny();
    return course;
}

} // namespace build
