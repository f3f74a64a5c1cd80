#include "html_report.h"

#include "printable_text.h"
#include "report_wording.h"

namespace report {

namespace {

// Text as HTML character data or attribute value, its control characters replaced.
std::string escaped(std::string_view text) {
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
.bar { width: 10em; height: .9em; border: 1px solid #777; background: #fff; }
.bar > div { height: 100%; background: #3b73b9; }
thead { display: table-header-group; }
tr { break-inside: avoid; }
@media print {
  body { margin: 0; font-size: 9pt; }
  th, .bar > div { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
}
</style>
)";

void appendCell(std::string& out, std::string_view cssClass, std::string_view html) {
    out += cssClass.empty() ? std::string("<td>") : "<td class=\"" + std::string(cssClass) + "\">";
    out += html;
    out += "</td>";
}

void appendRow(std::string& out, const LearnerProgress& learner, const ReportWording& words) {
    out += "<tr>";
    appendCell(out, "", escaped(learner.name));
    appendCell(out, "", escaped(learner.login));
    const auto number = [&](int n) { return learner.hasTrajectory ? std::to_string(n) : ""; };
    appendCell(out, "number", number(learner.toStudy));
    appendCell(out, "number", number(learner.studied));
    appendCell(out, "number", number(learner.perCent));
    const std::string_view lessonClass = !learner.hasTrajectory   ? "none"
                                         : !learner.currentLesson ? "finished"
                                                                  : "";
    appendCell(out, lessonClass, escaped(currentLessonText(learner, words)));
    appendCell(out, "",
               learner.hasTrajectory ? "<div class=\"bar\"><div style=\"width:" +
                                           std::to_string(learner.perCent) + "%\"></div></div>"
                                     : std::string());
    out += "</tr>\n";
}

void appendTable(std::string& out, const ProgressReport& report, const ReportWording& words) {
    out += "<table>\n<thead><tr>";
    for (const auto heading : {words.name, words.login, words.toStudy, words.studied, words.perCent,
                               words.currentLesson, words.progress}) {
        out += "<th>" + escaped(heading) + "</th>";
    }
    out += "</tr></thead>\n<tbody>\n";
    for (const auto& learner : report.learners)
        appendRow(out, learner, words);
    out += "</tbody>\n</table>\n";
}

} // namespace

std::string htmlReport(const ProgressReport& report, content::Language language,
                       std::string_view composedOn) {
    const ReportWording words = reportWording(language);
    std::string out = "<!DOCTYPE html>\n<html lang=\"" + std::string(htmlLanguage(language)) +
                      "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + escaped(words.title) +
                      " - " + escaped(report.courseTitle) + "</title>\n";
    out += kStyle;
    out += "</head>\n<body>\n<h1>" + escaped(words.title) + "</h1>\n<p class=\"course\">" +
           escaped(report.courseTitle) + "</p>\n<p class=\"facts\">" + escaped(words.learnerCount) +
           " " + std::to_string(report.learners.size()) + " &middot; " + escaped(words.unitCount) +
           " " + std::to_string(report.units.size()) + " &middot; " + escaped(words.composedOn) +
           " " + escaped(composedOn) + "</p>\n<p class=\"records\">" + escaped(words.records) +
           " " + escaped(report.recordsFolder.native()) + "</p>\n";
    if (report.learners.empty())
        out += "<p class=\"empty\">" + escaped(words.noLearners) + "</p>\n";
    else
        appendTable(out, report, words);
    out += "</body>\n</html>\n";
    return out;
}

} // namespace report
