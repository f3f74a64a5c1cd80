#pragma once
// The words of the gradebook (headings, states, notes, a learner's history) in one interface
// language, and the cells made of them.
#include "content/language.h"
#include "learner/journal.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace report {

struct ReportWording {
    content::Language language;
    std::string_view title; // "Learners' progress"
    std::string_view name;  // column headings ...
    std::string_view login;
    std::string_view toStudy;
    std::string_view studied;
    std::string_view noTest; // units off the road without a unit test
    std::string_view perCent;
    std::string_view currentLesson;
    std::string_view finalTest;
    std::string_view lastActivity;
    std::string_view timeSpent;                   // HTML: hours and minutes
    std::string_view minutesSpent;                // CSV: whole minutes
    std::string_view attempts;                    // "Attempts", before each kind of test
    std::array<std::string_view, 6> attemptKinds; // report::kAttemptKinds, short
    std::string_view progress;                    // the HTML bar's column
    std::string_view lastPerCent;                 // a unit's last test, per cent
    std::string_view bestPerCent;                 // a unit's best test, per cent
    std::string_view unitTests;                   // the HTML grid's heading
    std::string_view gridLegend;                  // what the grid's colours and numbers mean
    std::string_view finished;                    // current lesson of a learner with nothing left
    std::string_view noTrajectory; // current lesson of a learner without a trajectory record
    std::string_view noJournal;    // last activity of a learner without a journal entry
    std::string_view untested;     // a unit cell: off the road without a unit test
    std::string_view due;          // a test the next login is taken to
    std::string_view passed;       // the final test passed, before its date
    std::string_view notReached;   // the final test
    std::string_view learnerCount; // "Learners:"
    std::string_view unitCount;    // "Units in the course:"
    std::string_view composedOn;   // "Composed:"
    std::string_view records;      // "Learners' records:", before the folder read
    std::string_view course;       // "Course:", before a course's title in a school's gradebook
    std::string_view noLearners;   // in place of the rows when the register is empty
    // A learner's history.
    std::string_view historyTitle;
    std::string_view time;
    std::string_view event;
    std::string_view test;
    std::string_view scope;
    std::string_view questions;
    std::string_view right;
    std::string_view verdict;
    std::string_view yes;
    std::string_view no;
    std::string_view noEntries; // a history without an entry
};

ReportWording reportWording(content::Language language);

struct CourseUnit;
struct LearnerProgress;
struct LearnerHistory;

// "01.02.03 Name": a unit as headings and cells name it ("01.02.03" when it has no name).
std::string unitText(const CourseUnit& unit);

// The current lesson's cell: the test the learner is due to take, unitText of the lesson, or the
// words for finished or for no trajectory record.
std::string currentLessonText(const LearnerProgress& learner, const ReportWording& words);

// The final test's cell: passed with its date, due, or not reached; empty without a journal.
std::string finalTestText(const LearnerProgress& learner, const ReportWording& words);

// A journal stamp's day in the local time of the report ("2026-03-01"); with `withTime` its
// time of day as well ("2026-03-01 14:15"). A stamp that is not one is shown as written.
std::string localTime(const std::string& stamp, bool withTime);

// An event and a test of the journal in `language` ("test ended", "block test").
std::string_view eventText(learner::JournalEvent event, content::Language language);
std::string_view testText(learner::JournalTest test, content::Language language);

// A learner's history as text cells, one row per entry in the order written: time (local, with
// the time of day), event, test, scope, questions, right answers, per cent, passed (the words for
// yes or no; empty without a verdict). Questions and right answers are empty for an event that is
// not a test's end.
using HistoryRow = std::array<std::string, 8>;
std::vector<HistoryRow> historyRows(const LearnerHistory& history, const ReportWording& words);

// A test's scope as codes: "01.02.03" (unit), "01.02" (block), "01" (module), "" (whole course).
std::string scopeText(const content::UnitCodes& scope);

} // namespace report
