#pragma once
// The journal `journal.dbf` in the records folder: one record per event of a learner (a session
// begun or ended, a test started or ended, a trajectory chosen or edited), appended and never
// rewritten, so that every attempt is remembered. The layout is in docs/journal.md.
//
// Tables coursebook makes: the journal is created when it is first written (whole or not at all,
// learner/whole_table.h) in kRecordsCodePage with its .cpg; a course without it works as before.
// Every append opens the table for writing, so the record is written under the table's lock and
// flushed to the disk before appendJournal() returns.
//
// A test that became due is written as "test started" before the trajectory records what made it
// due, and "test ended" only once its outcomes are in the trajectory: a crash between the writes
// leaves a test that is asked again (dueTest), never one skipped.
//
// Errors: DataError naming the journal (or its folder) when it cannot be made, read or written;
// nothing else is written then.
#include "content/codes.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace learner {

inline constexpr std::string_view kJournalTable = "/journal.dbf";

enum class JournalEvent {
    SessionStart,
    SessionEnd,
    TestStarted, // a test was begun, or became due
    TestEnded,
    TrajectoryEdited,
    TrajectoryChosen,
};

enum class JournalTest { None, Unit, Block, Module, Final, Placement, Free };

struct JournalEntry {
    std::string login;
    JournalEvent event = JournalEvent::SessionStart;
    JournalTest test = JournalTest::None;
    // The unit's codes for a unit test; the group's codes for a block test (kodbl, kodmod) and a
    // module test (kodbl); empty otherwise.
    content::UnitCodes scope;
    long questions = 0;
    long right = 0;
    std::string percent;        // whole per cent as text; empty when the test gives none
    std::optional<bool> passed; // nullopt: no verdict (an event that is not a test's end)
    std::string stamp;          // UTC, "YYYY-MM-DDTHH:MM:SSZ"; empty: appendJournal writes the time
    bool operator==(const JournalEntry&) const = default;
};

// The names the journal stores for an event and a test ("test ended", "block"; "" for None).
std::string_view journalEventName(JournalEvent event);
std::string_view journalTestName(JournalTest test);

// The journal's path in `recordsDir` (found whatever its letter case on disk); throws DataError
// when it is a link that leads out of `recordsDir`.
std::filesystem::path journalPath(const std::filesystem::path& recordsDir);

// The scope a test over the lesson `lesson` is written with (see JournalEntry::scope).
content::UnitCodes journalScope(JournalTest test, const content::UnitCodes& lesson);

// The current time as a journal entry's stamp: UTC, "YYYY-MM-DDTHH:MM:SSZ".
std::string journalStampNow();

// The names events and tests are written with ("session start", "unit"), and back; nullopt for a
// name this program does not know.
std::string_view journalEventName(JournalEvent event);
std::string_view journalTestName(JournalTest test);
std::optional<JournalEvent> journalEventNamed(std::string_view name);
std::optional<JournalTest> journalTestNamed(std::string_view name);

// A percent as it is stored: the digits, without the blanks a numeric field is padded with.
std::string storedPercent(const std::string& percent);

// Appends `entry` with the current time (its own stamp when it has one: an entry carried over from
// another store), creating the journal first when it is missing.
void appendJournal(const std::filesystem::path& recordsDir, JournalEntry entry);

// Every entry of `login` (compared in the stored form, learner/trajectory.h) in the order written;
// empty when there is no journal. Records of events this program does not know are left out.
std::vector<JournalEntry> readJournal(const std::filesystem::path& recordsDir,
                                      std::string_view login);

// Every entry of every learner in the order written, read in one pass (a gradebook of a whole
// classroom); empty when there is no journal. Records of events this program does not know are
// left out.
std::vector<JournalEntry> readWholeJournal(const std::filesystem::path& recordsDir);

// A block, module or final test the learner was due to take and has no end for.
struct DueTest {
    JournalTest test = JournalTest::None;
    content::UnitCodes scope;
    bool operator==(const DueTest&) const = default;
};

// The group and final tests started (or made due) and not ended since, earliest first, among
// `entries` (one learner's, in the order written).
std::vector<DueTest> dueTests(const std::vector<JournalEntry>& entries);

// The earliest group or final test of one learner's `journal` started (or made due) and not ended
// since; nullopt when there is none.
std::optional<DueTest> dueTest(const std::vector<JournalEntry>& journal);

} // namespace learner
