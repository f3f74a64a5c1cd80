#include "csv_report.h"

#include "printable_text.h"
#include "report_wording.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace report {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Tabs and carriage returns, which spreadsheets also take as the start of a formula, are
// replaced before this check (printableText).
bool couldRunAsFormula(std::string_view text) {
    return !text.empty() && std::string_view("=+-@").find(text.front()) != std::string_view::npos;
}

// Appends one text field, its control characters replaced, quoted, and a comma. Numbers go
// unquoted, so that every spreadsheet takes them for numbers.
void appendField(std::string& out, std::string_view cell) {
    const std::string text = printableText(cell);
    out += '"';
    if (couldRunAsFormula(text))
        out += '\'';
    if (text.find('"') == std::string_view::npos) {
        out += text;
    } else {
        for (const char c : text) {
            if (c == '"')
                out += '"';
            out += c;
        }
    }
    out += "\",";
}

// Ends the row: its last comma becomes the line end.
void endRow(std::string& out) {
    out.back() = '\r';
    out += '\n';
}

// A number and its separator; only the separator without one. Written in place: the unit cells
// of a large classroom are ten million.
void appendNumber(std::string& out, std::optional<long> number) {
    if (number) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, *number).ptr;
        out.append(digits, end);
    }
    out += ',';
}

// A unit's cells, with their separators: its state (1 studied, 0 to study, `untestedCell` for a
// unit taken off without a test, empty when unknown), then its last and best unit-test per cent.
void appendUnitCells(std::string& out, const LearnerProgress& learner, std::size_t unit,
                     std::string_view untestedCell) {
    switch (learner.hasTrajectory ? learner.units[unit] : UnitState::NoColumn) {
    case UnitState::Studied:
        out += "1,";
        break;
    case UnitState::ToStudy:
        out += "0,";
        break;
    case UnitState::NoTest:
        out += untestedCell;
        break;
    case UnitState::NoColumn:
        out += ',';
        break;
    }
    if (!learner.gradebook) {
        out += ",,";
        return;
    }
    const UnitScores& scores = learner.gradebook->units[unit];
    appendNumber(out, scores.last());
    appendNumber(out, scores.best());
}

void appendHeadings(std::string& out, const ProgressReport& report, const ReportWording& words) {
    for (const auto heading :
         {words.name, words.login, words.toStudy, words.studied, words.noTest, words.perCent,
          words.currentLesson, words.finalTest, words.lastActivity, words.minutesSpent}) {
        appendField(out, heading);
    }
    for (const auto kind : words.attemptKinds)
        appendField(out, std::string(words.attempts) + ": " + std::string(kind));
    for (const auto& unit : report.units) {
        const std::string name = unitText(unit);
        appendField(out, name);
        appendField(out, codesText(unit.codes) + " " + std::string(words.lastPerCent));
        appendField(out, codesText(unit.codes) + " " + std::string(words.bestPerCent));
    }
    endRow(out);
}

void appendLearner(std::string& out, const ProgressReport& report, const LearnerProgress& learner,
                   const ReportWording& words, std::string_view untestedCell) {
    appendField(out, learner.name);
    appendField(out, learner.login);
    const auto ifTrajectory = [&](long n) {
        return learner.hasTrajectory ? std::optional<long>(n) : std::nullopt;
    };
    appendNumber(out, ifTrajectory(learner.toStudy));
    appendNumber(out, ifTrajectory(learner.studied));
    appendNumber(out, learner.gradebook ? ifTrajectory(learner.noTest) : std::nullopt);
    appendNumber(out, ifTrajectory(learner.perCent));
    appendField(out, currentLessonText(learner, words));
    const Gradebook* book = learner.gradebook ? &*learner.gradebook : nullptr;
    appendField(out, finalTestText(learner, words));
    appendField(out, book ? localTime(book->lastActivity, false) : std::string(words.noJournal));
    // Whole minutes, rounded to the nearest.
    appendNumber(out, book ? std::optional<long>((book->secondsSpent + 30) / 60) : std::nullopt);
    for (std::size_t kind = 0; kind < kAttemptKinds.size(); ++kind)
        appendNumber(out, book ? std::optional<long>(book->attempts[kind]) : std::nullopt);
    for (std::size_t i = 0; i < report.units.size(); ++i)
        appendUnitCells(out, learner, i, untestedCell);
    endRow(out);
}

// The headings and a row per learner of one course (or the row saying there are none).
void appendCourse(std::string& out, const ProgressReport& report, const ReportWording& words) {
    appendHeadings(out, report, words);
    if (report.learners.empty()) {
        appendField(out, "# " + std::string(words.noLearners));
        endRow(out);
    }
    std::string untestedCell; // quoted once, for every unit cell that needs it
    appendField(untestedCell, words.untested);
    out.reserve(out.size() + report.learners.size() * (250 + report.units.size() * 8));
    for (const auto& learner : report.learners)
        appendLearner(out, report, learner, words, untestedCell);
}

// The byte-order mark and the row naming where the records were read.
std::string csvStart(std::string_view records, const ReportWording& words) {
    std::string out(kByteOrderMark);
    appendField(out, "# " + std::string(words.records));
    appendField(out, records);
    endRow(out);
    return out;
}

} // namespace

std::string csvReport(const ProgressReport& report, content::Language language) {
    const ReportWording words = reportWording(language);
    std::string out = csvStart(report.records, words);
    appendCourse(out, report, words);
    return out;
}

std::string csvSchoolReport(const SchoolReport& school, content::Language language) {
    const ReportWording words = reportWording(language);
    std::string out = csvStart(school.records, words);
    for (const auto& course : school.courses) {
        out += "\r\n";
        appendField(out, "# " + std::string(words.course));
        appendField(out, course.courseTitle);
        endRow(out);
        appendCourse(out, course, words);
    }
    return out;
}

std::string csvHistory(const LearnerHistory& history, content::Language language) {
    const ReportWording words = reportWording(language);
    std::string out = csvStart(history.records, words);
    appendField(out, "# " + std::string(words.historyTitle));
    appendField(out, history.name);
    appendField(out, history.login);
    endRow(out);
    for (const auto heading : {words.time, words.event, words.test, words.scope, words.questions,
                               words.right, std::string_view("%"), words.verdict})
        appendField(out, heading);
    endRow(out);
    if (history.entries.empty()) {
        appendField(out, "# " + std::string(words.noEntries));
        endRow(out);
    }
    for (const auto& row : historyRows(history, words)) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            // Questions, right answers and the per cent are numbers.
            const bool number = i >= 4 && i <= 6;
            if (number)
                out += row[i] + ",";
            else
                appendField(out, row[i]);
        }
        endRow(out);
    }
    return out;
}

} // namespace report
