#pragma once
// A replay scenario: plain text, one action or expectation a line (syntax in docs/replay.md).
// Parsing is separate from playing, so that a scenario with a typing error fails before the
// program starts.
#include <stdexcept>
#include <string>
#include <vector>

struct ScenarioStep {
    enum class Kind {
        Click,
        Type,
        Choose,
        Mark,
        Unmark,
        Key,
        Close,
        Activate,
        Wait,
        Save,
        ExpectVisible,
        ExpectHidden,
        ExpectText,
        ExpectTitle,
        ExpectHint,
        ExpectEnabled,
        ExpectDisabled,
        ExpectMessage,
        ExpectFile,
        ExpectNoFile,
        ExpectPage,
        ExpectPageText,
        ExpectEnded,
        ExpectOnTop,
        ExpectNotOnTop,
        ExpectInside,
        Answer,
        ExpectTrajectory,
    };
    Kind kind;
    int line = 0;         // 1-based line in the scenario file
    std::string source;   // the line as written
    std::string screen;   // "TForm16"
    std::string control;  // "SpeedButton4"; empty when the step names a screen only
    std::string argument; // text, item, key, file path, milliseconds
};

struct ScenarioError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parses a scenario. Blank lines and lines starting with '#' are skipped. Throws ScenarioError
// naming the line for an unknown word or a missing part. In texts, "\r" stands for a carriage
// return and "\\" for a backslash.
std::vector<ScenarioStep> parseScenario(const std::string& text);
