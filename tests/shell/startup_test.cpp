/*
 * Tests the startup helpers through plain inputs and expected values. Argument lists go to
 * readCommandLine. Temporary folders go to the checks that find missing course files and the
 * reason a path is no course. Fixed strings go to learnerErrorText, whose learner-facing sentence
 * comes before the technical text. Each folder test starts by clearing its folder, so leftovers
 * from an earlier run cannot make a file look present.
 */
#include "core/startup.h"

#include "content/content_files.h"
#include "core/error_text.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

// One row of the command-line table: the arguments after the program name and the fields expected
// back, where an empty `error` means the line was accepted.
struct CommandLineCase {
    std::vector<const char*> arguments;
    bool help;
    bool version;
    std::optional<fs::path> courseDir;
    std::optional<fs::path> recordsDir;
    std::string error;
};

// Some rows pin down less obvious rules: "-h" with a folder still keeps the folder, "--" turns
// "-odd-name" into a folder, "--records=/r" works like "--records /r", and two folders give an
// error while the first is still kept.
TEST(CommandLine, OptionsFoldersAndMistakes) {
    const std::vector<CommandLineCase> cases = {
        {{}, false, false, std::nullopt, std::nullopt, ""},
        {{"--help"}, true, false, std::nullopt, std::nullopt, ""},
        {{"-h", "/c"}, true, false, fs::path("/c"), std::nullopt, ""},
        {{"--version"}, false, true, std::nullopt, std::nullopt, ""},
        {{"/c", "--records", "/r"}, false, false, fs::path("/c"), fs::path("/r"), ""},
        {{"--records=/r", "/c"}, false, false, fs::path("/c"), fs::path("/r"), ""},
        {{"--", "-odd-name"}, false, false, fs::path("-odd-name"), std::nullopt, ""},
        // A folder name that is not UTF-8 keeps its bytes.
        {{"/tmp/\xcf\xf0\xe8\xec\xe5\xf0"},
         false,
         false,
         fs::path("/tmp/\xcf\xf0\xe8\xec\xe5\xf0"),
         std::nullopt,
         ""},
        {{"--records"}, false, false, std::nullopt, std::nullopt, "--records needs a folder"},
        {{"--colour"}, false, false, std::nullopt, std::nullopt, "unknown option --colour"},
        {{"/a", "/b"}, false, false, fs::path("/a"), std::nullopt, "one course folder only"},
    };
    for (const CommandLineCase& c : cases) {
        // The program name comes first, so readCommandLine sees the arguments as main would pass
        // them.
        std::vector<const char*> argv = {"coursebook"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const CommandLine line = readCommandLine(int(argv.size()), argv.data());
        // Failing expectations are labelled with the row's first argument, or "(none)" for the
        // empty row.
        const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.front();
        EXPECT_EQ(line.help, c.help) << shown;
        EXPECT_EQ(line.version, c.version) << shown;
        EXPECT_EQ(line.courseDir, c.courseDir) << shown;
        EXPECT_EQ(line.error, c.error) << shown;
        // The table gives no records folder for rows that fail, so that field is compared only for
        // accepted lines.
        if (c.error.empty()) {
            EXPECT_EQ(line.recordsDir, c.recordsDir) << shown;
        }
    }
}

TEST(CourseFiles, AFolderThatIsNotAWholeCourseNamesWhatItLacks) {
    const fs::path folder = fs::temp_directory_path() / "startup_test_partial";
    // Clearing the folder first keeps files from an earlier run from counting as present.
    fs::remove_all(folder);
    fs::create_directories(folder / "RUSSIAN");
    // The lack is named in lower case with a leading slash, yet a file spelled "UNIT.MDB"
    // satisfies it, so the lookup ignores letter case.
    EXPECT_EQ(missingCourseDatabase(folder), std::vector<std::string>{"/unit.mdb"});
    std::ofstream(folder / "UNIT.MDB") << "";
    EXPECT_TRUE(missingCourseDatabase(folder).empty());

    // With only the RUSSIAN folder present, every needed file is missing, in the order
    // neededCourseFiles lists them.
    std::vector<std::string> all = content::neededCourseFiles(content::Language::Russian);
    EXPECT_EQ(missingCourseFiles(folder, content::Language::Russian), all);
    // "Language.dbf" and "regrab.htm" match "/language.dbf" and "/russian/Regrab.htm", so case is
    // ignored in both file and folder names.
    std::ofstream(folder / "Language.dbf") << "";
    std::ofstream(folder / "RUSSIAN" / "regrab.htm") << "";
    std::erase(all, "/language.dbf");
    std::erase(all, "/russian/Regrab.htm");
    EXPECT_EQ(missingCourseFiles(folder, content::Language::Russian), all);

    // Lines are joined by \r, and each missing name is indented two spaces with its leading slash
    // dropped.
    const std::string text =
        incompleteCourseText(content::Language::Russian, folder, {"/language.dbf", "/titul.bmp"});
    EXPECT_EQ(text, "Папка не является полным курсом: " + folder.string() +
                        "\rВ ней нет файлов:\r  language.dbf\r  titul.bmp");
}

// A path that does not exist, a file and a folder without a course database are three different
// mistakes, told apart in the message.
TEST(CourseFiles, AFolderThatIsNoCourseIsToldWhy) {
    // Three inputs: a folder with nothing, a folder with a course database, and a plain file.
    const fs::path dir = fs::temp_directory_path() / "startup_test_no_course";
    fs::remove_all(dir);
    fs::create_directories(dir / "empty");
    fs::create_directories(dir / "course");
    std::ofstream(dir / "file.zip") << "zip";
    std::ofstream(dir / "course" / "unit.mdb") << "";
    const struct {
        fs::path path;
        content::Language language;
        std::string message;
    } cases[] = {
        {dir / "absent", content::Language::English,
         "There is no such folder: " + (dir / "absent").string()},
        {dir / "absent", content::Language::Russian,
         "Нет такой папки: " + (dir / "absent").string()},
        {dir / "file.zip", content::Language::English,
         "This is not a folder: " + (dir / "file.zip").string()},
        {dir / "file.zip", content::Language::Kazakh,
         "Бұл бума емес: " + (dir / "file.zip").string()},
        {dir / "empty", content::Language::English,
         "This folder is not a complete course: " + (dir / "empty").string() +
             "\rIt lacks these files:\r  unit.mdb"},
        {dir / "course", content::Language::English, ""},
    };
    // An empty message means the path is a usable course folder.
    for (const auto& c : cases) {
        EXPECT_EQ(courseFolderProblem(c.language, c.path), c.message) << c.path;
    }
    fs::remove_all(dir);
}

// The file named in the first sentence is the last component of the path before ": " in the
// technical text, or of the path argument when given. Text with no such path gets a sentence about
// the course's data instead.
TEST(ErrorText, TheInterfaceLanguageNamesTheFileBeforeTheTechnicalText) {
    const std::string technical = "/courses/a/user.dbf: cannot be opened: Permission denied";
    EXPECT_EQ(learnerErrorText(content::Language::Russian, technical),
              "Не удаётся работать с файлом «user.dbf».\r" + technical);
    EXPECT_EQ(learnerErrorText(content::Language::Kazakh, technical),
              "«user.dbf» файлымен жұмыс істеу мүмкін емес.\r" + technical);
    EXPECT_EQ(learnerErrorText(content::Language::English, "cannot create folder",
                               fs::path("/r/~.temp.~")),
              "The file “~.temp.~” cannot be used.\rcannot create folder");
    EXPECT_EQ(learnerErrorText(content::Language::English, "the catalogue reads short"),
              "The course's data has an error.\rthe catalogue reads short");
}

} // namespace
