#include "json_report.h"

#include "printable_text.h"

#include <nlohmann/json.hpp>

namespace report {

namespace {

// A string of the report, its control characters replaced as in the other formats.
nlohmann::ordered_json text(std::string_view value) {
    return printableText(value);
}

nlohmann::ordered_json unitJson(const CourseUnit& unit) {
    return {{"key", text(unit.key)},
            {"kodbl", text(unit.codes.kodbl)},
            {"kodmod", text(unit.codes.kodmod)},
            {"kodun", text(unit.codes.kodun)},
            {"name", text(unit.name)}};
}

nlohmann::ordered_json stateJson(UnitState state) {
    switch (state) {
    case UnitState::Studied:
        return 1;
    case UnitState::ToStudy:
        return 0;
    case UnitState::NoColumn:
        break;
    }
    return nullptr;
}

nlohmann::ordered_json learnerJson(const LearnerProgress& learner) {
    nlohmann::ordered_json json = {{"name", text(learner.name)},
                                   {"login", text(learner.login)},
                                   {"trajectory", learner.hasTrajectory},
                                   {"to_study", nullptr},
                                   {"studied", nullptr},
                                   {"per_cent", nullptr},
                                   {"current_lesson", nullptr},
                                   {"finished", false},
                                   {"units", nlohmann::ordered_json::array()}};
    if (!learner.hasTrajectory)
        return json;
    json["to_study"] = learner.toStudy;
    json["studied"] = learner.studied;
    json["per_cent"] = learner.perCent;
    if (learner.currentLesson)
        json["current_lesson"] = unitJson(*learner.currentLesson);
    json["finished"] = !learner.currentLesson;
    auto& units = json["units"];
    for (const auto state : learner.units)
        units.push_back(stateJson(state));
    return json;
}

} // namespace

// One unit or learner per line: readable, and small beside one line per value.
std::string jsonReport(const ProgressReport& report) {
    const auto compact = [](const nlohmann::ordered_json& json) {
        return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    };
    const auto appendList = [&](std::string& out, const auto& items, const auto& toJson) {
        out += "[";
        const char* separator = "\n  ";
        for (const auto& item : items) {
            out += separator + compact(toJson(item));
            separator = ",\n  ";
        }
        out += items.empty() ? "]" : "\n ]";
    };
    std::string out = "{\n \"course\": " + compact(text(report.courseTitle)) +
                      ",\n \"language\": " + compact(content::languageName(report.courseLanguage)) +
                      ",\n \"records\": " + compact(text(report.recordsFolder.native())) +
                      ",\n \"trajectory_table\": " + compact(!report.trajectoryTableMissing) +
                      ",\n \"units\": ";
    appendList(out, report.units, unitJson);
    out += ",\n \"learners\": ";
    appendList(out, report.learners, learnerJson);
    return out + "\n}\n";
}

} // namespace report
