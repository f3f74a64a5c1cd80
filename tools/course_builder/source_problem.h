#pragma once
// Problems found in a course source, each with the file and line it comes from, and the
// exception that carries all of them out of the loader.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace course_builder {

struct SourceProblem {
    std::filesystem::path file;
    int line = 0; // 1-based; 0 when the problem belongs to the file as a whole
    std::string message;

    // "file:line: message" (or "file: message" when line is 0).
    std::string text() const;
};

// Collects the problems of one load, so that a teacher sees all of them at once.
class SourceProblems {
public:
    void add(const std::filesystem::path& file, int line, std::string message);
    bool empty() const { return problems_.empty(); }
    const std::vector<SourceProblem>& all() const { return problems_; }

    // Throws InvalidSource when any problem was added.
    void throwIfAny() const;

private:
    std::vector<SourceProblem> problems_;
};

// Thrown by the loader when the source has problems; what() lists them, one per line.
class InvalidSource : public std::runtime_error {
public:
    explicit InvalidSource(std::vector<SourceProblem> problems);
    const std::vector<SourceProblem>& problems() const { return problems_; }

private:
    std::vector<SourceProblem> problems_;
};

} // namespace course_builder
