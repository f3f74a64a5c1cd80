// The gradebook on a classroom with a journal (report_fixture::writeGradebookClassroom): the CSV
// read back by Python's csv module cell by cell, a learner's history in order, and the JSON and
// HTML forms of what the CSV checks; and the time a learner spent, session by session.
#include "gradebook.h"
#include "report_command.h"
#include "report_fixture.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

using report_fixture::CommandRun;
using report_fixture::gradebookDir;
using report_fixture::readBack;
using Rows = std::vector<std::vector<std::string>>;

namespace {

// The command with the report's local time in UTC, so that the journal's days read as written.
CommandRun run(const std::filesystem::path& scratch, std::vector<std::string> arguments) {
    // The words given become env TZ=UTC followed by the report executable and the caller's
    // arguments. env treats the leading NAME=VALUE word as a setting and runs the next word as the
    // program. That way only the child sees UTC, and the days it prints match the journal's
    // stamps.
    arguments.insert(arguments.begin(), {"TZ=UTC", REPORT_EXECUTABLE});
    return report_fixture::run(scratch, arguments, "env");
}

// Parses the command's standard output as CSV. It writes the output to read.csv, hands the file to
// readBack in "csv" mode, and takes the "rows" array as lists of strings.
Rows csvRows(const std::filesystem::path& scratch, const CommandRun& result) {
    const auto file = scratch / "read.csv";
    // Opened in binary so the bytes reach the file exactly as the command wrote them, line endings
    // included.
    std::ofstream(file, std::ios::binary) << result.out;
    return readBack(scratch, "csv", file)["rows"].get<Rows>();
}

// Three cells per unit: state, last per cent, best per cent.
std::vector<std::string> units(std::initializer_list<std::array<const char*, 3>> cells) {
    std::vector<std::string> row;
    for (const auto& unit : cells)
        row.insert(row.end(), unit.begin(), unit.end());
    return row;
}

// Takes the row by value so that it can append to it and return it. The result is a learner's
// sixteen summary cells followed by the unit cells.
std::vector<std::string> joined(std::vector<std::string> row,
                                const std::vector<std::string>& more) {
    row.insert(row.end(), more.begin(), more.end());
    return row;
}

} // namespace

TEST(GradebookCommand, CsvCheckedCellByCell) {
    ScratchDir scratch;
    // No --format is given, and the output is parsed as CSV. So CSV is what the command must write
    // by default.
    const auto result = run(scratch.path(), {gradebookDir().string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const Rows rows = csvRows(scratch.path(), result);
    // Seven rows: rows[0] is not checked here, rows[1] holds the headings, and rows[2] to rows[6]
    // hold the five learners.
    ASSERT_EQ(rows.size(), 7u);
    // Sixteen fixed headings come first, then three per unit, so the four units make 28 columns.
    std::vector<std::string> headings = {"Name",
                                         "Login",
                                         "Units to study",
                                         "Units studied",
                                         "Taken off without a test",
                                         "Studied, %",
                                         "Current lesson",
                                         "Final test",
                                         "Last activity",
                                         "Time spent, min",
                                         "Attempts: unit",
                                         "Attempts: block",
                                         "Attempts: module",
                                         "Attempts: final",
                                         "Attempts: placement",
                                         "Attempts: free"};
    for (const char* unit :
         {"01.01.01 Кіріспе", "01.01.02 Units & <tags>", "01.02.01 Сандар", "02.01.01 Қорытынды"}) {
        // The first eight bytes are the unit's codes, such as "01.01.01". The codes are plain
        // ASCII, so cutting by bytes never splits the multibyte Kazakh letters in the titles that
        // follow.
        const std::string codes = std::string(unit).substr(0, 8);
        headings.insert(headings.end(), {unit, codes + " last, %", codes + " best, %"});
    }
    EXPECT_EQ(rows[1], headings);

    // A unit passed with 100 per cent both last and best, shared by the two learners who finished
    // every unit.
    const std::vector<std::string> passedAll =
        units({{"1", "100", "100"}, {"1", "100", "100"}, {"1", "100", "100"}, {"1", "100", "100"}});
    // Rows appear in the gradebook's learner order. The 0 state with empty per cents marks a unit
    // never tried. Bob and Cy show how "no test" and "no journal" replace numbers rather than
    // leaving zeros.
    const Rows expected = {
        // Unit 1 three times: last 75, best 100; the second session, cut off, counts to its
        // last event (40 + 25 minutes); the module test is due.
        joined({"Ann Lee", "ann", "1", "3", "0", "75", "due: module test 01", "not reached",
                "2026-03-03", "65", "5", "1", "0", "0", "0", "0"},
               units({{"1", "75", "100"}, {"1", "75", "75"}, {"1", "75", "75"}, {"0", "", ""}})),
        // Taken off by hand: told apart, and not counted as studied.
        joined(
            {"Bob Hand", "bob", "1", "0", "3", "0", "02.01.01 Қорытынды", "not reached",
             "2026-03-04", "2", "0", "0", "0", "0", "0", "0"},
            units({{"no test", "", ""}, {"no test", "", ""}, {"no test", "", ""}, {"0", "", ""}})),
        // No journal: reported from the flags as before, marked.
        joined({"Cy Old", "cy", "3", "1", "", "25", "01.01.02 Units & <tags>", "", "no journal", "",
                "", "", "", "", "", ""},
               units({{"1", "", ""}, {"0", "", ""}, {"0", "", ""}, {"0", "", ""}})),
        // Killed with the final test on the screen: due, not finished.
        joined({"Dan Done", "dan", "0", "4", "0", "100", "due: final test", "due", "2026-03-05",
                "28", "4", "1", "1", "0", "0", "0"},
               passedAll),
        joined({"Eve Best", "eve", "0", "4", "0", "100", "finished", "passed 2026-03-06",
                "2026-03-06", "70", "4", "1", "1", "1", "1", "1"},
               passedAll),
    };
    // The learner rows start after the unchecked first row and the heading row, hence the offset
    // of 2.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(rows[i + 2], expected[i]) << "row " << i + 2;
}

TEST(GradebookCommand, LearnerHistoryInOrderInEveryFormat) {
    ScratchDir scratch;
    // With --learner the CSV is one learner's history: a titled row naming the learner, then a
    // column heading row, then one row per journal entry.
    const auto csv = run(scratch.path(), {gradebookDir().string(), "--learner", "ann"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    const Rows rows = csvRows(scratch.path(), csv);
    EXPECT_EQ(rows[1], (std::vector<std::string>{"# Learner's history", "Ann Lee", "ann"}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"Time", "Event", "Test", "Scope", "Questions",
                                                 "Right", "%", "Passed"}));
    // Three rows precede the entries (the unchecked first row, the history title and the column
    // headings), followed by Ann's 13 entries.
    ASSERT_EQ(rows.size(), 3u + 13);
    EXPECT_EQ(rows[3], (std::vector<std::string>{"2026-03-02 09:00", "session start", "", "", "",
                                                 "", "", ""}));
    // 2 right of 4 questions gives 50 per cent, below the pass, so Passed reads "no".
    EXPECT_EQ(rows[5], (std::vector<std::string>{"2026-03-02 09:10", "test ended", "unit test",
                                                 "01.01.01", "4", "2", "50", "no"}));
    EXPECT_EQ(rows[8], (std::vector<std::string>{"2026-03-02 09:30", "test started", "block test",
                                                 "01.01", "", "", "", ""}));
    EXPECT_EQ(rows.back(), (std::vector<std::string>{"2026-03-03 10:25", "test started",
                                                     "module test", "01", "", "", "", ""}));

    // In JSON the stamps keep their ISO form with Z. A started test carries no result: questions
    // and right are 0, per_cent is empty, passed is null, and a final test has no block, module or
    // unit codes.
    const auto json =
        run(scratch.path(), {gradebookDir().string(), "--learner", "dan", "--format", "json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const auto history = nlohmann::json::parse(json.out);
    EXPECT_EQ(history["name"], "Dan Done");
    ASSERT_EQ(history["entries"].size(), 10u);
    EXPECT_EQ(history["entries"].back(), (nlohmann::json{{"stamp", "2026-03-05T12:28:00Z"},
                                                         {"event", "test started"},
                                                         {"test", "final"},
                                                         {"kodbl", ""},
                                                         {"kodmod", ""},
                                                         {"kodun", ""},
                                                         {"questions", 0},
                                                         {"right", 0},
                                                         {"per_cent", ""},
                                                         {"passed", nullptr}}));

    // HTML goes to the file named by --output. Cy has no journal entries, so the page must say so
    // rather than show an empty table.
    const auto output = scratch.path() / "cy.html";
    const auto html = run(scratch.path(), {gradebookDir().string(), "--learner", "cy", "--format",
                                           "html", "--output", output.string()});
    ASSERT_EQ(html.exitCode, 0) << html.err;
    EXPECT_NE(readFile(output).find("The journal holds no entry of this learner."),
              std::string::npos);

    // An unknown login is an error: exit code 1, the message on standard error and nothing on
    // standard output.
    const auto unknown = run(scratch.path(), {gradebookDir().string(), "--learner", "zed"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_NE(unknown.err.find("no learner with the login zed"), std::string::npos) << unknown.err;
    EXPECT_EQ(unknown.out, "");
}

TEST(GradebookCommand, JsonAndHtmlCarryTheGradebook) {
    ScratchDir scratch;
    const auto json = run(scratch.path(), {gradebookDir().string(), "--format", "json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const auto report = nlohmann::json::parse(json.out);
    EXPECT_EQ(report["journal"], true);
    const auto& learners = report["learners"];
    ASSERT_EQ(learners.size(), 5u);
    const auto& ann = learners[0];
    // 65 minutes, the same figure the CSV shows, here in seconds: 65 × 60 = 3900.
    EXPECT_EQ(ann["seconds_spent"], 65 * 60);
    EXPECT_EQ(ann["last_activity"], "2026-03-03T10:25:00Z");
    EXPECT_EQ(ann["attempts"], (nlohmann::json{{"unit", 5},
                                               {"block", 1},
                                               {"module", 0},
                                               {"final", 0},
                                               {"placement", 0},
                                               {"free", 0}}));
    // The JSON uses null where the CSV leaves a per cent cell empty, as for Ann's untried fourth
    // unit.
    EXPECT_EQ(ann["unit_last"], (nlohmann::json{75, 75, 75, nullptr}));
    EXPECT_EQ(ann["unit_best"], (nlohmann::json{100, 75, 75, nullptr}));
    EXPECT_EQ(ann["due_test"],
              (nlohmann::json{{"test", "module"}, {"kodbl", "01"}, {"kodmod", ""}, {"kodun", ""}}));
    // A unit taken off by hand is the string "no_test", while an untried unit stays the number 0.
    EXPECT_EQ(learners[1]["units"], (nlohmann::json{"no_test", "no_test", "no_test", 0}));
    EXPECT_EQ(learners[1]["no_test"], 3);
    // Cy, with no journal, gets null for every journal-derived field. The CSV leaves those cells
    // empty or writes "no journal".
    EXPECT_EQ(learners[2]["journal"], false);
    EXPECT_TRUE(learners[2]["last_activity"].is_null());
    EXPECT_TRUE(learners[2]["no_test"].is_null());
    EXPECT_EQ(learners[3]["final_test"], "due");
    EXPECT_EQ(learners[3]["finished"], false);
    EXPECT_EQ(learners[4]["final_test"], "passed");
    EXPECT_EQ(learners[4]["final_test_passed"], "2026-03-06T13:00:00Z");
    EXPECT_EQ(learners[4]["finished"], true);

    const auto output = scratch.path() / "gradebook.html";
    // The HTML page holds two tables: the summary and the per-unit grid.
    const auto html = run(
        scratch.path(), {gradebookDir().string(), "--format", "html", "--output", output.string()});
    ASSERT_EQ(html.exitCode, 0) << html.err;
    const auto tables = readBack(scratch.path(), "html", output)["tables"];
    ASSERT_EQ(tables.size(), 2u);
    // Cells 6 to 10 of Ann's summary row. The time is 65 minutes shown as 1:05 in hours and
    // minutes, and the attempts are joined by slashes in the order unit, block, module, final,
    // placement, free.
    const auto annRow = tables[0]["rows"][0]["cells"].get<std::vector<std::string>>();
    EXPECT_EQ(std::vector<std::string>(annRow.begin() + 6, annRow.begin() + 11),
              (std::vector<std::string>{"due: module test 01", "not reached", "2026-03-03", "1:05",
                                        "5/1/0/0/0/0"}));
    // The grid: a column per unit, the last per cent with the best in brackets.
    EXPECT_EQ(tables[1]["headings"],
              (nlohmann::json{"Name", "01.01.01", "01.01.02", "01.02.01", "02.01.01"}));
    // The best per cent appears in brackets only where it differs from the last. Ann's unit 1
    // shows 75 (100), her other tried units show just 75, and an untried unit is empty.
    EXPECT_EQ(tables[1]["rows"][0]["cells"],
              (nlohmann::json{"Ann Lee", "75 (100)", "75", "75", ""}));
    const std::string page = readFile(output);
    // Bob's grid cells carry no text, so the check looks in the raw page for the class=n cells
    // that set them apart.
    EXPECT_NE(page.find("<tr><td>Bob Hand</td><td class=n></td><td class=n></td><td class=n>"),
              std::string::npos)
        << "units taken off by hand are not told apart in the grid";
}

TEST(Gradebook, TimeSpentIsTheSumOfSessionsEachToItsEndOrLastEvent) {
    using learner::JournalEvent;
    // Builds a journal entry with only its event and stamp set; the other fields keep their
    // defaults.
    const auto at = [](JournalEvent event, const char* stamp) {
        learner::JournalEntry entry;
        entry.event = event;
        entry.stamp = stamp;
        return entry;
    };
    // Each case gives the entries and the seconds they must add up to. A killed session counts to
    // its last event: 10:00 to 10:10 is 600 seconds, plus 300 for 11:00 to 11:05, making 900. An
    // end with no open session and an unreadable stamp are passed over, leaving 60. An end stamped
    // before its start adds 0.
    const struct {
        const char* name;
        std::vector<learner::JournalEntry> entries;
        long seconds;
    } cases[] = {
        {"ended",
         {at(JournalEvent::SessionStart, "2026-03-01T10:00:00Z"),
          at(JournalEvent::SessionEnd, "2026-03-01T10:30:00Z")},
         1800},
        {"killed, then a new session",
         {at(JournalEvent::SessionStart, "2026-03-01T10:00:00Z"),
          at(JournalEvent::TrajectoryEdited, "2026-03-01T10:10:00Z"),
          at(JournalEvent::SessionStart, "2026-03-01T11:00:00Z"),
          at(JournalEvent::SessionEnd, "2026-03-01T11:05:00Z")},
         900},
        {"an end without a start, a stamp that is not one",
         {at(JournalEvent::SessionEnd, "2026-03-01T09:00:00Z"),
          at(JournalEvent::SessionStart, "2026-03-01T10:00:00Z"),
          at(JournalEvent::TrajectoryEdited, "yesterday"),
          at(JournalEvent::SessionEnd, "2026-03-01T10:01:00Z")},
         60},
        {"the clock set back",
         {at(JournalEvent::SessionStart, "2026-03-01T10:00:00Z"),
          at(JournalEvent::SessionEnd, "2026-03-01T09:00:00Z")},
         0},
    };
    // Only the entries vary; the second and third arguments stay empty and zero in every case.
    for (const auto& c : cases)
        EXPECT_EQ(report::gradebookOf(c.entries, {}, 0).secondsSpent, c.seconds) << c.name;
}
