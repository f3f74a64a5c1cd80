#include "course_source.h"

#include "source_files.h"
#include "source_parts.h"
#include "standard_files.h"

#include "coursedb/plain_text.h"

#include <algorithm>

namespace course_builder {

namespace {
// The folder of a language's own pages: "pages-kazakh", "pages-russian", "pages-english".
std::string languagePagesFolder(Language language) {
    return "pages-" + std::string(languageName(language));
}

// The file of `files` named `path`, compared without letter case; end() when there is none.
std::vector<ContentFile>::iterator fileNamed(std::vector<ContentFile>& files,
                                             const std::filesystem::path& path) {
    const std::string name = coursedb::asciiLowerCase(path.generic_string());
    return std::find_if(files.begin(), files.end(), [&](const ContentFile& file) {
        return coursedb::asciiLowerCase(file.path.generic_string()) == name;
    });
}

// Puts each of a language's own pages in place of the common page of the same name (which keeps
// its letter case), or beside the common pages when there is none.
void overlayPages(std::vector<ContentFile>& files, std::vector<ContentFile> languagePages) {
    for (ContentFile& page : languagePages) {
        const auto common = fileNamed(files, page.path);
        if (common != files.end()) {
            common->bytes = std::move(page.bytes);
        } else {
            files.push_back(std::move(page));
        }
    }
}

// Adds each standard page whose name the source's pages lack: the language's own standard
// pages first, then the common ones.
void addStandardPages(std::vector<ContentFile>& files, Language language) {
    for (const std::string& folder : {languagePagesFolder(language) + "/", std::string("pages/")}) {
        for (const StandardFile& standard : standardFiles()) {
            if (!standard.path.starts_with(folder)) {
                continue;
            }
            std::filesystem::path path(standard.path.substr(folder.size()));
            if (fileNamed(files, path) == files.end()) {
                files.push_back({path, std::string(standard.bytes)});
            }
        }
    }
}

} // namespace

const std::vector<std::string>& filesWrittenByBuilder() {
    static const std::vector<std::string> files = {
        "unit.mdb",  "language.dbf", "user.dbf",  "test1.dbf",     "test1.dbt", "video.dbf",
        "vocab.dbf", "vocab.dbt",    "titul.bmp", "traektory.dbf", "user.cpg",  "traektory.cpg",
    };
    return files;
}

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
    addStandardPages(course.files, content::languageOfKazFlag(course.record.kaz));
}

Course loadCourseSource(const std::filesystem::path& sourceDir, Language language) {
    SourceProblems problems;
    Course course;
    if (!std::filesystem::is_directory(sourceDir)) {
        problems.add(sourceDir, 0, "not a folder");
        problems.throwIfAny();
    }
    loadCourseFile(sourceDir, language, course, problems);
    loadQuestionFile(sourceDir, language, course, problems);
    loadDictionaryFile(sourceDir, language, course, problems);
    loadTextTable(sourceDir, course, problems);
    course.files = readPages(sourceDir / "pages", filesWrittenByBuilder(), problems);
    overlayPages(course.files, readPages(sourceDir / languagePagesFolder(language),
                                         filesWrittenByBuilder(), problems));
    addStandardPages(course.files, language);
    problems.throwIfAny();
    return course;
}

} // namespace course_builder
