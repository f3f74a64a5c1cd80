/*
 * Keeps the append-only event journal as a dBASE table. appendJournal creates the table whole on
 * its first use, then adds one record per call, opened for appending only. readJournal and
 * readWholeJournal scan it in record order through one shared reader. Two name tables map each
 * event and test to its stored text and back, so writing and reading agree. dueTests replays one
 * learner's entries to find group and final tests that were started and not ended.
 */
#include "learner/journal.h"

#include "common/data_error.h"
#include "content/folder_bounds.h"
#include "dbase/table.h"
#include "learner/trajectory.h"
#include "learner/whole_table.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <ctime>
#include <utility>

namespace learner {

namespace {

// The name of the temporary tables the journal is made under.
constexpr std::string_view kJournalStem = "journal";

// All six events are listed, so nameOf always finds one. The longest names have 17 characters,
// within the 20 of the event column.
constexpr std::array<std::pair<JournalEvent, std::string_view>, 6> kEventNames{{
    {JournalEvent::SessionStart, "session start"},
    {JournalEvent::SessionEnd, "session end"},
    {JournalEvent::TestStarted, "test started"},
    {JournalEvent::TestEnded, "test ended"},
    {JournalEvent::TrajectoryEdited, "trajectory edited"},
    {JournalEvent::TrajectoryChosen, "trajectory chosen"},
}};

// All seven tests are listed, with None as an empty name. The longest name, "placement", fits the
// test column's 10 characters.
constexpr std::array<std::pair<JournalTest, std::string_view>, 7> kTestNames{{
    {JournalTest::None, ""},
    {JournalTest::Unit, "unit"},
    {JournalTest::Block, "block"},
    {JournalTest::Module, "module"},
    {JournalTest::Final, "final"},
    {JournalTest::Placement, "placement"},
    {JournalTest::Free, "free"},
}};

template <typename Value, std::size_t N>
std::string_view nameOf(const std::array<std::pair<Value, std::string_view>, N>& names,
                        Value value) {
    return std::find_if(names.begin(), names.end(),
                        [value](const auto& name) { return name.first == value; })
        ->second;
}

// Exact, case-sensitive comparison with the stored text. A name missing from the table gives
// nullopt.
template <typename Value, std::size_t N>
std::optional<Value> valueOf(const std::array<std::pair<Value, std::string_view>, N>& names,
                             std::string_view text) {
    const auto found = std::find_if(names.begin(), names.end(),
                                    [text](const auto& name) { return name.second == text; });
    if (found == names.end())
        return std::nullopt;
    return found->first;
}

constexpr int kCodeWidth = 20;

// Column order and widths of a newly made journal. questions and right take up to five digits and
// percent three, enough for "100". stamp takes 20 characters, exactly the length of
// "YYYY-MM-DDTHH:MM:SSZ".
std::vector<dbase::FieldDef> journalFields() {
    return {
        dbase::characterField("login", kLoginWidth),
        dbase::characterField("event", 20),
        dbase::characterField("test", 10),
        dbase::characterField("kodbl", kCodeWidth),
        dbase::characterField("kodmod", kCodeWidth),
        dbase::characterField("kodun", kCodeWidth),
        {"questions", dbase::FieldType::Numeric, 5, 0},
        {"right", dbase::FieldType::Numeric, 5, 0},
        {"percent", dbase::FieldType::Numeric, 3, 0},
        dbase::logicalField("passed"),
        dbase::characterField("stamp", 20),
    };
}

} // namespace

std::string journalStampNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    std::array<char, 32> text{};
    // The stamp is 20 characters, well inside the 32-byte buffer. strftime returns 0 on failure,
    // which gives an empty string.
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%SZ", &utc);
    return std::string(text.data(), length);
}

std::string_view journalEventName(JournalEvent event) {
    return nameOf(kEventNames, event);
}

std::string_view journalTestName(JournalTest test) {
    return nameOf(kTestNames, test);
}

std::optional<JournalEvent> journalEventNamed(std::string_view name) {
    return valueOf(kEventNames, name);
}

std::optional<JournalTest> journalTestNamed(std::string_view name) {
    return valueOf(kTestNames, name);
}

// Drops only leading blanks: "  75" becomes "75", and an empty or all-blank text becomes "".
std::string storedPercent(const std::string& percent) {
    const auto digits = percent.find_first_not_of(' ');
    return digits == std::string::npos ? "" : percent.substr(digits);
}

namespace {

// A numeric field's value; 0 when it is empty or not a number (a record another program wrote).
long numberOf(const std::string& text) {
    long value = 0;
    const auto digits = text.find_first_not_of(' ');
    // from_chars parses the leading digits and leaves value untouched on failure. So " 12" gives
    // 12, "12x" gives 12, and "abc" stays 0.
    if (digits != std::string::npos)
        std::from_chars(text.data() + digits, text.data() + text.size(), value);
    return value;
}

} // namespace

std::filesystem::path journalPath(const std::filesystem::path& recordsDir) {
    return content::recordsFile(recordsDir, kJournalTable);
}

// Narrows the lesson's codes to the level the test covers. For a lesson {B1, M2, U3}, a block test
// keeps {B1, M2, ""} and a module test keeps {B1, "", ""}. Every other test gets all three codes
// empty.
content::UnitCodes journalScope(JournalTest test, const content::UnitCodes& lesson) {
    switch (test) {
    case JournalTest::Unit:
        return lesson;
    case JournalTest::Block:
        return {lesson.kodbl, lesson.kodmod, ""};
    case JournalTest::Module:
        return {lesson.kodbl, "", ""};
    default:
        return {};
    }
}

void appendJournal(const std::filesystem::path& recordsDir, JournalEntry entry) {
    const auto path = journalPath(recordsDir);
    // The journal is made only when it is absent. Temporary tables under the journal stem are
    // cleared first, then createWholeTable builds the table with the journal's columns in the
    // records code page.
    if (!std::filesystem::exists(path)) {
        removeStaleTemporaryTables(recordsDir, kJournalStem);
        createWholeTable(recordsDir, path, kJournalStem, journalFields(), dbase::kRecordsCodePage);
    }
    // Opened for appending alone: the records already written are not read, so an event costs
    // the same however long the journal has grown.
    auto table = dbase::Table::openForAppend(path);
    // A field that cannot take its text throws before post(): the table's destructor then
    // discards the appended record, so nothing is written.
    table.append();
    // The login is written in its stored form, the same form readJournal compares against, so one
    // learner's entries match when read back.
    table.setText("login", storedForm(entry.login));
    table.setText("event", nameOf(kEventNames, entry.event));
    table.setText("test", nameOf(kTestNames, entry.test));
    table.setText("kodbl", entry.scope.kodbl);
    table.setText("kodmod", entry.scope.kodmod);
    table.setText("kodun", entry.scope.kodun);
    table.setText("questions", std::to_string(entry.questions));
    table.setText("right", std::to_string(entry.right));
    table.setText("percent", storedPercent(entry.percent));
    table.setLogical("passed", entry.passed);
    table.setText("stamp", entry.stamp.empty() ? journalStampNow() : entry.stamp);
    table.post();
}

namespace {

// Reads the journal's entries whose login passes `wanted`, in the order written.
template <typename Wanted>
std::vector<JournalEntry> readEntries(const std::filesystem::path& recordsDir,
                                      const Wanted& wanted) {
    const auto path = journalPath(recordsDir);
    if (!std::filesystem::exists(path))
        return {};
    auto table = dbase::Table::open(path);
    // Finds a column by name and throws DataError naming the table when it is missing. All eleven
    // columns are looked up before any record is read, so a table of another layout fails before
    // it yields entries.
    const auto field = [&table](std::string_view name) {
        const int index = table.fieldIndex(name);
        if (index < 0)
            throw DataError(table.path().string() + ": the journal has no field " +
                            std::string(name));
        return index;
    };
    const int login = field("login"), event = field("event"), test = field("test"),
              kodbl = field("kodbl"), kodmod = field("kodmod"), kodun = field("kodun"),
              questions = field("questions"), right = field("right"), percent = field("percent"),
              passed = field("passed"), stamp = field("stamp");
    std::vector<JournalEntry> entries;
    for (table.first(); !table.isEmpty() && !table.eof(); table.next()) {
        auto entryLogin = table.text(login);
        // The login filter runs before the names are parsed, so records of other learners cost no
        // more than one comparison.
        if (!wanted(entryLogin))
            continue;
        const auto entryEvent = valueOf(kEventNames, table.text(event));
        const auto entryTest = valueOf(kTestNames, table.text(test));
        // A record whose event or test name this program does not know is skipped, not reported.
        if (!entryEvent || !entryTest)
            continue;
        // Missing or non-numeric counts become 0 through numberOf. The percent and the stamp are
        // kept as the text read.
        entries.push_back({std::move(entryLogin),
                           *entryEvent,
                           *entryTest,
                           {table.text(kodbl), table.text(kodmod), table.text(kodun)},
                           numberOf(table.text(questions)),
                           numberOf(table.text(right)),
                           table.text(percent),
                           table.logical(passed),
                           table.text(stamp)});
    }
    return entries;
}

} // namespace

std::vector<JournalEntry> readJournal(const std::filesystem::path& recordsDir,
                                      std::string_view login) {
    // The caller's login is put into its stored form once, then compared for equality with each
    // record's login.
    const std::string stored = storedForm(login);
    return readEntries(recordsDir, [&stored](const std::string& entry) { return entry == stored; });
}

std::vector<JournalEntry> readWholeJournal(const std::filesystem::path& recordsDir) {
    return readEntries(recordsDir, [](const std::string&) { return true; });
}

// Replays the entries in order, keeping a list of open block, module and final tests, matched by
// kind and scope. A start adds a test unless it is already open, and an end removes it; all other
// events and test kinds are ignored. Example: start block {B1, M1}, start final, end block {B1,
// M1} leaves only the final.
std::vector<DueTest> dueTests(const std::vector<JournalEntry>& entries) {
    std::vector<DueTest> due;
    for (const auto& entry : entries) {
        if (entry.test != JournalTest::Block && entry.test != JournalTest::Module &&
            entry.test != JournalTest::Final)
            continue;
        const DueTest test{entry.test, entry.scope};
        const auto found = std::find(due.begin(), due.end(), test);
        if (entry.event == JournalEvent::TestStarted && found == due.end())
            due.push_back(test);
        else if (entry.event == JournalEvent::TestEnded && found != due.end())
            due.erase(found);
    }
    return due;
}

std::optional<DueTest> dueTest(const std::vector<JournalEntry>& journal) {
    const auto due = dueTests(journal);
    if (due.empty())
        return std::nullopt;
    return due.front();
}

} // namespace learner
