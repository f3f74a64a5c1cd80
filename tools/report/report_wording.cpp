/*
 * Supplies the report's words in the course language and the helpers that turn progress and
 * journal data into cell text. Each Wording table holds one phrase in three languages.
 * reportWording picks one of each through inLanguage into a ReportWording, whose views the formats
 * then pass to the helpers below. The helpers combine unit codes, test scopes, dates and journal
 * entries with those words, so every format shows a learner's state in the same text.
 */
#include "report_wording.h"

#include "progress_report.h"

#include <ctime>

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
constexpr Wording kNoTest{"Сняты без теста", "Тестсіз алынған сабақтар",
                          "Taken off without a test"};
constexpr Wording kPerCent{"Изучено, %", "Оқылғаны, %", "Studied, %"};
constexpr Wording kCurrentLesson{"Текущий урок", "Ағымдағы сабақ", "Current lesson"};
constexpr Wording kFinalTest{"Итоговый тест", "Қорытынды тест", "Final test"};
constexpr Wording kLastActivity{"Последнее занятие", "Соңғы сабақ", "Last activity"};
constexpr Wording kTimeSpent{"Время занятий", "Оқу уақыты", "Time spent"};
constexpr Wording kMinutesSpent{"Время занятий, мин", "Оқу уақыты, мин", "Time spent, min"};
constexpr Wording kAttempts{"Попытки", "Талпыныстар", "Attempts"};
// Six kinds, read by position into the six-element attemptKinds array of reportWording; the two
// sizes must agree.
constexpr Wording kAttemptKindWords[] = {
    {"уроки", "сабақтар", "unit"},         {"блоки", "блоктар", "block"},
    {"модули", "модульдер", "module"},     {"итоговый", "қорытынды", "final"},
    {"входной", "деңгейлік", "placement"}, {"свободные", "еркін", "free"},
};
constexpr Wording kProgress{"Ход обучения", "Оқу барысы", "Progress"};
constexpr Wording kLastPerCent{"последний, %", "соңғы, %", "last, %"};
constexpr Wording kBestPerCent{"лучший, %", "үздік, %", "best, %"};
constexpr Wording kUnitTests{"Тесты уроков, %", "Сабақ тесттері, %", "Unit tests, %"};
constexpr Wording kGridLegend{
    "Число: последний результат теста урока, в скобках лучший. Зелёный: урок сдан тестом; "
    "жёлтый: снят без теста; белый: осталось изучить.",
    "Сан: сабақ тестінің соңғы нәтижесі, жақшада ең үздігі. Жасыл: сабақ тестпен тапсырылды; "
    "сары: тестсіз алынды; ақ: оқу керек.",
    "Number: the unit test's last result, its best in brackets. Green: passed by its test; "
    "yellow: taken off without a test; white: still to study."};
constexpr Wording kFinished{"обучение завершено", "оқу аяқталды", "finished"};
constexpr Wording kNoTrajectory{"нет записи траектории", "траектория жазбасы жоқ",
                                "no trajectory record"};
constexpr Wording kNoJournal{"нет журнала", "журнал жоқ", "no journal"};
constexpr Wording kUntested{"без теста", "тестсіз", "no test"};
constexpr Wording kDue{"ожидает сдачи", "тапсыру керек", "due"};
constexpr Wording kPassed{"сдан", "тапсырылды", "passed"};
constexpr Wording kNotReached{"не достигнут", "әлі жетпеді", "not reached"};
constexpr Wording kLearnerCount{"Учащихся:", "Білім алушылар:", "Learners:"};
constexpr Wording kUnitCount{"Уроков в курсе:", "Курстағы сабақтар:", "Units in the course:"};
constexpr Wording kComposedOn{"Составлено:", "Құрастырылған уақыты:", "Composed:"};
constexpr Wording kRecords{
    "Записи учащихся:", "Білім алушылардың жазбалары:", "Learners' records:"};
constexpr Wording kCourse{"Курс:", "Курс:", "Course:"};
constexpr Wording kNoLearners{"Зарегистрированных учащихся нет.", "Тіркелген білім алушылар жоқ.",
                              "No learners are registered."};
constexpr Wording kHistoryTitle{"История занятий", "Оқу тарихы", "Learner's history"};
constexpr Wording kTime{"Время", "Уақыты", "Time"};
constexpr Wording kEvent{"Событие", "Оқиға", "Event"};
constexpr Wording kTest{"Тест", "Тест", "Test"};
constexpr Wording kScope{"Раздел", "Бөлім", "Scope"};
constexpr Wording kQuestions{"Вопросов", "Сұрақтар", "Questions"};
constexpr Wording kRight{"Верных", "Дұрыс", "Right"};
constexpr Wording kVerdict{"Сдан", "Тапсырылды", "Passed"};
constexpr Wording kYes{"да", "иә", "yes"};
constexpr Wording kNo{"нет", "жоқ", "no"};
constexpr Wording kNoEntries{"В журнале нет записей этого учащегося.",
                             "Журналда бұл білім алушының жазбасы жоқ.",
                             "The journal holds no entry of this learner."};

// Indexed by the numeric value of a JournalEvent, so the entries follow the enumerators' order and
// every value needs one.
constexpr Wording kEvents[] = {
    {"начало занятия", "сабақтың басы", "session start"},
    {"конец занятия", "сабақтың соңы", "session end"},
    {"тест начат", "тест басталды", "test started"},
    {"тест окончен", "тест аяқталды", "test ended"},
    {"траектория изменена", "траектория өзгертілді", "trajectory edited"},
    {"траектория выбрана", "траектория таңдалды", "trajectory chosen"},
};

// Indexed the same way by JournalTest; value 0 gives empty text in every language.
constexpr Wording kTests[] = {
    {"", "", ""},
    {"тест урока", "сабақ тесті", "unit test"},
    {"тест блока", "блок тесті", "block test"},
    {"тест модуля", "модуль тесті", "module test"},
    {"итоговый тест", "қорытынды тест", "final test"},
    {"входной тест", "деңгейлік тест", "placement test"},
    {"свободное тестирование", "еркін тестілеу", "free testing"},
};

} // namespace

ReportWording reportWording(content::Language language) {
    // Captures the language once so each table below resolves in it.
    const auto in = [language](const Wording& wording) { return inLanguage(language, wording); };
    // Filled one kind per position before the aggregate is built, since the designated list below
    // cannot hold a loop.
    std::array<std::string_view, 6> attemptKinds;
    for (std::size_t i = 0; i < attemptKinds.size(); ++i)
        attemptKinds[i] = in(kAttemptKindWords[i]);
    // Designated initializers must name the members in their declared order. Each view points into
    // a string literal of the tables above, which lives as long as the program.
    return {.language = language,
            .title = in(kTitle),
            .name = in(kName),
            .login = in(kLogin),
            .toStudy = in(kToStudy),
            .studied = in(kStudied),
            .noTest = in(kNoTest),
            .perCent = in(kPerCent),
            .currentLesson = in(kCurrentLesson),
            .finalTest = in(kFinalTest),
            .lastActivity = in(kLastActivity),
            .timeSpent = in(kTimeSpent),
            .minutesSpent = in(kMinutesSpent),
            .attempts = in(kAttempts),
            .attemptKinds = attemptKinds,
            .progress = in(kProgress),
            .lastPerCent = in(kLastPerCent),
            .bestPerCent = in(kBestPerCent),
            .unitTests = in(kUnitTests),
            .gridLegend = in(kGridLegend),
            .finished = in(kFinished),
            .noTrajectory = in(kNoTrajectory),
            .noJournal = in(kNoJournal),
            .untested = in(kUntested),
            .due = in(kDue),
            .passed = in(kPassed),
            .notReached = in(kNotReached),
            .learnerCount = in(kLearnerCount),
            .unitCount = in(kUnitCount),
            .composedOn = in(kComposedOn),
            .records = in(kRecords),
            .course = in(kCourse),
            .noLearners = in(kNoLearners),
            .historyTitle = in(kHistoryTitle),
            .time = in(kTime),
            .event = in(kEvent),
            .test = in(kTest),
            .scope = in(kScope),
            .questions = in(kQuestions),
            .right = in(kRight),
            .verdict = in(kVerdict),
            .yes = in(kYes),
            .no = in(kNo),
            .noEntries = in(kNoEntries)};
}

std::string unitText(const CourseUnit& unit) {
    const std::string codes = codesText(unit.codes);
    // A unit the catalogue does not name shows its codes alone: 01.02.03 rather than 01.02.03
    // followed by its name.
    return unit.name.empty() ? codes : codes + " " + unit.name;
}

std::string scopeText(const content::UnitCodes& scope) {
    std::string text;
    // Stops at the first empty code. A block scope 01 with empty module and unit gives 01, a
    // module scope gives 01.02, and an empty scope gives empty text. A code after an empty one is
    // never shown.
    for (const auto* code : {&scope.kodbl, &scope.kodmod, &scope.kodun}) {
        if (code->empty())
            break;
        // The separator goes before every code but the first: 01, then .02, then .03.
        text += (text.empty() ? "" : ".") + *code;
    }
    return text;
}

std::string currentLessonText(const LearnerProgress& learner, const ReportWording& words) {
    // A test the learner must take outranks the trajectory. It is shown even when he has no
    // trajectory record or has finished, e.g. due: unit test 01.02.03 in English.
    if (learner.gradebook && learner.gradebook->dueTest) {
        const auto& due = *learner.gradebook->dueTest;
        const std::string scope = scopeText(due.scope);
        return std::string(words.due) + ": " + std::string(testText(due.test, words.language)) +
               (scope.empty() ? "" : " " + scope);
    }
    // Then comes the missing record, then the finished trajectory, then the lesson with its codes
    // and name.
    if (!learner.hasTrajectory)
        return std::string(words.noTrajectory);
    if (!learner.currentLesson)
        return std::string(words.finished);
    return unitText(*learner.currentLesson);
}

std::string finalTestText(const LearnerProgress& learner, const ReportWording& words) {
    // With no journal there is no final-test state, so the cell stays empty.
    if (!learner.gradebook)
        return {};
    switch (learner.gradebook->finalTest) {
    case FinalTestState::Passed:
        // Passed is shown with the date alone, as withTime false formats it.
        return std::string(words.passed) + " " + localTime(learner.gradebook->finalPassedOn, false);
    case FinalTestState::Due:
        return std::string(words.due);
    case FinalTestState::NotReached:
        break;
    }
    // NotReached, and any value no case names, reach this line.
    return std::string(words.notReached);
}

std::string localTime(const std::string& stamp, bool withTime) {
    const auto at = stampTime(stamp);
    // A stamp that stampTime cannot read is shown as it was stored.
    if (!at)
        return stamp;
    std::tm local{};
    ::localtime_r(&*at, &local);
    char text[32] = {};
    // With a four-digit year the longer format needs 16 characters, well inside the 32-byte
    // buffer. strftime answers 0 when the text does not fit, which would make the result empty.
    const std::size_t length =
        std::strftime(text, sizeof text, withTime ? "%Y-%m-%d %H:%M" : "%Y-%m-%d", &local);
    return std::string(text, length);
}

std::vector<HistoryRow> historyRows(const LearnerHistory& history, const ReportWording& words) {
    std::vector<HistoryRow> rows;
    // One row per journal entry, in the order written.
    rows.reserve(history.entries.size());
    for (const auto& entry : history.entries) {
        // Only a TestEnded entry fills the question and right-answer cells; every other event
        // leaves them empty. The verdict cell is empty when the entry holds no verdict, and yes or
        // no otherwise.
        const bool ended = entry.event == learner::JournalEvent::TestEnded;
        rows.push_back({localTime(entry.stamp, true),
                        std::string(eventText(entry.event, words.language)),
                        std::string(testText(entry.test, words.language)), scopeText(entry.scope),
                        ended ? std::to_string(entry.questions) : "",
                        ended ? std::to_string(entry.right) : "", entry.percent,
                        !entry.passed ? "" : std::string(*entry.passed ? words.yes : words.no)});
    }
    return rows;
}

std::string_view eventText(learner::JournalEvent event, content::Language language) {
    return inLanguage(language, kEvents[static_cast<std::size_t>(event)]);
}

std::string_view testText(learner::JournalTest test, content::Language language) {
    // Returns a view into the static table, so it stays valid after the call.
    return inLanguage(language, kTests[static_cast<std::size_t>(test)]);
}

} // namespace report
