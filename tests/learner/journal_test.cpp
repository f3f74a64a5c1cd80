// The journal: entries read back as written (by us and by python3-dbfread), the test a learner is
// due to take, and a journal that would be written through a link out of the records folder.
#include "common/data_error.h"
#include "learner/dbase_records_store.h"
#include "learner/journal.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <regex>

using namespace learner;
namespace fs = std::filesystem;

namespace {

// Runs the dump script under python3 through popen, with stderr merged into stdout, so the text
// that fails to parse below shows a failing script's message. If popen fails, the read loop never
// runs and the empty result then fails the JSON parse.
std::string dbfreadDump(const fs::path& table) {
    const std::string command =
        "/usr/bin/python3 '" DBFREAD_DUMP_SCRIPT "' '" + table.string() + "' 2>&1";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[4096];
    std::size_t n = 0;
    while (pipe != nullptr && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    if (pipe != nullptr)
        ::pclose(pipe);
    return output;
}

// Builds a TestStarted entry with zero counts, an empty percent, no verdict and an empty stamp.
// The braces follow JournalEntry's field order: login, event, test, scope, questions, right,
// percent, passed, stamp.
JournalEntry started(const std::string& login, JournalTest test, content::UnitCodes scope) {
    return {login, JournalEvent::TestStarted, test, std::move(scope), 0, 0, "", std::nullopt, ""};
}

// Builds a TestEnded entry with 3 of 3 right, percent "100" and a pass.
JournalEntry ended(const std::string& login, JournalTest test, content::UnitCodes scope) {
    return {login, JournalEvent::TestEnded, test, std::move(scope), 3, 3, "100", true, ""};
}

} // namespace

// Three entries are written by three roads: one through the store, then two by appendJournal on
// the folder. Only the first and third are ann's.
TEST(Journal, EntriesReadBackInOrderHereAndWithDbfread) {
    ScratchDir records;
    DbaseRecordsStore store(records.path());
    appendJournalEvent(store, "ann", JournalEvent::SessionStart);
    appendJournal(records.path(), started("bob", JournalTest::Unit, {"01", "02", "03"}));
    appendJournal(records.path(), {"ann",
                                   JournalEvent::TestEnded,
                                   JournalTest::Unit,
                                   {"01", "02", "03"},
                                   4,
                                   3,
                                   " 75",
                                   false,
                                   ""});

    // The login is asked with a trailing blank and still matches ann's two entries and not bob's,
    // so trailing blanks in the asked login do not count.
    const auto entries = readJournal(records.path(), "ann ");
    ASSERT_EQ(entries.size(), 2u);
    // The stamps are checked for their form only: the expected entries copy each stamp back,
    // because the moment of writing is not known to the test.
    const std::regex utc(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)");
    for (const auto& entry : entries)
        EXPECT_TRUE(std::regex_match(entry.stamp, utc)) << entry.stamp;
    // A session event reads back with test None, an empty scope, zero counts and no verdict.
    EXPECT_EQ(entries[0], (JournalEntry{"ann",
                                        JournalEvent::SessionStart,
                                        JournalTest::None,
                                        {},
                                        0,
                                        0,
                                        "",
                                        std::nullopt,
                                        entries[0].stamp}));
    // The percent written as " 75" reads back as "75", without the leading blank.
    EXPECT_EQ(entries[1], (JournalEntry{"ann",
                                        JournalEvent::TestEnded,
                                        JournalTest::Unit,
                                        {"01", "02", "03"},
                                        4,
                                        3,
                                        "75",
                                        false,
                                        entries[1].stamp}));
    EXPECT_EQ(readFile(records / "journal.cpg"), "RK1048");

    // A second, independent reader checks that the written table is a well-formed dBASE file.
    const std::string dump = dbfreadDump(records / "journal.dbf");
    nlohmann::json table;
    ASSERT_NO_THROW(table = nlohmann::json::parse(dump)) << dump;
    std::vector<std::string> names;
    for (const auto& field : table["fields"])
        names.push_back(field["name"]);
    // The scope is kept as three columns, kodbl, kodmod and kodun, between the test and the
    // counts.
    EXPECT_EQ(names,
              (std::vector<std::string>{"login", "event", "test", "kodbl", "kodmod", "kodun",
                                        "questions", "right", "percent", "passed", "stamp"}));
    // The dump is not filtered by login, so bob's entry is the second of the three records.
    ASSERT_EQ(table["records"].size(), 3u);
    const auto& last = table["records"][2];
    EXPECT_EQ(last["login"], "ann");
    EXPECT_EQ(last["event"], "test ended");
    EXPECT_EQ(last["test"], "unit");
    // kodun holds the third code of the scope {"01", "02", "03"}.
    EXPECT_EQ(last["kodun"], "03");
    EXPECT_EQ(last["questions"], 4);
    EXPECT_EQ(last["right"], 3);
    // To dbfread the percent is a number column: the text "75" reads as the integer 75.
    EXPECT_EQ(last["percent"], 75);
    EXPECT_EQ(last["passed"], false);
    EXPECT_EQ(last["stamp"], entries[1].stamp);
    EXPECT_EQ(table["records"][1]["passed"], nullptr); // no verdict: the empty logical
}

// With no journal yet, both readers answer "nothing", and neither of them creates a file in the
// folder.
TEST(Journal, NoJournalReadsEmptyAndIsNotMade) {
    ScratchDir records;
    DbaseRecordsStore store(records.path());
    EXPECT_TRUE(readJournal(records.path(), "ann").empty());
    EXPECT_FALSE(dueTest(store, "ann"));
    EXPECT_TRUE(fs::is_empty(records.path()));
}

// A test is due when it is a block, module or final test that ann started and did not later end
// for the same scope. When several are due, the earliest one started is returned.
TEST(Journal, DueTestIsTheEarliestGroupOrFinalTestStartedAndNotEnded) {
    const content::UnitCodes block{"01", "02", ""};
    const content::UnitCodes module{"01", "", ""};
    const struct {
        const char* name;
        std::vector<JournalEntry> entries;
        std::optional<DueTest> due;
    } cases[] = {
        {"started",
         {started("ann", JournalTest::Block, block)},
         DueTest{JournalTest::Block, block}},
        {"started and ended",
         {started("ann", JournalTest::Final, {}), ended("ann", JournalTest::Final, {})},
         std::nullopt},
        {"ended for another scope",
         {started("ann", JournalTest::Block, block),
          ended("ann", JournalTest::Block, {"01", "03", ""})},
         DueTest{JournalTest::Block, block}},
        {"another learner's", {started("bob", JournalTest::Module, module)}, std::nullopt},
        {"unit, placement and free tests are never due",
         {started("ann", JournalTest::Unit, {"01", "02", "03"}),
          started("ann", JournalTest::Placement, {}), started("ann", JournalTest::Free, {})},
         std::nullopt},
        {"two due: the earlier first",
         {started("ann", JournalTest::Module, module), started("ann", JournalTest::Block, block),
          started("ann", JournalTest::Module, module)},
         DueTest{JournalTest::Module, module}},
        {"the earlier ended: the later",
         {started("ann", JournalTest::Module, module), started("ann", JournalTest::Block, block),
          ended("ann", JournalTest::Module, module)},
         DueTest{JournalTest::Block, block}},
        {"asked again after its end",
         {started("ann", JournalTest::Final, {}), ended("ann", JournalTest::Final, {}),
          started("ann", JournalTest::Final, {})},
         DueTest{JournalTest::Final, {}}},
    };
    // Each case gets its own empty folder, so no entries leak from one case to the next.
    for (const auto& c : cases) {
        ScratchDir records;
        DbaseRecordsStore store(records.path());
        for (const auto& entry : c.entries)
            store.appendJournal(entry);
        // Only ann is asked, so bob's entries must never count for her.
        EXPECT_EQ(dueTest(store, "ann"), c.due) << c.name;
    }
}

// An append must not follow a link that points out of the records folder.
TEST(Journal, AJournalThatLinksOutIsRefusedAndTheFileOutsideIsKept) {
    ScratchDir records, outside;
    DbaseRecordsStore outsideStore(outside.path()), store(records.path());
    appendJournalEvent(outsideStore, "ann", JournalEvent::SessionStart);
    const std::string before = readFile(outside / "journal.dbf");
    // The journal in records becomes a link to the other folder's real journal.
    fs::create_symlink(outside / "journal.dbf", records / "journal.dbf");
    try {
        appendJournalEvent(store, "eve", JournalEvent::SessionStart);
        ADD_FAILURE() << "written through the link";
    } catch (const DataError& error) {
        // The error has to name the path inside records, not the link's target.
        EXPECT_NE(std::string(error.what()).find((records / "journal.dbf").string()),
                  std::string::npos)
            << error.what();
    }
    // The outside journal must keep its bytes exactly as they were before the refused append.
    EXPECT_EQ(readFile(outside / "journal.dbf"), before);
}
