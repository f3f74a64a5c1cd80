// A classroom on one shared course folder: four copies (processes) take unit, module and free
// tests at the same moment, each in its own private folder; and nothing a course ships or another
// process plants in the folders makes a copy write outside them or wait.
#include "core/copy_folder.h"
#include "core/scratch.h"
#include "dbase/table.h"
#include "exam/exam_run.h"
#include "learner/trajectory.h"

#include "bank_fixture.h"
#include "child_process.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <iostream>
#include <map>
#include <sys/stat.h>

namespace fs = std::filesystem;
using bank_fixture::Question;

namespace {

const std::vector<std::string> kUnits = {"01x01x01", "01x02x01", "01x02x02", "01x03x01"};

// The bank: three questions of 010101, two each of 010201 and 010202, three of 010301, each
// document different ("{\rtf1 <codes> #<n>}"), right answers varied.
void writeCourse(const fs::path& course) {
    std::vector<Question> questions;
    for (const auto& [codes, count] : std::vector<std::pair<std::string, int>>{
             {"010101", 3}, {"010201", 2}, {"010202", 2}, {"010301", 3}}) {
        for (int i = 0; i < count; ++i) {
            exam::AnswerFlags right{};
            right[static_cast<std::size_t>((questions.size() * 3) % 5)] = true;
            questions.emplace_back(codes.substr(0, 2), codes.substr(2, 2), codes.substr(4, 2),
                                   right);
        }
    }
    bank_fixture::writeBank(course, questions);
}

// One trajectory record per learner, every flag `toStudy`.
void writeTrajectories(const fs::path& records, const std::map<std::string, bool>& learners) {
    std::vector<dbase::FieldDef> fields{dbase::characterField("login", learner::kLoginWidth)};
    for (const auto& key : kUnits)
        fields.push_back(dbase::logicalField(key));
    auto table = dbase::Table::create(records / "traektory.dbf", fields);
    for (const auto& [login, toStudy] : learners) {
        table.append();
        table.setText("login", login);
        for (const auto& key : kUnits)
            table.setLogical(key, toStudy);
        table.post();
    }
}

pid_t startCopy(const std::vector<std::string>& arguments) {
    return spawn([&arguments] {
        std::vector<char*> argv{const_cast<char*>(CLASSROOM_HELPER)};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(CLASSROOM_HELPER, argv.data());
        throw std::runtime_error("cannot start the helper");
    });
}

// Every file under `folder` with its bytes ("<link>" for a link), for "nothing changed".
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        files[entry.path().lexically_relative(folder).string()] = entry.is_symlink() ? "<link>"
                                                                  : entry.is_regular_file()
                                                                      ? readFile(entry.path())
                                                                      : "";
    }
    return files;
}

std::vector<std::string> copyFolders(const fs::path& records) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(records)) {
        if (entry.path().filename().string().starts_with(".coursebook-"))
            names.push_back(entry.path().filename().string());
    }
    return names;
}

// Builds and takes one unit test of 010101 in `copy`, every answer right, and ends it.
void takeUnitTest(const fs::path& course, const CopyFolder& copy) {
    exam::TestRun run(content::CourseDir(course), copy.path(), exam::Layout::Short, {});
    run.beginBuilding([](const std::string&) {});
    run.copyQuestions(run.bank().unitQuestions({"01", "01", "01"}));
    run.finishBuilding();
    run.score();
    run.end();
    exam::discardTestFiles(run.files(), [](const std::string&) {});
}

} // namespace

TEST(Classroom, FourCopiesTakeTestsAtOnceEachWithItsOwnQuestionsAndRecord) {
    ScratchDir course; // a writable course: the records folder is the course folder
    writeCourse(course.path());
    // Each learner starts with the flags its answers will turn over, so a result recorded in
    // another learner's record shows.
    writeTrajectories(course.path(),
                      {{"ann", true}, {"bob", false}, {"cat", true}, {"dan", false}});
    const std::string folder = course.path().string();
    const std::vector<std::vector<std::string>> copies = {
        {folder, folder, "ann", "unit:010101", "10", "right"},
        {folder, folder, "bob", "module:0102:01,02", "10", "wrong"},
        {folder, folder, "cat", "free", "10", "right"},
        {folder, folder, "dan", "unit:010301", "10", "wrong"},
    };
    std::vector<pid_t> children;
    for (const auto& arguments : copies)
        children.push_back(startCopy(arguments));
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int status = waitFor(children[i]);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << copies[i][2] << " stopped: status " << status;
    }

    const std::map<std::string, std::vector<std::string>> expected = {
        {"ann", {"False", "True", "True", "True"}},
        {"bob", {"False", "True", "True", "False"}},
        {"cat", {"False", "False", "False", "False"}},
        {"dan", {"False", "False", "False", "True"}},
    };
    for (const auto& [login, flags] : expected) {
        for (std::size_t k = 0; k < kUnits.size(); ++k)
            EXPECT_EQ(bank_fixture::flagOf(course.path(), login, kUnits[k]), flags[k])
                << login << " " << kUnits[k];
    }
    EXPECT_TRUE(copyFolders(course.path()).empty()) << "every copy removes its folder";
    EXPECT_FALSE(fs::exists(course / "~.temp.~"));
    EXPECT_FALSE(fs::exists(course / "~testirovanie~.dbf"));
}

// A course that ships a scratch folder with a read-only file sorted first, a question file that
// is a link out of the course, a sound link to a file that does not exist, a FIFO as a question
// file and a FIFO as the answer sheet: none of it is used, nothing outside changes, nothing waits.
TEST(Classroom, WhatACourseShipsUnderTheOldNamesIsNeverWrittenThrough) {
    ScratchDir course;
    ScratchDir outside;
    writeCourse(course.path());
    writeFile(outside / "victim.rtf", "keep");
    const fs::path shipped = course / "~.temp.~";
    writeFile(shipped / "!readme.txt", "read-only");
    fs::permissions(shipped / "!readme.txt", fs::perms::owner_read);
    fs::create_symlink(outside / "victim.rtf", shipped / "vopr1.rtf");
    fs::create_symlink(outside / "made.wav", shipped / "wav2.wav");
    ASSERT_EQ(::mkfifo((shipped / "vopr2.rtf").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((course / "~testirovanie~.dbf").c_str(), 0644), 0);
    const auto before = snapshot(outside.path());

    {
        CopyFolder copy(course.path());
        for (int round = 0; round < 2; ++round)
            takeUnitTest(course.path(), copy);
    }

    EXPECT_EQ(snapshot(outside.path()), before);
    EXPECT_TRUE(fs::is_symlink(shipped / "vopr1.rtf"));
    EXPECT_EQ(fs::symlink_status(course / "~testirovanie~.dbf").type(), fs::file_type::fifo);
}

// Links and FIFOs left in the copy's own folder under the names of its files, and its scratch
// folder a link out: the test removes them as names, never what they lead to, takes the test
// without waiting, and nothing outside changes.
TEST(Classroom, LinksAndFifosLeftInTheCopysFolderAreRemovedNotFollowed) {
    ScratchDir course;
    ScratchDir outside;
    writeCourse(course.path());
    writeFile(outside / "victim.dbt", "keep");
    const auto before = snapshot(outside.path());
    CopyFolder copy(course.path());
    const fs::path scratch = scratchDirectory(copy.path());
    const std::vector<std::function<void()>> plantings = {
        [&] { fs::create_symlink(outside / "victim.dbt", copy.path() / "~testirovanie~.dbt"); },
        [&] { fs::create_symlink(outside / "made.dbf", copy.path() / "~testirovanie~.dbf"); },
        [&] { ::mkfifo((copy.path() / "~testirovanie~.dbt").c_str(), 0644); },
        [&] { fs::create_directory_symlink(outside.path(), scratch); },
        [&] {
            fs::create_directories(scratch);
            fs::create_symlink(outside / "victim.dbt", scratch / "vopr1.rtf");
            ::mkfifo((scratch / "vopr2.rtf").c_str(), 0644);
        },
    };
    for (const auto& plant : plantings) {
        fs::remove_all(scratch);
        plant();
        takeUnitTest(course.path(), copy);
        EXPECT_EQ(snapshot(copy.path()).size(), 0u);
    }
    EXPECT_EQ(snapshot(outside.path()), before);
}

// Another process lists the records folder, finds the copy's private folder and plants links in
// a loop: question files and the sound linked out of the course, the scratch folder swapped for a
// link to a folder outside. The copy's tests may be refused, but no write ever leaves.
TEST(Classroom, LinksPlantedWhileACopyRunsNeverTakeItsWritesOutside) {
    ScratchDir course;
    ScratchDir outside;
    writeCourse(course.path());
    for (const char* name : {"vopr1.rtf", "vopr2.rtf", "vopr3.rtf", "~testirovanie~.dbt"})
        writeFile(outside / name, "keep");
    const auto before = snapshot(outside.path());
    CopyFolder copy(course.path());
    const fs::path records = course.path();
    const pid_t planter = spawn([&records, &outside] {
        for (;;) {
            for (const std::string& name : copyFolders(records)) {
                const fs::path scratch = records / name / "~.temp.~";
                std::error_code ignored;
                // Planted in the copy's scratch folder, not through the link planted below.
                for (const char* file : {"vopr1.rtf", "vopr2.rtf", "vopr3.rtf"}) {
                    if (!fs::is_symlink(scratch, ignored))
                        fs::create_symlink(outside / file, scratch / file, ignored);
                }
                fs::create_symlink(outside / "~testirovanie~.dbt",
                                   records / name / "~testirovanie~.dbt", ignored);
                fs::rename(scratch, records / name / "moved", ignored);
                fs::create_directory_symlink(outside.path(), scratch, ignored);
                fs::remove_all(records / name / "moved", ignored);
            }
        }
    });
    int taken = 0;
    int refused = 0;
    for (int round = 0; round < 200; ++round) {
        try {
            takeUnitTest(course.path(), copy);
            ++taken;
        } catch (const DataError&) {
            ++refused;
        }
    }
    ::kill(planter, SIGKILL);
    waitFor(planter);
    EXPECT_EQ(taken + refused, 200);
    std::cout << taken << " tests taken, " << refused << " refused\n";
    EXPECT_EQ(snapshot(outside.path()), before);
}
