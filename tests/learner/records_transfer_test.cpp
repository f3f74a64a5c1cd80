// A classroom moved into the server store and back out (coursebook-records import and export):
// the register, trajectories and journal come back equal, Kazakh names included, and the exported
// tables read by python3-dbfread cell by cell as the originals.
#include "learner/classroom.h"
#include "learner/dbase_records_store.h"
#include "learner/postgres_records_store.h"
#include "learner/register_checks.h"
#include "learner/trajectory.h"

#include "learner_fixture.h"
#include "pg_test_server.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

using namespace learner;

namespace {

const coursedb::CourseDb& threeUnits() {
    static const auto course = learner_fixture::catalogue(
        {{"01", "01", "01", "a"}, {"01", "01", "02", "b"}, {"02", "01", "01", "c"}});
    return course;
}

std::string dbfreadDump(const std::filesystem::path& table) {
    const std::string command =
        "/usr/bin/python3 '" DBFREAD_DUMP_SCRIPT "' '" + table.string() + "' 2>&1";
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe))
            output.append(buffer, read);
        ::pclose(pipe);
    }
    return output;
}

// A classroom as the program leaves it: learners with Kazakh and Russian names, roads at
// different places, a journal with tests, and a trajectory record whose registration never
// finished.
void makeClassroom(const std::filesystem::path& folder) {
    learner_fixture::writeRegister(folder, {}, kLoginWidth, kNameWidth, dbase::kRecordsCodePage);
    DbaseRecordsStore store(folder);
    const std::vector<std::pair<std::string, std::string>> learners{
        {"aigul", "Айгүл Қожахметова"},
        {"әлихан", "Әлихан Ғабиден Ұлықбек Өмірзақ Һәкім Үңгіров"},
        {"petr", "Пётр Ёлкин"}};
    for (const auto& [login, name] : learners)
        ASSERT_FALSE(store.registerLearner(threeUnits(), {true, "", name, login}).refusal);
    auto record = store.locate("әлихан");
    record->setUnitFlags({"01x01x01", "02x01x01"}, false);
    record->post();
    store.appendJournal({"әлихан",
                         JournalEvent::TestEnded,
                         JournalTest::Unit,
                         {"01", "01", "01"},
                         5,
                         4,
                         "80",
                         true,
                         ""});
    store.appendJournal({"aigul",
                         JournalEvent::TestStarted,
                         JournalTest::Block,
                         {"01", "01", ""},
                         0,
                         0,
                         "",
                         std::nullopt,
                         ""});
    store.appendJournal(
        {"", JournalEvent::TestEnded, JournalTest::Free, {}, 3, 0, "0", std::nullopt, ""});
    LearnerRecord::add(folder, "unfinished"); // no register record
}

} // namespace

TEST(RecordsTransfer, ImportThenExportGivesTheSameTablesCellByCell) {
    PG_TEST_SERVER_OR_SKIP();
    ScratchDir original, exported;
    makeClassroom(original.path());
    const Classroom read = readClassroom(original.path());
    ASSERT_EQ(read.learners.size(), 3u);
    ASSERT_EQ(read.trajectories.size(), 4u);
    ASSERT_EQ(read.journal.size(), 3u);

    const CourseIdentity course{"transfer " + std::to_string(::getpid()),
                                catalogueUnitKeys(threeUnits())};
    PostgresRecordsStore server(pg_test::uri(), course, content::Language::Kazakh);
    EXPECT_EQ(server.importClassroom(read), 1); // the unfinished registration stays behind
    EXPECT_EQ(server.locate("әлихан")->findNextUnit()->key, "01x01x02");
    EXPECT_EQ(dueTest(server, "aigul"), (DueTest{JournalTest::Block, {"01", "01", ""}}));

    // A second import of the same classroom would give its logins twice: refused whole.
    EXPECT_THROW(server.importClassroom(read), DataError);
    EXPECT_EQ(server.exportClassroom().learners.size(), 3u);

    const Classroom back = server.exportClassroom();
    writeClassroom(exported.path(), threeUnits(), back);
    Classroom expected = read;
    expected.trajectories.pop_back(); // "unfinished"
    EXPECT_EQ(readClassroom(exported.path()), expected);

    for (const char* table : {"user.dbf", "journal.dbf"}) {
        const std::string dump = dbfreadDump(original / table);
        EXPECT_NE(dump.find("\"records\""), std::string::npos) << dump;
        EXPECT_EQ(dbfreadDump(exported / table), dump) << table;
    }
    // The trajectory table: the same layout and the same rows, the unfinished one excepted.
    const std::string originalTrajectories = dbfreadDump(original / "traektory.dbf");
    const std::string exportedTrajectories = dbfreadDump(exported / "traektory.dbf");
    const auto rowsAt = originalTrajectories.find("\"records\"");
    ASSERT_NE(rowsAt, std::string::npos) << originalTrajectories;
    EXPECT_EQ(exportedTrajectories.substr(0, rowsAt), originalTrajectories.substr(0, rowsAt));
    EXPECT_EQ(exportedTrajectories,
              originalTrajectories.substr(0, originalTrajectories.rfind(", {")) + "]}");
    for (const char* cpg : {"user.cpg", "traektory.cpg", "journal.cpg"})
        EXPECT_TRUE(std::filesystem::exists(exported / cpg)) << cpg;
}

// An import that fails at its last journal entry (a count the server's column cannot hold) leaves
// nothing of the classroom: its learners, trajectories and earlier entries go with it.
TEST(RecordsTransfer, ImportFailingAtTheJournalLeavesNothing) {
    PG_TEST_SERVER_OR_SKIP();
    const CourseIdentity course{"failed import " + std::to_string(::getpid()),
                                catalogueUnitKeys(threeUnits())};
    PostgresRecordsStore server(pg_test::uri(), course, content::Language::English);
    Classroom classroom;
    classroom.learners = {{"ann", "Ann Lee"}};
    classroom.trajectories = {{"ann", {{"01x01x01", false}, {"01x01x02", true}}}};
    const JournalEntry started{
        "ann",        JournalEvent::SessionStart, JournalTest::None, {}, 0, 0, "",
        std::nullopt, "2026-03-01T09:00:00Z"};
    JournalEntry tooMany = started;
    tooMany.event = JournalEvent::TestEnded;
    tooMany.test = JournalTest::Free;
    tooMany.questions = 5'000'000'000;
    classroom.journal = {started, started, tooMany};
    EXPECT_THROW(server.importClassroom(classroom), DataError);
    EXPECT_EQ(server.exportClassroom(), Classroom{});
}
