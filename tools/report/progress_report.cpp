/*
 * Builds the progress report in three steps. First come the catalogue's units with their names.
 * Then each register learner is turned into a LearnerProgress from his trajectory row and journal
 * gradebook. Last, the learners are put in the course language's name order. The unit index, built
 * once in addLearners, maps each unit key to its position in report.units, so trajectory states
 * and gradebooks line up with the catalogue columns. A second path finds one learner's register
 * entry and journal for his history.
 */
#include "progress_report.h"

#include "learner_records.h"

#include "common/data_error.h"
#include "content/unit_key.h"
#include "core/course_locale.h"
#include "learner/trajectory.h"

#include <QCollator>
#include <QString>

#include <algorithm>
#include <map>
#include <unordered_map>

namespace report {

namespace {

// Tells the units off the road apart by the journal: Studied when a unit test passed them,
// NoTest otherwise.
void separateUntested(LearnerProgress& progress) {
    // Requires a gradebook whose units run parallel to progress.units. Moves each untested unit
    // from studied to noTest, so their sum stays the trajectory's studied count: 5 studied with 2
    // untested become 3 studied and 2 noTest.
    for (std::size_t i = 0; i < progress.units.size(); ++i) {
        if (progress.units[i] == UnitState::Studied && !progress.gradebook->units[i].passedByTest) {
            progress.units[i] = UnitState::NoTest;
            --progress.studied;
            ++progress.noTest;
        }
    }
}

LearnerProgress progressOf(RegisterEntry entry, const LearnerRecords& records,
                           const std::unordered_map<std::string, std::size_t>& unitIndex) {
    LearnerProgress progress;
    progress.name = std::move(entry.name);
    progress.login = std::move(entry.login);
    const std::size_t unitCount = unitIndex.size();
    // The journal is keyed by the stored form of the login, the trajectories by the login exactly
    // as registered.
    const auto journal = records.journals.find(learner::storedForm(progress.login));
    if (journal != records.journals.end())
        progress.gradebook = gradebookOf(journal->second, unitIndex, unitCount);
    const auto row = records.trajectories.find(progress.login);
    // Without a trajectory row the learner keeps hasTrajectory false and zero totals, though a
    // gradebook may already be set.
    if (row == records.trajectories.end())
        return progress;
    progress.hasTrajectory = true;
    progress.toStudy = row->second.toStudy;
    progress.studied = row->second.studied;
    progress.currentLesson = row->second.currentLesson;
    progress.units = row->second.units;
    // Must run before the per cent, which counts only units a test passed.
    if (progress.gradebook)
        separateUntested(progress);
    // Rounded down in unsigned arithmetic: 7 studied of 9 units gives 700 / 9 = 77. A course with
    // no units reads 100.
    progress.perCent =
        unitCount == 0 ? 100
                       : static_cast<int>(std::size_t{100} *
                                          static_cast<std::size_t>(progress.studied) / unitCount);
    return progress;
}

// Name order of the course language; one name by login, so the order never depends on the
// order of the register.
void sortByName(std::vector<LearnerProgress>& learners, content::Language language) {
    // Each name's collation key is made once, rather than in every comparison.
    QCollator collator(courseLocale(language));
    struct Keyed {
        QCollatorSortKey key;
        std::size_t index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(learners.size());
    for (std::size_t i = 0; i < learners.size(); ++i)
        keyed.push_back({collator.sortKey(QString::fromStdString(learners[i].name)), i});
    // Equal names fall back to the login. The stable sort keeps register order only for entries
    // equal in both.
    std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
        const int byName = a.key.compare(b.key);
        if (byName != 0)
            return byName < 0;
        return learners[a.index].login < learners[b.index].login;
    });
    std::vector<LearnerProgress> sorted;
    sorted.reserve(learners.size());
    for (const auto& k : keyed)
        sorted.push_back(std::move(learners[k.index]));
    learners = std::move(sorted);
}

} // namespace

std::vector<CourseUnit> catalogueUnits(const coursedb::CourseDb& course) {
    // Names by key, the first stored unit of each (as CourseDb::unit finds it), from one read of
    // the table: a lookup per unit would copy the whole table each time.
    std::map<std::string, std::string> names;
    // try_emplace keeps the first unit stored under each key; later units with the same codes are
    // skipped.
    for (auto& unit : course.allUnits())
        names.try_emplace(content::unitKey({unit.kodbl, unit.kodmod, unit.kodun}),
                          std::move(unit.nameun));
    std::vector<CourseUnit> units;
    for (auto& key : learner::catalogueUnitKeys(course)) {
        auto codes = content::splitUnitKey(key);
        const auto name = names.find(key);
        units.push_back(
            {std::move(key), std::move(codes), name == names.end() ? std::string() : name->second});
    }
    return units;
}

ProgressReport readProgressReport(const coursedb::CourseDb& course,
                                  const std::filesystem::path& recordsDir) {
    ProgressReport report;
    report.records = std::filesystem::absolute(recordsDir).lexically_normal().native();
    report.courseTitle = course.courseRecord().zagolovok;
    report.courseLanguage = content::languageOfKazFlag(course.courseRecord().kaz);
    report.units = catalogueUnits(course);
    addLearners(report, readLearnerRecords(recordsDir, report.units));
    return report;
}

void addLearners(ProgressReport& report, LearnerRecords records) {
    report.trajectoryTableMissing = records.trajectoryTableMissing;
    report.journalMissing = records.journalMissing;
    // Maps each key to its catalogue column. emplace keeps the first column of a repeated key.
    std::unordered_map<std::string, std::size_t> unitIndex;
    for (std::size_t i = 0; i < report.units.size(); ++i)
        unitIndex.emplace(report.units[i].key, i);
    report.learners.reserve(records.learners.size());
    for (auto& entry : records.learners)
        report.learners.push_back(progressOf(std::move(entry), records, unitIndex));
    sortByName(report.learners, report.courseLanguage);
}

std::optional<LearnerHistory> readLearnerHistory(const coursedb::CourseDb& course,
                                                 const std::filesystem::path& recordsDir,
                                                 const std::string& login) {
    LearnerHistory history;
    history.courseTitle = course.courseRecord().zagolovok;
    history.courseLanguage = content::languageOfKazFlag(course.courseRecord().kaz);
    history.records = std::filesystem::absolute(recordsDir).lexically_normal().native();
    // Passes an empty unit list: the history needs only the register and the journal.
    return historyOf(std::move(history), readLearnerRecords(recordsDir, {}), login);
}

std::optional<LearnerHistory> historyOf(LearnerHistory history, LearnerRecords records,
                                        const std::string& login) {
    // Register logins are compared in the stored form, the same key the journal uses.
    const std::string stored = learner::storedForm(login);
    const auto entry =
        std::find_if(records.learners.begin(), records.learners.end(),
                     [&stored](const RegisterEntry& e) { return e.login == stored; });
    if (entry == records.learners.end())
        return std::nullopt;
    history.name = entry->name;
    history.login = entry->login;
    const auto journal = records.journals.find(stored);
    if (journal != records.journals.end())
        history.entries = std::move(journal->second);
    return history;
}

std::string codesText(const content::UnitCodes& codes) {
    // Joins the codes with dots, e.g. 01, 02 and 03 give 01.02.03.
    return codes.kodbl + "." + codes.kodmod + "." + codes.kodun;
}

} // namespace report
