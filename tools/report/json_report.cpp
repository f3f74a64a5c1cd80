/*
 * Builds the JSON report by hand around nlohmann's one-line dumps: each unit, learner or journal
 * entry becomes an ordered_json value dumped onto one line, while the outer braces, brackets, keys
 * and commas are written as plain strings so that the layout stays one item per line. ordered_json
 * keeps keys in the order they are first inserted, which fixes the documented key order. Every
 * string taken from the course or the records passes through text() first. jsonSchoolReport nests
 * whole jsonReport texts, so a school report and a one-course report share one layout per course.
 */
#include "json_report.h"

#include "printable_text.h"

#include <nlohmann/json.hpp>

namespace report {

namespace {

// A string of the report, its control characters replaced as in the other formats.
nlohmann::ordered_json text(std::string_view value) {
    return printableText(value);
}

std::string compact(const nlohmann::ordered_json& json) {
    // An indent of -1 gives a single line; ensure_ascii false keeps UTF-8 as it is, and the
    // replace handler writes U+FFFD for invalid UTF-8 instead of throwing.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

nlohmann::ordered_json unitJson(const CourseUnit& unit) {
    return {{"key", text(unit.key)},
            {"kodbl", text(unit.codes.kodbl)},
            {"kodmod", text(unit.codes.kodmod)},
            {"kodun", text(unit.codes.kodun)},
            {"name", text(unit.name)}};
}

// States become 1 and 0, not names, to keep large reports small; NoColumn leaves the switch and so
// does any other value, and both give null.
nlohmann::ordered_json stateJson(UnitState state) {
    switch (state) {
    case UnitState::Studied:
        return 1;
    case UnitState::ToStudy:
        return 0;
    case UnitState::NoTest:
        return "no_test";
    case UnitState::NoColumn:
        break;
    }
    return nullptr;
}

nlohmann::ordered_json optionalJson(const std::optional<int>& value) {
    // Both branches are built as ordered_json explicitly, because the conditional operator needs
    // one common type.
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json dueTestJson(const learner::DueTest& due) {
    return {{"test", learner::journalTestName(due.test)},
            {"kodbl", text(due.scope.kodbl)},
            {"kodmod", text(due.scope.kodmod)},
            {"kodun", text(due.scope.kodun)}};
}

// NotReached, like any value not listed, falls through to "not_reached".
std::string_view finalTestName(FinalTestState state) {
    switch (state) {
    case FinalTestState::Passed:
        return "passed";
    case FinalTestState::Due:
        return "due";
    case FinalTestState::NotReached:
        break;
    }
    return "not_reached";
}

// The gradebook's keys of a learner: null (empty lists) without a journal.
void addGradebook(nlohmann::ordered_json& json, const LearnerProgress& learner) {
    const auto& book = learner.gradebook;
    // Every gradebook key is written whether or not there is a journal, so the keys keep the same
    // order in each learner.
    json["journal"] = book.has_value();
    json["last_activity"] = book ? nlohmann::ordered_json(book->lastActivity) : nullptr;
    json["seconds_spent"] = book ? nlohmann::ordered_json(book->secondsSpent) : nullptr;
    nlohmann::ordered_json attempts = nullptr;
    if (book) {
        attempts = nlohmann::ordered_json::object();
        // kAttemptKinds[i] and book->attempts[i] pair by index, so both must hold the kinds in the
        // same order.
        for (std::size_t i = 0; i < kAttemptKinds.size(); ++i)
            attempts[std::string(learner::journalTestName(kAttemptKinds[i]))] = book->attempts[i];
    }
    json["attempts"] = attempts;
    json["final_test"] = book ? nlohmann::ordered_json(finalTestName(book->finalTest)) : nullptr;
    // The stamp is shown only for Passed; for Due or NotReached the key stays null whatever
    // finalPassedOn holds.
    json["final_test_passed"] = book && book->finalTest == FinalTestState::Passed
                                    ? nlohmann::ordered_json(book->finalPassedOn)
                                    : nullptr;
    json["due_test"] = book && book->dueTest ? dueTestJson(*book->dueTest) : nullptr;
    // Without a journal these stay empty arrays; with one they hold one entry per element of
    // book->units.
    auto last = nlohmann::ordered_json::array(), best = nlohmann::ordered_json::array();
    if (book) {
        for (const auto& unit : book->units) {
            last.push_back(optionalJson(unit.last()));
            best.push_back(optionalJson(unit.best()));
        }
    }
    json["unit_last"] = std::move(last);
    json["unit_best"] = std::move(best);
}

nlohmann::ordered_json learnerJson(const LearnerProgress& learner) {
    // Every key is created here in its final place; later assignments to an existing key in
    // ordered_json keep its position, so the trajectory values set after addGradebook still come
    // before "journal".
    nlohmann::ordered_json json = {{"name", text(learner.name)},
                                   {"login", text(learner.login)},
                                   {"trajectory", learner.hasTrajectory},
                                   {"to_study", nullptr},
                                   {"studied", nullptr},
                                   {"no_test", nullptr},
                                   {"per_cent", nullptr},
                                   {"current_lesson", nullptr},
                                   {"finished", false},
                                   {"units", nlohmann::ordered_json::array()}};
    addGradebook(json, learner);
    if (!learner.hasTrajectory)
        return json;
    json["to_study"] = learner.toStudy;
    json["studied"] = learner.studied;
    // With a trajectory but no journal, "no_test" stays null.
    if (learner.gradebook)
        json["no_test"] = learner.noTest;
    json["per_cent"] = learner.perCent;
    if (learner.currentLesson)
        json["current_lesson"] = unitJson(*learner.currentLesson);
    // A learner with no current lesson and no due test is finished; a due test keeps it false even
    // when every unit is studied.
    json["finished"] = !learner.currentLesson && !(learner.gradebook && learner.gradebook->dueTest);
    auto& units = json["units"];
    for (const auto state : learner.units)
        units.push_back(stateJson(state));
    return json;
}

} // namespace

// One unit or learner per line: readable, and small beside one line per value.
std::string jsonReport(const ProgressReport& report) {
    // Writes "[" and then each item on its own line, indented two spaces, with commas between; two
    // units give "[\n  {...},\n  {...}\n ]", and no items give "[]".
    const auto appendList = [&](std::string& out, const auto& items, const auto& toJson) {
        out += "[";
        const char* separator = "\n  ";
        for (const auto& item : items) {
            out += separator + compact(toJson(item));
            separator = ",\n  ";
        }
        out += items.empty() ? "]" : "\n ]";
    };
    // The flags are written as the negation of the missing flags, so true means the table was
    // found.
    std::string out = "{\n \"course\": " + compact(text(report.courseTitle)) +
                      ",\n \"language\": " + compact(content::languageName(report.courseLanguage)) +
                      ",\n \"records\": " + compact(text(report.records)) +
                      ",\n \"trajectory_table\": " + compact(!report.trajectoryTableMissing) +
                      ",\n \"journal\": " + compact(!report.journalMissing) + ",\n \"units\": ";
    appendList(out, report.units, unitJson);
    out += ",\n \"learners\": ";
    appendList(out, report.learners, learnerJson);
    return out + "\n}\n";
}

std::string jsonSchoolReport(const SchoolReport& school) {
    // Each course's text already ends in "}\n", so the comma before the next course starts its own
    // line; no courses give "[]".
    std::string out = "{\n\"records\": " + compact(text(school.records)) + ",\n\"courses\": [";
    const char* separator = "\n";
    for (const auto& course : school.courses) {
        out += separator + jsonReport(course);
        separator = ",\n";
    }
    return out + "]\n}\n";
}

std::string jsonHistory(const LearnerHistory& history) {
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const auto& entry : history.entries) {
        // "passed" is an optional; no value is written as null.
        entries.push_back({{"stamp", text(entry.stamp)},
                           {"event", learner::journalEventName(entry.event)},
                           {"test", learner::journalTestName(entry.test)},
                           {"kodbl", text(entry.scope.kodbl)},
                           {"kodmod", text(entry.scope.kodmod)},
                           {"kodun", text(entry.scope.kodun)},
                           {"questions", entry.questions},
                           {"right", entry.right},
                           {"per_cent", text(entry.percent)},
                           {"passed", entry.passed ? nlohmann::ordered_json(*entry.passed)
                                                   : nlohmann::ordered_json(nullptr)}});
    }
    std::string out =
        "{\n \"course\": " + compact(text(history.courseTitle)) +
        ",\n \"language\": " + compact(content::languageName(history.courseLanguage)) +
        ",\n \"records\": " + compact(text(history.records)) +
        ",\n \"name\": " + compact(text(history.name)) +
        ",\n \"login\": " + compact(text(history.login)) + ",\n \"entries\": [";
    const char* separator = "\n  ";
    for (const auto& entry : entries) {
        out += separator + compact(entry);
        separator = ",\n  ";
    }
    // Closes the entry list as appendList does: "[]" when there are none.
    return out + (entries.empty() ? "]" : "\n ]") + "\n}\n";
}

} // namespace report
