#include "learner/journal.h"

#include "content/folder_bounds.h"
#include "dbase/table.h"
#include "learner/trajectory.h"
#include "learner/whole_table.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <utility>

namespace learner {

namespace {

// The name of the temporary tables the journal is made under.
constexpr std::string_view kJournalStem = "journal";

constexpr std::array<std::pair<JournalEvent, std::string_view>, 6> kEventNames{{
    {JournalEvent::SessionStart, "session start"},
    {JournalEvent::SessionEnd, "session end"},
    {JournalEvent::TestStarted, "test started"},
    {JournalEvent::TestEnded, "test ended"},
    {JournalEvent::TrajectoryEdited, "trajectory edited"},
    {JournalEvent::TrajectoryChosen, "trajectory chosen"},
}};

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

std::string storedPercent(const std::string& percent) {
    const auto digits = percent.find_first_not_of(' ');
    return digits == std::string::npos ? "" : percent.substr(digits);
}

namespace {

long numberOf(const std::string& text) {
    return text.empty() ? 0 : std::stol(text);
}

} // namespace

std::filesystem::path journalPath(const std::filesystem::path& recordsDir) {
    return content::recordsFile(recordsDir, kJournalTable);
}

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
    if (!std::filesystem::exists(path)) {
        removeStaleTemporaryTables(recordsDir, kJournalStem);
        createWholeTable(recordsDir, path, kJournalStem, journalFields(), dbase::kRecordsCodePage);
    }
    auto table = dbase::Table::open(path, dbase::Access::ReadWrite);
    // A field that cannot take its text throws before post(): the table's destructor then
    // discards the appended record, so nothing is written.
    table.append();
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

// The entries of the journal in the order written: every learner's, or only `login`'s.
std::vector<JournalEntry> readEntries(const std::filesystem::path& recordsDir,
                                      const std::optional<std::string>& login) {
    const auto path = journalPath(recordsDir);
    if (!std::filesystem::exists(path))
        return {};
    auto table = dbase::Table::open(path);
    std::vector<JournalEntry> entries;
    for (table.first(); !table.isEmpty() && !table.eof(); table.next()) {
        std::string entryLogin = table.text("login");
        if (login && entryLogin != *login)
            continue;
        const auto event = valueOf(kEventNames, table.text("event"));
        const auto test = valueOf(kTestNames, table.text("test"));
        if (!event || !test)
            continue;
        entries.push_back({std::move(entryLogin),
                           *event,
                           *test,
                           {table.text("kodbl"), table.text("kodmod"), table.text("kodun")},
                           numberOf(table.text("questions")),
                           numberOf(table.text("right")),
                           table.text("percent"),
                           table.logical("passed"),
                           table.text("stamp")});
    }
    return entries;
}

} // namespace

std::vector<JournalEntry> readJournal(const std::filesystem::path& recordsDir,
                                      std::string_view login) {
    return readEntries(recordsDir, storedForm(login));
}

std::vector<JournalEntry> readWholeJournal(const std::filesystem::path& recordsDir) {
    return readEntries(recordsDir, std::nullopt);
}

std::optional<DueTest> dueTest(const std::vector<JournalEntry>& journal) {
    std::vector<DueTest> due;
    for (const auto& entry : journal) {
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
    if (due.empty())
        return std::nullopt;
    return due.front();
}

} // namespace learner
