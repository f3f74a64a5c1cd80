#include "csv_report.h"

#include "printable_text.h"
#include "report_wording.h"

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

// A unit's cell, with its separator: 1 studied, 0 to study, empty when unknown.
std::string_view unitCell(const LearnerProgress& learner, std::size_t unit) {
    if (!learner.hasTrajectory)
        return ",";
    switch (learner.units[unit]) {
    case UnitState::Studied:
        return "1,";
    case UnitState::ToStudy:
        return "0,";
    case UnitState::NoColumn:
        break;
    }
    return ",";
}

} // namespace

std::string csvReport(const ProgressReport& report, content::Language language) {
    const ReportWording words = reportWording(language);
    std::string out(kByteOrderMark);
    appendField(out, "# " + std::string(words.records));
    appendField(out, report.recordsFolder.native());
    endRow(out);
    for (const auto heading : {words.name, words.login, words.toStudy, words.studied, words.perCent,
                               words.currentLesson}) {
        appendField(out, heading);
    }
    for (const auto& unit : report.units)
        appendField(out, unitText(unit));
    endRow(out);

    if (report.learners.empty()) {
        appendField(out, "# " + std::string(words.noLearners));
        endRow(out);
    }
    out.reserve(out.size() + report.learners.size() * (200 + report.units.size() * 2));
    for (const auto& learner : report.learners) {
        appendField(out, learner.name);
        appendField(out, learner.login);
        for (const int number : {learner.toStudy, learner.studied, learner.perCent})
            out += learner.hasTrajectory ? std::to_string(number) + "," : std::string(",");
        appendField(out, currentLessonText(learner, words));
        for (std::size_t i = 0; i < report.units.size(); ++i)
            out += unitCell(learner, i);
        endRow(out);
    }
    return out;
}

} // namespace report
