/*
 * Formats each problem as "file:line: message" and collects the problems of one load. A collection
 * that is not empty becomes an InvalidSource, whose what() lists every problem text, one per line.
 */
#include "source_problem.h"

namespace course_builder {

std::string SourceProblem::text() const {
    std::string location = file.string();
    if (line > 0) {
        location += ":" + std::to_string(line);
    }
    return location + ": " + message;
}

void SourceProblems::add(const std::filesystem::path& file, int line, std::string message) {
    problems_.push_back({file, line, std::move(message)});
}

void SourceProblems::throwIfAny() const {
    if (!problems_.empty()) {
        throw InvalidSource(problems_);
    }
}

namespace {
std::string joinedText(const std::vector<SourceProblem>& problems) {
    std::string text;
    for (const SourceProblem& problem : problems) {
        text += problem.text() + "\n";
    }
    return text;
}
} // namespace

// The message is built from `problems` before the vector is moved into the member.
InvalidSource::InvalidSource(std::vector<SourceProblem> problems)
    : std::runtime_error(joinedText(problems)), problems_(std::move(problems)) {}

} // namespace course_builder
