#pragma once
// The course check (coursebook-build --check): reads a course folder, ours or an old one,
// and lists what a learner would stumble on. It only reads.
#include <filesystem>
#include <string>
#include <vector>

namespace course_builder {

enum class FindingKind {
    CourseSwitchedOff,          // kb.base is false: the program ends at start
    MissingFile,                // a file every course needs (language.dbf, video.dbf ...)
    CodeNotTwoDigits,           // a block, module or unit code that is not two digits
    UnitWithoutTheoryPage,      // no Theory/U<suffix>.htm in any letter case
    UnitWithoutQuestions,       // no question of the unit in test1.dbf
    QuestionWithoutRightAnswer, // all five right-answer flags false
    QuestionWithSeveralRightAnswers,
    AnswersAwayFromMarks,        // answers not beside the test screens' five marks
    UnitWithoutTrajectoryColumn, // traektory.dbf exists and has no column for the unit
    FileInOtherLetterCase,       // a file the program opens exists only in another case
    PageInOtherLanguage,         // a page the learner sees is not in the course's language
};

struct Finding {
    FindingKind kind;
    std::string subject; // what it is about: "unit 01.02.03", "/Theory/U.01.02.03.htm" ...
    std::string message; // one line for the course author, starting with the subject
};

// Every finding, grouped by kind in the order above. Throws DataError when the course
// database or a table cannot be read at all. Lays the questions out as the test screens do, so
// a QGuiApplication must exist.
std::vector<Finding> checkCourse(const std::filesystem::path& courseDir);

} // namespace course_builder
