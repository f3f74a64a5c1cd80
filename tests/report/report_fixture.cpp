/*
 * Builds course folders on disk for the report tests: a generated course, an empty register in a
 * chosen code page, learners registered with some units studied, and journals with fixed stamps.
 * The classroom and gradebook classroom are built once per process in scratch folders that live as
 * long as the process, and each call returns the same path. Tests that change a course copy it
 * first, since every test sees the same folder.
 */
#include "report_fixture.h"
#include "scratch_dir.h"

#include "learner_fixture.h"

#include "course_source.h"
#include "course_writer.h"

#include "dbase/table.h"
#include "learner/learner_register.h"
#include "learner/trajectory.h"

namespace report_fixture {

namespace {

// Pads to two digits: 7 gives "07", 12 gives "12"; 100 and more keep all their digits.
std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// With exactly kClassroomUnits units it builds the classroom's fixed layout and names; any other
// count gets a generated grid and names "Unit 1", "Unit 2" and so on.
course_builder::Course course(int units, content::Language language) {
    static const char* kClassroomNames[kClassroomUnits] = {"Кіріспе", "Units & <tags>", "Сандар",
                                                           "Қорытынды"};
    course_builder::Course course;
    course.record = {"Математика", "", true, content::kazFlagOf(language)};
    for (int n = 0; n < units; ++n) {
        // The classroom's 4 units: 01.01.01, 01.01.02, 01.02.01, 02.01.01; larger courses 10 to
        // a module and 10 modules to a block.
        const bool classroom = units == kClassroomUnits;
        // Larger courses: n = 123 gives block 2, module 3 and unit 4, so codes 02.03.04. In the
        // classroom, n = 3 gives block 2, n = 2 module 2 and n = 1 unit 2.
        const int block = classroom ? (n == 3 ? 2 : 1) : n / 100 + 1;
        const int module = classroom ? (n == 2 ? 2 : 1) : n / 10 % 10 + 1;
        const int unit = classroom ? (n == 1 ? 2 : 1) : n % 10 + 1;
        const std::string kodbl = twoDigits(block), kodmod = twoDigits(module);
        // A block or module is added only when its code differs from the last one; this works
        // because n rises and the codes never go back.
        if (course.blocks.empty() || course.blocks.back().kodbl != kodbl)
            course.blocks.push_back({kodbl, "Block " + kodbl});
        if (course.modules.empty() || course.modules.back().kodbl != kodbl ||
            course.modules.back().kodmod != kodmod)
            course.modules.push_back({kodbl, kodmod, "Module " + kodmod});
        course.units.push_back({kodbl, kodmod, twoDigits(unit),
                                classroom ? kClassroomNames[n] : "Unit " + std::to_string(n + 1)});
    }
    course_builder::addStandardContent(course);
    return course;
}

} // namespace

void writeCourse(const std::filesystem::path& dir, int units, content::Language language,
                 dbase::CodePage registerCodePage) {
    // EarlierLearners::Drop is passed so that no learner data comes with the written course.
    course_builder::writeCourse(course(units, language), dir,
                                course_builder::EarlierLearners::Drop);
    // The register as a course supplies it, in the code page asked for.
    dbase::Table::remove(dir / "user.dbf");
    // The register the writer made is replaced by an empty one, so only the fixture's own
    // registrations fill it.
    learner_fixture::writeRegister(dir, {}, 20, 60, registerCodePage);
}

// Adds a row to user.dbf and nothing else, for a learner without the records registration makes;
// the classroom's anna is reported with no trajectory record.
void appendToRegisterOnly(const std::filesystem::path& dir, const std::string& login,
                          const std::string& name) {
    auto table = dbase::Table::open(dir / "user.dbf", dbase::Access::ReadWrite);
    table.append();
    table.setText("login", login);
    table.setText("fio", name);
    table.post();
}

void registerWithStudied(const std::filesystem::path& dir, const coursedb::CourseDb& course,
                         const std::string& login, const std::string& name,
                         const std::vector<int>& studied) {
    // A refused registration throws, so a fixture never silently lacks a learner.
    const auto outcome = learner::registerLearner(dir, course, {true, "", name, login});
    if (outcome.refusal)
        throw DataError("fixture: registration of " + login + " refused");
    if (studied.empty())
        return;
    auto record = learner::LearnerRecord::require(dir, login);
    const auto keys = record.unitKeys();
    // Indexes count from 0 in course order; keys.at throws for an index past the last unit.
    // Clearing a unit's flag marks it studied: jo's {0, 1} shows as unit states 1, 1, 0, 0 and 50
    // per cent.
    for (const int unit : studied)
        record.setUnitFlag(keys.at(static_cast<std::size_t>(unit)), false);
    record.post();
}

// Registered out of name order, and with two learners of the same name, so the report's sorting is
// what puts them in order.
void writeClassroom(const std::filesystem::path& dir) {
    writeCourse(dir, kClassroomUnits, content::Language::Kazakh);
    const coursedb::CourseDb course(dir / "unit.mdb");
    registerWithStudied(dir, course, "ivan", "Иванов Иван", {});
    registerWithStudied(dir, course, "ivan2", "Иванов Иван", {0});
    registerWithStudied(dir, course, "jo", "=Smith \"Jo\", <b>& Co</b>", {0, 1});
    registerWithStudied(dir, course, "bauyrzhan", "Ахметов Бауыржан", {0, 1, 2, 3});
    // Anna is added between registrations, so she does not end the register either.
    appendToRegisterOnly(dir, "anna", "Петрова Анна");
    registerWithStudied(dir, course, "ilyas", kKazakhName, {0, 2});
}

void writeJournal(const std::filesystem::path& dir,
                  const std::vector<learner::JournalEntry>& entries) {
    // Entries are appended first; each record's stamp is then set to the entry's own, whatever
    // appendJournal wrote.
    for (const auto& entry : entries)
        learner::appendJournal(dir, entry);
    auto journal = dbase::Table::open(learner::journalPath(dir), dbase::Access::ReadWrite);
    journal.first();
    // Skips the records that were there before: with 3 already and 5 appended, 3 next() calls
    // reach the first new one. This relies on the new records being the last ones.
    for (long i = 0; i < journal.recordCount() - static_cast<long>(entries.size()); ++i)
        journal.next();
    for (const auto& entry : entries) {
        journal.edit();
        journal.setText("stamp", entry.stamp);
        journal.post();
        journal.next();
    }
}

namespace {

using learner::JournalEvent;
using learner::JournalTest;

// Shorthands of the gradebook classroom's journal: an event, a test begun or made due, a test
// ended with its result.
learner::JournalEntry event(const std::string& login, JournalEvent what, const std::string& stamp) {
    learner::JournalEntry entry;
    entry.login = login;
    entry.event = what;
    entry.stamp = stamp;
    return entry;
}

learner::JournalEntry started(const std::string& login, JournalTest test, content::UnitCodes scope,
                              const std::string& stamp) {
    auto entry = event(login, JournalEvent::TestStarted, stamp);
    entry.test = test;
    entry.scope = std::move(scope);
    return entry;
}

learner::JournalEntry ended(const std::string& login, JournalTest test, content::UnitCodes scope,
                            long questions, long right, std::optional<bool> passed,
                            const std::string& stamp) {
    // An ended test carries everything a started one does, with the event switched and the result
    // added.
    auto entry = started(login, test, std::move(scope), stamp);
    entry.event = JournalEvent::TestEnded;
    entry.questions = questions;
    entry.right = right;
    // Per cent of right answers rounded half up: 2 right of 3 gives (400 + 3) / 6 = 67. Callers
    // always pass at least one question.
    entry.percent = std::to_string((right * 200 + questions) / (2 * questions));
    entry.passed = passed;
    return entry;
}

// The classroom's four units in course order.
const content::UnitCodes kUnit1{"01", "01", "01"}, kUnit2{"01", "01", "02"},
    kUnit3{"01", "02", "01"}, kUnit4{"02", "01", "01"};

// Every unit passed with one question right, with the group tests the passes make due, from
// hh:mm on the day `day` (2026-03-DD) at 5-minute steps.
std::vector<learner::JournalEntry> everyUnitPassed(const std::string& login, const std::string& day,
                                                   int minute) {
    // The hour is fixed at 12, so minute plus the 28 the sequence spans must stay under 60; minute
    // 5 gives ...T12:05:00Z.
    const auto at = [&](int m) {
        return "2026-03-" + day + "T12:" + (m < 10 ? "0" : "") + std::to_string(m) + ":00Z";
    };
    // Passing units 2 and 3 makes the block and module tests due, each started at its unit's
    // stamp. The list ends with the final test started but not ended, so a caller decides whether
    // it finishes.
    return {ended(login, JournalTest::Unit, kUnit1, 1, 1, true, at(minute)),
            ended(login, JournalTest::Unit, kUnit2, 1, 1, true, at(minute + 5)),
            started(login, JournalTest::Block, {"01", "01", ""}, at(minute + 5)),
            ended(login, JournalTest::Block, {"01", "01", ""}, 1, 1, true, at(minute + 10)),
            ended(login, JournalTest::Unit, kUnit3, 1, 1, true, at(minute + 15)),
            started(login, JournalTest::Module, {"01", "", ""}, at(minute + 15)),
            ended(login, JournalTest::Module, {"01", "", ""}, 1, 1, true, at(minute + 20)),
            ended(login, JournalTest::Unit, kUnit4, 1, 1, true, at(minute + 28)),
            started(login, JournalTest::Final, {}, at(minute + 28))};
}

} // namespace

// Five learners in English: ann part-way with retaken units, bob with only a trajectory edit, cy
// with no journal, and dan and eve through every unit, where only eve ends the final test.
void writeGradebookClassroom(const std::filesystem::path& dir) {
    writeCourse(dir, kClassroomUnits, content::Language::English);
    const coursedb::CourseDb course(dir / "unit.mdb");
    registerWithStudied(dir, course, "ann", "Ann Lee", {0, 1, 2});
    registerWithStudied(dir, course, "bob", "Bob Hand", {0, 1, 2});
    registerWithStudied(dir, course, "cy", "Cy Old", {0});
    registerWithStudied(dir, course, "dan", "Dan Done", {0, 1, 2, 3});
    registerWithStudied(dir, course, "eve", "Eve Best", {0, 1, 2, 3});

    // Entries are not in stamp order: ann's second day comes after bob's later session, so
    // anything that reads the journal must go by stamp, not by record order.
    std::vector<learner::JournalEntry> journal = {
        event("ann", JournalEvent::SessionStart, "2026-03-02T09:00:00Z"),
        started("ann", JournalTest::Unit, kUnit1, "2026-03-02T09:05:00Z"),
        ended("ann", JournalTest::Unit, kUnit1, 4, 2, false, "2026-03-02T09:10:00Z"),
        ended("ann", JournalTest::Unit, kUnit1, 4, 4, true, "2026-03-02T09:20:00Z"),
        ended("ann", JournalTest::Unit, kUnit2, 4, 3, true, "2026-03-02T09:30:00Z"),
        started("ann", JournalTest::Block, {"01", "01", ""}, "2026-03-02T09:30:00Z"),
        event("ann", JournalEvent::SessionEnd, "2026-03-02T09:40:00Z"),
        event("bob", JournalEvent::SessionStart, "2026-03-04T08:00:00Z"),
        event("bob", JournalEvent::TrajectoryEdited, "2026-03-04T08:01:00Z"),
        event("bob", JournalEvent::SessionEnd, "2026-03-04T08:02:00Z"),
        event("ann", JournalEvent::SessionStart, "2026-03-03T10:00:00Z"),
        ended("ann", JournalTest::Block, {"01", "01", ""}, 2, 2, true, "2026-03-03T10:05:00Z"),
        event("ann", JournalEvent::TrajectoryEdited, "2026-03-03T10:10:00Z"),
        ended("ann", JournalTest::Unit, kUnit1, 4, 3, true, "2026-03-03T10:15:00Z"),
        ended("ann", JournalTest::Unit, kUnit3, 4, 3, true, "2026-03-03T10:25:00Z"),
        started("ann", JournalTest::Module, {"01", "", ""}, "2026-03-03T10:25:00Z"),
        event("dan", JournalEvent::SessionStart, "2026-03-05T12:00:00Z"),
        event("eve", JournalEvent::SessionStart, "2026-03-06T12:00:00Z"),
        ended("eve", JournalTest::Placement, {}, 5, 4, std::nullopt, "2026-03-06T12:01:00Z"),
        ended("eve", JournalTest::Free, {}, 3, 3, std::nullopt, "2026-03-06T12:02:00Z"),
    };
    for (const auto& entry : everyUnitPassed("dan", "05", 0))
        journal.push_back(entry);
    for (const auto& entry : everyUnitPassed("eve", "06", 10))
        journal.push_back(entry);
    // Eve ends the final test her sequence began: 9 of 10 gives (1800 + 10) / 20 = 90.
    journal.push_back(ended("eve", JournalTest::Final, {}, 10, 9, true, "2026-03-06T13:00:00Z"));
    journal.push_back(event("eve", JournalEvent::SessionEnd, "2026-03-06T13:10:00Z"));
    writeJournal(dir, journal);
}

const std::filesystem::path& classroomDir() {
    // Function-local statics: the folder is made and the classroom written on the first call only,
    // and the folder lasts until the process ends.
    static const ScratchDir folder;
    static const std::filesystem::path dir = [] {
        writeClassroom(folder.path() / "course");
        return folder.path() / "course";
    }();
    return dir;
}

const std::filesystem::path& gradebookDir() {
    // Built once, like the classroom, in a scratch folder of its own.
    static const ScratchDir folder;
    static const std::filesystem::path dir = [] {
        writeGradebookClassroom(folder.path() / "course");
        return folder.path() / "course";
    }();
    return dir;
}

} // namespace report_fixture
