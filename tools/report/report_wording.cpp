#include "report_wording.h"

#include "progress_report.h"

namespace report {

namespace {

using content::inLanguage;
using content::Wording;

constexpr Wording kTitle{"Успеваемость учащихся", "Білім алушылардың үлгерімі",
                         "Learners' progress"};
constexpr Wording kName{"Ф. И. О.", "Аты-жөні", "Name"};
constexpr Wording kLogin{"Логин", "Логин", "Login"};
constexpr Wording kToStudy{"Осталось изучить", "Оқылмаған сабақтар", "Units to study"};
constexpr Wording kStudied{"Изучено", "Оқылған сабақтар", "Units studied"};
constexpr Wording kPerCent{"Изучено, %", "Оқылғаны, %", "Studied, %"};
constexpr Wording kCurrentLesson{"Текущий урок", "Ағымдағы сабақ", "Current lesson"};
constexpr Wording kProgress{"Ход обучения", "Оқу барысы", "Progress"};
constexpr Wording kFinished{"обучение завершено", "оқу аяқталды", "finished"};
constexpr Wording kNoTrajectory{"нет записи траектории", "траектория жазбасы жоқ",
                                "no trajectory record"};
constexpr Wording kLearnerCount{"Учащихся:", "Білім алушылар:", "Learners:"};
constexpr Wording kUnitCount{"Уроков в курсе:", "Курстағы сабақтар:", "Units in the course:"};
constexpr Wording kComposedOn{"Составлено:", "Құрастырылған уақыты:", "Composed:"};
constexpr Wording kRecords{
    "Записи учащихся:", "Білім алушылардың жазбалары:", "Learners' records:"};
constexpr Wording kNoLearners{"Зарегистрированных учащихся нет.", "Тіркелген білім алушылар жоқ.",
                              "No learners are registered."};

} // namespace

ReportWording reportWording(content::Language language) {
    const auto in = [language](const Wording& wording) { return inLanguage(language, wording); };
    return {in(kTitle),      in(kName),         in(kLogin),         in(kToStudy),
            in(kStudied),    in(kPerCent),      in(kCurrentLesson), in(kProgress),
            in(kFinished),   in(kNoTrajectory), in(kLearnerCount),  in(kUnitCount),
            in(kComposedOn), in(kRecords),      in(kNoLearners)};
}

std::string unitText(const CourseUnit& unit) {
    const std::string codes = codesText(unit.codes);
    return unit.name.empty() ? codes : codes + " " + unit.name;
}

std::string currentLessonText(const LearnerProgress& learner, const ReportWording& words) {
    if (!learner.hasTrajectory)
        return std::string(words.noTrajectory);
    if (!learner.currentLesson)
        return std::string(words.finished);
    return unitText(*learner.currentLesson);
}

} // namespace report
