// What an export reads and writes: nothing reached through a symbolic link in the course folder
// is read or copied, and the source folder must be new or empty.
#include "export_fixture.h"
#include "scratch_dir.h"

#include "common/data_error.h"
#include "course_export.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Joins the notes returned in memory, one per line, rather than reading the notes file.
std::string allNotes(const course_builder::ExportedCourse& exported) {
    std::string text;
    for (const std::string& note : exported.notes) {
        text += note + "\n";
    }
    return text;
}

// Three links: a file link among theory pages, a folder link at the top, and a link put in place
// of the question bank's memo file test1.dbt.
TEST(ExportSafety, LinksInTheCourseFolderAreNeitherFollowedNorCopied) {
    ScratchDir dir;
    writeFile(dir / "outside/secret.htm", "SECRET");
    writeFile(dir / "outside/secret.dbt", "SECRET");
    build_test::writeCourseFolder(build_test::smallCourse(), dir / "course");
    fs::create_symlink(dir / "outside/secret.htm", dir / "course/Theory/leak.htm");
    fs::create_directory_symlink(dir / "outside", dir / "course/Outside");
    fs::remove(dir / "course/test1.dbt");
    fs::create_symlink(dir / "outside/secret.dbt", dir / "course/test1.dbt");

    const auto exported = course_builder::exportCourse(dir / "course", dir / "source");
    const std::string notes = allNotes(exported);
    for (const char* expected :
         {"Theory/leak.htm: a symbolic link", "Outside: a symbolic link",
          "test1.dbf: a symbolic link or special file of its name stands in the course folder"}) {
        EXPECT_NE(notes.find(expected), std::string::npos) << expected << "\n" << notes;
    }
    // With its memo file replaced by a link, the whole question bank test1.dbf is noted and no
    // question is exported.
    EXPECT_TRUE(exported.course.questions.empty());
    // Every entry written is checked: none may be a link, and no regular file may hold the text of
    // the linked-to files.
    for (const auto& entry : fs::recursive_directory_iterator(dir / "source")) {
        EXPECT_FALSE(entry.is_symlink()) << entry.path();
        if (entry.is_regular_file()) {
            EXPECT_EQ(readFile(entry.path()).find("SECRET"), std::string::npos) << entry.path();
        }
    }
    // Ordinary theory pages are still copied despite the links beside them.
    EXPECT_TRUE(fs::exists(dir / "source/pages/Theory/U.01.01.01.htm"));
}

// A non-empty folder, a plain file and a link to an empty folder are each refused with DataError
// and left untouched; the empty folder itself is accepted afterwards.
TEST(ExportSafety, SourceFolderMustBeNewOrEmpty) {
    ScratchDir dir;
    build_test::writeCourseFolder(build_test::smallCourse(), dir / "course");
    writeFile(dir / "full/keep.txt", "kept");
    writeFile(dir / "file", "kept");
    fs::create_directory(dir / "empty-target");
    fs::create_directory_symlink(dir / "empty-target", dir / "link");
    for (const char* target : {"full", "file", "link"}) {
        EXPECT_THROW(course_builder::exportCourse(dir / "course", dir / target), DataError)
            << target;
    }
    EXPECT_EQ(readFile(dir / "full/keep.txt"), "kept");
    EXPECT_EQ(readFile(dir / "file"), "kept");
    EXPECT_TRUE(fs::is_empty(dir / "empty-target"));

    course_builder::exportCourse(dir / "course", dir / "empty-target");
    EXPECT_TRUE(fs::exists(dir / "empty-target/course.toml"));
}

TEST(ExportSafety, AFolderWithoutUnitMdbIsNotACourse) {
    ScratchDir dir;
    writeFile(dir / "pages/index.htm", "<html></html>");
    try {
        // The folder holds pages but no unit.mdb.
        course_builder::exportCourse(dir / "pages", dir / "source");
        ADD_FAILURE() << "exported a folder without unit.mdb";
    } catch (const DataError& error) {
        EXPECT_NE(std::string(error.what()).find("not a course"), std::string::npos)
            << error.what();
    }
    // Refusal happens before the source folder is created.
    EXPECT_FALSE(fs::exists(dir / "source"));
}

} // namespace
