/*
 * Parses scenario text into steps, one per line, by looking up the first word in a fixed grammar
 * table, or "expect" together with the word after it. The table gives each word its step kind and
 * its operands: none, a Screen or Screen.Control name, such a name followed by text, or text
 * alone. Texts are unescaped for \r, \n and \\. The arguments of a few kinds are checked here, so
 * a bad scenario fails before the program starts, with a ScenarioError that names the line.
 */
#include "scenario.h"

#include <map>
#include <sstream>

namespace {

using Kind = ScenarioStep::Kind;

// What follows the words of a step.
enum class Operands { None, Screen, Control, ControlAndText, Text };

struct Grammar {
    Kind kind;
    Operands operands;
};

// Built once on the first call; the keys for expect steps hold the two words joined by one blank,
// which matches the lookup word that parseScenario builds.
const std::map<std::string, Grammar>& grammar() {
    static const std::map<std::string, Grammar> words = {
        {"click", {Kind::Click, Operands::Control}},
        {"type", {Kind::Type, Operands::ControlAndText}},
        {"choose", {Kind::Choose, Operands::ControlAndText}},
        {"mark", {Kind::Mark, Operands::Control}},
        {"unmark", {Kind::Unmark, Operands::Control}},
        {"key", {Kind::Key, Operands::ControlAndText}},
        {"close", {Kind::Close, Operands::Screen}},
        {"activate", {Kind::Activate, Operands::Screen}},
        {"wait", {Kind::Wait, Operands::Text}},
        {"save", {Kind::Save, Operands::ControlAndText}},
        {"expect visible", {Kind::ExpectVisible, Operands::Screen}},
        {"expect hidden", {Kind::ExpectHidden, Operands::Screen}},
        {"expect text", {Kind::ExpectText, Operands::ControlAndText}},
        {"expect title", {Kind::ExpectTitle, Operands::ControlAndText}},
        {"expect hint", {Kind::ExpectHint, Operands::ControlAndText}},
        {"expect enabled", {Kind::ExpectEnabled, Operands::Control}},
        {"expect disabled", {Kind::ExpectDisabled, Operands::Control}},
        {"expect message", {Kind::ExpectMessage, Operands::Text}},
        {"expect file", {Kind::ExpectFile, Operands::Text}},
        {"expect no-file", {Kind::ExpectNoFile, Operands::Text}},
        {"expect page", {Kind::ExpectPage, Operands::ControlAndText}},
        {"expect page-text", {Kind::ExpectPageText, Operands::ControlAndText}},
        {"expect ended", {Kind::ExpectEnded, Operands::None}},
        {"expect on-top", {Kind::ExpectOnTop, Operands::Screen}},
        {"expect not-on-top", {Kind::ExpectNotOnTop, Operands::Screen}},
        {"expect inside", {Kind::ExpectInside, Operands::Control}},
        {"answer", {Kind::Answer, Operands::Screen}},
        {"expect trajectory", {Kind::ExpectTrajectory, Operands::Text}},
    };
    return words;
}

std::string unescape(const std::string& text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (text[i] == '\\' && (next == 'r' || next == 'n' || next == '\\')) {
            result += next == 'r' ? '\r' : next == 'n' ? '\n' : '\\';
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

// Splits off the first blank-separated word; `rest` keeps everything after one blank.
std::string firstWord(const std::string& text, std::string& rest) {
    // Runs of blanks are not collapsed: in "type  S.C x" the rest is " S.C x", whose first word is
    // empty, so the step is rejected.
    const auto blank = text.find(' ');
    if (blank == std::string::npos) {
        rest.clear();
        return text;
    }
    rest = text.substr(blank + 1);
    return text.substr(0, blank);
}

} // namespace

std::vector<ScenarioStep> parseScenario(const std::string& text) {
    std::vector<ScenarioStep> steps;
    std::istringstream input(text);
    std::string line;
    // Line numbers count every line, blank and comment lines included, so they match the file.
    for (int number = 1; std::getline(input, line); ++number) {
        // Drops the carriage return that CRLF files leave at the end of each line.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const auto start = line.find_first_not_of(' ');
        // Leading blanks are skipped; a line that is blank or starts with # is a comment.
        if (start == std::string::npos || line[start] == '#') {
            continue;
        }
        const std::string where = "line " + std::to_string(number) + ": ";
        std::string rest;
        std::string word = firstWord(line.substr(start), rest);
        if (word == "expect") {
            std::string afterKind;
            word += " " + firstWord(rest, afterKind);
            rest = afterKind;
        }
        const auto found = grammar().find(word);
        if (found == grammar().end()) {
            throw ScenarioError(where + "unknown step \"" + word + "\"");
        }
        // The step keeps the whole line, leading blanks included, as its source for the transcript
        // and for failure reports.
        ScenarioStep step{found->second.kind, number, line, {}, {}, {}};
        const Operands operands = found->second.operands;
        if (operands == Operands::Text) {
            step.argument = unescape(rest);
        } else if (operands != Operands::None) {
            std::string argument;
            const std::string name = firstWord(rest, argument);
            // The name splits at the first dot, so "Main.list.item" gives screen Main and control
            // list.item; with no dot, the control stays empty.
            const auto dot = name.find('.');
            step.screen = name.substr(0, dot);
            if (dot != std::string::npos) {
                step.control = name.substr(dot + 1);
            }
            step.argument = unescape(argument);
            // expect title and save also accept a bare screen name, since the driver falls back to
            // the screen when no control is given.
            const bool needsControl = operands != Operands::Screen &&
                                      step.kind != Kind::ExpectTitle && step.kind != Kind::Save;
            if (step.screen.empty() || (needsControl && step.control.empty())) {
                throw ScenarioError(where + "expected Screen.Control after \"" + word + "\"");
            }
        }
        // A wait's argument must be made of digits only, for example 250.
        if (step.kind == Kind::Wait &&
            step.argument.find_first_not_of("0123456789") != std::string::npos) {
            throw ScenarioError(where + "wait takes milliseconds");
        }
        if (step.kind == Kind::Answer && step.argument != "right" && step.argument != "wrong") {
            throw ScenarioError(where + "answer takes right or wrong");
        }
        // Requires exactly three words with the third being True or False, so the driver can read
        // them without checking again.
        if (step.kind == Kind::ExpectTrajectory) {
            std::istringstream words(step.argument);
            std::string login, key, value, extra;
            if (!(words >> login >> key >> value) || (words >> extra) ||
                (value != "True" && value != "False")) {
                throw ScenarioError(where + "expect trajectory takes LOGIN KEY True|False");
            }
        }
        steps.push_back(step);
    }
    return steps;
}
