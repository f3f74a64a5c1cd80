/*
 * Writes the progress report, the school report and a learner's history as self-contained HTML
 * pages, each built by appending to one string. pageStart opens every page with the language, the
 * inline style and the headings. factsLine and recordsLine follow it. appendLearners then writes
 * either a note for an empty register or the summary table (appendTable, appendRow) and the unit
 * grid (appendGrid, appendGridCell). Every text that comes from data or wording passes through
 * escaped, and the CSS class names the cells use are those defined in kStyle.
 */
#include "html_report.h"

#include "printable_text.h"
#include "report_wording.h"

namespace report {

namespace {

// Text as HTML character data or attribute value, its control characters replaced.
std::string escaped(std::string_view text) {
    // printableText first replaces control characters, then the five markup characters become
    // entities. Escaping both quote kinds lets the result go into text and into double-quoted
    // attributes such as the grid's title. The reserve is only a lower bound.
    std::string out;
    out.reserve(text.size());
    for (const char c : printableText(text)) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string_view htmlLanguage(content::Language language) {
    // English breaks out of the switch to the shared "en" return, which also serves any value the
    // switch does not list.
    switch (language) {
    case content::Language::Kazakh:
        return "kk";
    case content::Language::Russian:
        return "ru";
    case content::Language::English:
        break;
    }
    return "en";
}

// The classes here (number, none, finished, due, and p, n, x in the grid) are the ones the cell
// writers below choose. The thead rule repeats the header on each printed page, and
// print-color-adjust keeps the backgrounds and bars when printing.
constexpr std::string_view kStyle = R"(<style>
body { font-family: "DejaVu Sans", Arial, sans-serif; font-size: 11pt; margin: 1.5em; color: #111; }
h1 { font-size: 16pt; margin: 0 0 .2em; }
p.course { font-size: 13pt; margin: 0 0 .3em; }
p.facts { color: #444; margin: 0 0 .3em; }
p.records { color: #444; margin: 0 0 1em; }
p.empty { font-style: italic; }
table { border-collapse: collapse; width: 100%; }
th, td { border: 1px solid #999; padding: .25em .45em; text-align: left; vertical-align: top; }
th { background: #e8ecf2; }
td.number { text-align: right; white-space: nowrap; }
td.none { color: #8a4b00; font-style: italic; }
td.finished { color: #1f6b2a; }
td.due { color: #a30000; font-weight: bold; }
h2 { font-size: 13pt; margin: 1.2em 0 .2em; }
h2.course { font-size: 14pt; margin-top: 2em; border-bottom: 1px solid #999; }
p.legend { color: #444; margin: 0 0 .5em; }
table.grid { width: auto; font-size: 8pt; }
table.grid th.unit { writing-mode: vertical-rl; transform: rotate(180deg); padding: .3em .1em; }
table.grid td { padding: .1em .2em; text-align: right; white-space: nowrap; }
table.grid td.p { background: #cfe8d0; }
table.grid td.n { background: #f7e7a6; }
table.grid td.x { background: #eee; }
.bar { width: 10em; height: .9em; border: 1px solid #777; background: #fff; }
.bar > div { height: 100%; background: #3b73b9; }
thead { display: table-header-group; }
tr { break-inside: avoid; }
@media print {
  body { margin: 0; font-size: 9pt; }
  th, .bar > div, table.grid td { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
}
</style>
)";

void appendCell(std::string& out, std::string_view cssClass, std::string_view html) {
    // html goes in unescaped, so callers pass text already run through escaped, or markup they
    // built themselves.
    out += cssClass.empty() ? std::string("<td>") : "<td class=\"" + std::string(cssClass) + "\">";
    out += html;
    out += "</td>";
}

// "1:05": hours and minutes.
std::string hoursAndMinutes(long seconds) {
    // Rounds to the nearest minute before splitting. For example, 3,899 s gives (3,899 + 30) / 60
    // = 65 minutes, so 1 hour and rest 5, which pads to "1:05".
    const long minutes = (seconds + 30) / 60;
    const long rest = minutes % 60;
    return std::to_string(minutes / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

std::string attemptsText(const Gradebook& book) {
    std::string text;
    // The counts are joined by "/" in kAttemptKinds order, e.g. "3/1/0/0/1/2".
    for (const int count : book.attempts)
        text += (text.empty() ? "" : "/") + std::to_string(count);
    return text;
}

void appendRow(std::string& out, const LearnerProgress& learner, const ReportWording& words) {
    out += "<tr>";
    appendCell(out, "", escaped(learner.name));
    appendCell(out, "", escaped(learner.login));
    // Without a trajectory record the counts stay empty. The noTest cell also needs a journal,
    // just as in the CSV row.
    const auto number = [&](int n) { return learner.hasTrajectory ? std::to_string(n) : ""; };
    appendCell(out, "number", number(learner.toStudy));
    appendCell(out, "number", number(learner.studied));
    appendCell(out, "number", learner.gradebook ? number(learner.noTest) : std::string());
    appendCell(out, "number", number(learner.perCent));
    const Gradebook* book = learner.gradebook ? &*learner.gradebook : nullptr;
    // The first match wins: a due test beats everything, even for a learner without a trajectory;
    // then no trajectory gives "none"; then no current lesson gives "finished"; otherwise the cell
    // has no class.
    const std::string_view lessonClass = book && book->dueTest    ? "due"
                                         : !learner.hasTrajectory ? "none"
                                         : !learner.currentLesson ? "finished"
                                                                  : "";
    appendCell(out, lessonClass, escaped(currentLessonText(learner, words)));
    appendCell(out, book && book->finalTest == FinalTestState::Due ? "due" : "",
               escaped(finalTestText(learner, words)));
    // A learner without a journal gets the noJournal words in the italic "none" style instead of a
    // time.
    appendCell(out, book ? "" : "none",
               escaped(book ? localTime(book->lastActivity, false) : std::string(words.noJournal)));
    appendCell(out, "number", book ? hoursAndMinutes(book->secondsSpent) : std::string());
    appendCell(out, "number", book ? attemptsText(*book) : std::string());
    // The inner div's width is the per cent studied; it needs no escaping, since to_string gives
    // only digits and a sign.
    appendCell(out, "",
               learner.hasTrajectory ? "<div class=\"bar\"><div style=\"width:" +
                                           std::to_string(learner.perCent) + "%\"></div></div>"
                                     : std::string());
    out += "</tr>\n";
}

// The heading joins words.attemptKinds with "/" the same way attemptsText joins the counts, so the
// two only line up while both list the kinds in the same order.
std::string attemptsHeading(const ReportWording& words) {
    std::string kinds;
    for (const auto kind : words.attemptKinds)
        kinds += (kinds.empty() ? "" : "/") + std::string(kind);
    return std::string(words.attempts) + ": " + kinds;
}

void appendTable(std::string& out, const ProgressReport& report, const ReportWording& words) {
    // These twelve headings match, in order, the twelve cells appendRow writes, so a new column
    // needs both changed.
    out += "<table>\n<thead><tr>";
    for (const auto& heading :
         {std::string(words.name), std::string(words.login), std::string(words.toStudy),
          std::string(words.studied), std::string(words.noTest), std::string(words.perCent),
          std::string(words.currentLesson), std::string(words.finalTest),
          std::string(words.lastActivity), std::string(words.timeSpent), attemptsHeading(words),
          std::string(words.progress)}) {
        out += "<th>" + escaped(heading) + "</th>";
    }
    out += "</tr></thead>\n<tbody>\n";
    for (const auto& learner : report.learners)
        appendRow(out, learner, words);
    out += "</tbody>\n</table>\n";
}

// A unit's grid cell: its state as the class (p passed or studied, n taken off without a test,
// x no column, none to study) and the last per cent, the best in brackets when it differs.
void appendGridCell(std::string& out, const LearnerProgress& learner, std::size_t unit) {
    // A learner without a trajectory gets the grey x class for every unit. A unit to study gets a
    // bare cell.
    const UnitState state = learner.hasTrajectory ? learner.units[unit] : UnitState::NoColumn;
    out += state == UnitState::Studied   ? "<td class=p>"
           : state == UnitState::NoTest  ? "<td class=n>"
           : state == UnitState::ToStudy ? "<td>"
                                         : "<td class=x>";
    if (learner.gradebook) {
        const UnitScores& scores = learner.gradebook->units[unit];
        // The best is shown in brackets only when it differs from the last, e.g. last 60 and best
        // 85 give "60 (85)". Since the best is the running maximum, it exists whenever the last
        // does.
        if (const auto last = scores.last()) {
            out += std::to_string(*last);
            if (scores.best() != last)
                out += " (" + std::to_string(*scores.best()) + ")";
        }
    }
    out += "</td>";
}

// The compact grid: a row per learner, a narrow column per unit.
void appendGrid(std::string& out, const ProgressReport& report, const ReportWording& words) {
    out += "<h2>" + escaped(words.unitTests) + "</h2>\n<p class=\"legend\">" +
           escaped(words.gridLegend) + "</p>\n<table class=\"grid\">\n<thead><tr><th>" +
           escaped(words.name) + "</th>";
    // Each unit heading shows its codes, drawn vertically by the th.unit style, and carries the
    // full unit text in its title attribute.
    for (const auto& unit : report.units)
        out += "<th class=\"unit\" title=\"" + escaped(unitText(unit)) + "\">" +
               escaped(codesText(unit.codes)) + "</th>";
    out += "</tr></thead>\n<tbody>\n";
    for (const auto& learner : report.learners) {
        out += "<tr><td>" + escaped(learner.name) + "</td>";
        // Each row writes one cell per report unit, indexing learner.units and the gradebook's
        // units by the same position, so both must hold an entry for every catalogue unit.
        for (std::size_t i = 0; i < report.units.size(); ++i)
            appendGridCell(out, learner, i);
        out += "</tr>\n";
    }
    out += "</tbody>\n</table>\n";
}

// The page up to the course's title: the head with its style, the heading.
std::string pageStart(std::string_view title, std::string_view courseTitle,
                      content::Language language) {
    // The window title joins the page title and the course title, and lang comes from the report's
    // language.
    std::string out = "<!DOCTYPE html>\n<html lang=\"" + std::string(htmlLanguage(language)) +
                      "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + escaped(title) + " - " +
                      escaped(courseTitle) + "</title>\n";
    out += kStyle;
    out += "</head>\n<body>\n<h1>" + escaped(title) + "</h1>\n<p class=\"course\">" +
           escaped(courseTitle) + "</p>\n";
    return out;
}

// The number of learners and units, and the time composed when given.
std::string factsLine(const ProgressReport& report, const ReportWording& words,
                      std::string_view composedOn) {
    std::string out = "<p class=\"facts\">" + escaped(words.learnerCount) + " " +
                      std::to_string(report.learners.size()) + " &middot; " +
                      escaped(words.unitCount) + " " + std::to_string(report.units.size());
    // The composed time is left out when empty; the school report passes an empty one for each
    // course, since its page states the time once.
    if (!composedOn.empty())
        out += " &middot; " + escaped(words.composedOn) + " " + escaped(composedOn);
    return out + "</p>\n";
}

std::string recordsLine(std::string_view records, const ReportWording& words) {
    return "<p class=\"records\">" + escaped(words.records) + " " + escaped(records) + "</p>\n";
}

// The table and the grid, or the line saying there are no learners.
void appendLearners(std::string& out, const ProgressReport& report, const ReportWording& words) {
    // An empty register gets only the italic note, with no empty table or grid.
    if (report.learners.empty()) {
        out += "<p class=\"empty\">" + escaped(words.noLearners) + "</p>\n";
    } else {
        appendTable(out, report, words);
        appendGrid(out, report, words);
    }
}

} // namespace

std::string htmlReport(const ProgressReport& report, content::Language language,
                       std::string_view composedOn) {
    // Headings and cell words come from the wording for `language`.
    const ReportWording words = reportWording(language);
    std::string out = pageStart(words.title, report.courseTitle, language);
    out += factsLine(report, words, composedOn) + recordsLine(report.records, words);
    appendLearners(out, report, words);
    out += "</body>\n</html>\n";
    return out;
}

std::string htmlSchoolReport(const SchoolReport& school, content::Language language,
                             std::string_view composedOn) {
    const ReportWording words = reportWording(language);
    // The school page puts school.records in pageStart's course-title place, so the records
    // location heads the page and appears in the window title.
    std::string out = pageStart(words.title, school.records, language);
    out += "<p class=\"facts\">" + escaped(words.composedOn) + " " + escaped(composedOn) +
           "</p>\n" + recordsLine(school.records, words);
    // Each course gets its own heading and counts, then its table and grid or the empty note.
    for (const auto& course : school.courses) {
        out += "<h2 class=\"course\">" + escaped(words.course) + " " + escaped(course.courseTitle) +
               "</h2>\n" + factsLine(course, words, "");
        appendLearners(out, course, words);
    }
    out += "</body>\n</html>\n";
    return out;
}

// History pages put the learner's name and login where other pages put the counts.
std::string htmlHistory(const LearnerHistory& history, content::Language language) {
    const ReportWording words = reportWording(language);
    std::string out = pageStart(words.historyTitle, history.courseTitle, language);
    out += "<p class=\"facts\">" + escaped(history.name) + " (" + escaped(history.login) +
           ")</p>\n" + recordsLine(history.records, words);
    if (history.entries.empty()) {
        out += "<p class=\"empty\">" + escaped(words.noEntries) + "</p>\n";
    } else {
        out += "<table>\n<thead><tr>";
        for (const auto heading :
             {words.time, words.event, words.test, words.scope, words.questions, words.right,
              std::string_view("%"), words.verdict})
            out += "<th>" + escaped(heading) + "</th>";
        out += "</tr></thead>\n<tbody>\n";
        // historyRows gives the cells in the order of the eight headings above; each one is
        // escaped and written as a plain cell.
        for (const auto& row : historyRows(history, words)) {
            out += "<tr>";
            for (const auto& cell : row)
                appendCell(out, "", escaped(cell));
            out += "</tr>\n";
        }
        out += "</tbody>\n</table>\n";
    }
    return out + "</body>\n</html>\n";
}

} // namespace report
