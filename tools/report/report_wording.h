#pragma once
// The words of the progress report (headings, states, notes) in one interface language.
#include "content/language.h"

#include <string>
#include <string_view>

namespace report {

struct ReportWording {
    std::string_view title; // "Learners' progress"
    std::string_view name;  // column headings ...
    std::string_view login;
    std::string_view toStudy;
    std::string_view studied;
    std::string_view perCent;
    std::string_view currentLesson;
    std::string_view progress;     // the HTML bar's column
    std::string_view finished;     // current lesson of a learner with nothing left
    std::string_view noTrajectory; // current lesson of a learner without a trajectory record
    std::string_view learnerCount; // "Learners:"
    std::string_view unitCount;    // "Units in the course:"
    std::string_view composedOn;   // "Composed:"
    std::string_view records;      // "Learners' records:", before the folder read
    std::string_view noLearners;   // in place of the rows when the register is empty
};

ReportWording reportWording(content::Language language);

struct CourseUnit;
struct LearnerProgress;

// "01.02.03 Name": a unit as headings and cells name it ("01.02.03" when it has no name).
std::string unitText(const CourseUnit& unit);

// The current lesson's cell: unitText of the lesson, or the words for finished or for no
// trajectory record.
std::string currentLessonText(const LearnerProgress& learner, const ReportWording& words);

} // namespace report
