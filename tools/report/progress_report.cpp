#include "progress_report.h"

#include "records_read_lock.h"
#include "whole_table.h"

#include "common/data_error.h"
#include "content/content_files.h"
#include "content/course_path.h"
#include "content/unit_key.h"
#include "core/course_locale.h"
#include "dbase/table.h"
#include "learner/trajectory.h"

#include <QCollator>
#include <QString>

#include <algorithm>
#include <map>
#include <unordered_map>

namespace report {

namespace {

constexpr std::string_view kFioField = "fio";

int requiredField(const dbase::Table& table, std::string_view field, const char* tableRole) {
    const int index = table.fieldIndex(field);
    if (index < 0) {
        throw DataError(table.path().string() + ": " + tableRole + " has no field " +
                        std::string(field));
    }
    return index;
}

std::vector<CourseUnit> catalogueUnits(const coursedb::CourseDb& course) {
    // Names by key, the first stored unit of each (as CourseDb::unit finds it), from one read of
    // the table: a lookup per unit would copy the whole table each time.
    std::map<std::string, std::string> names;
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

struct RegisterEntry {
    std::string name;
    std::string login;
};

std::vector<RegisterEntry> readRegister(const std::filesystem::path& file) {
    auto table = dbase::Table::open(file);
    const int login = requiredField(table, learner::kLoginField, "the learner register");
    const int fio = requiredField(table, kFioField, "the learner register");
    std::vector<RegisterEntry> entries;
    entries.reserve(static_cast<std::size_t>(table.recordCount()));
    table.first();
    for (long i = 0; i < table.recordCount(); ++i, table.next())
        entries.push_back({table.text(fio), table.text(login)});
    return entries;
}

// What one trajectory record says, in the report's terms.
struct TrajectoryRow {
    std::vector<UnitState> units;
    int toStudy = 0;
    int studied = 0;
    std::optional<CourseUnit> currentLesson;
};

class TrajectoryReader {
public:
    TrajectoryReader(const std::filesystem::path& file, const std::vector<CourseUnit>& catalogue)
        : table_(dbase::Table::open(file)), catalogue_(catalogue) {
        login_ = requiredField(table_, learner::kLoginField, "the trajectory table");
        columns_.reserve(catalogue.size());
        unitOfColumn_.assign(static_cast<std::size_t>(table_.fieldCount()), -1);
        for (std::size_t i = 0; i < catalogue.size(); ++i) {
            const int column = table_.fieldIndex(catalogue[i].key);
            columns_.push_back(column);
            if (column >= 0)
                unitOfColumn_[static_cast<std::size_t>(column)] = static_cast<int>(i);
        }
    }

    // Every record's row, keyed by login; a login's first record only.
    std::unordered_map<std::string, TrajectoryRow> rowsByLogin() {
        std::unordered_map<std::string, TrajectoryRow> rows;
        rows.reserve(static_cast<std::size_t>(table_.recordCount()));
        table_.first();
        for (long i = 0; i < table_.recordCount(); ++i, table_.next()) {
            auto login = table_.text(login_);
            if (!rows.contains(login))
                rows.emplace(std::move(login), currentRow());
        }
        return rows;
    }

private:
    TrajectoryRow currentRow() const {
        TrajectoryRow row;
        row.units.reserve(columns_.size());
        for (const int column : columns_) {
            if (column < 0) {
                row.units.push_back(UnitState::NoColumn);
            } else if (table_.logical(column) == true) {
                row.units.push_back(UnitState::ToStudy);
                ++row.toStudy;
            } else {
                row.units.push_back(UnitState::Studied);
                ++row.studied;
            }
        }
        const int next = table_.firstTrueLogical(0);
        if (next >= 0)
            row.currentLesson = lessonOfColumn(next);
        return row;
    }

    // The catalogue's unit of a column; a column the catalogue does not know by its key alone.
    CourseUnit lessonOfColumn(int column) const {
        const int unit = unitOfColumn_[static_cast<std::size_t>(column)];
        if (unit >= 0)
            return catalogue_[static_cast<std::size_t>(unit)];
        const std::string& key = table_.fields()[static_cast<std::size_t>(column)].name;
        return {key, content::splitUnitKey(key), {}};
    }

    dbase::Table table_;
    const std::vector<CourseUnit>& catalogue_;
    int login_ = 0;
    std::vector<int> columns_;      // per catalogue unit: its field, -1 when it has none
    std::vector<int> unitOfColumn_; // per field: its catalogue unit, -1 when none
};

LearnerProgress progressOf(RegisterEntry entry, const TrajectoryRow* row, std::size_t unitCount) {
    LearnerProgress progress;
    progress.name = std::move(entry.name);
    progress.login = std::move(entry.login);
    if (!row)
        return progress;
    progress.hasTrajectory = true;
    progress.toStudy = row->toStudy;
    progress.studied = row->studied;
    progress.perCent =
        unitCount == 0 ? 100 : static_cast<int>(std::size_t{100} * row->studied / unitCount);
    progress.currentLesson = row->currentLesson;
    progress.units = row->units;
    return progress;
}

// Name order of the course language; one name by login, so the order never depends on the
// order of the register.
void sortByName(std::vector<LearnerProgress>& learners, content::Language language) {
    QCollator collator(courseLocale(language));
    struct Keyed {
        QCollatorSortKey key;
        std::size_t index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(learners.size());
    for (std::size_t i = 0; i < learners.size(); ++i)
        keyed.push_back({collator.sortKey(QString::fromStdString(learners[i].name)), i});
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

ProgressReport readProgressReport(const coursedb::CourseDb& course,
                                  const std::filesystem::path& recordsDir) {
    ProgressReport report;
    report.recordsFolder = std::filesystem::absolute(recordsDir).lexically_normal();
    report.courseTitle = course.courseRecord().zagolovok;
    report.courseLanguage = content::languageOfKazFlag(course.courseRecord().kaz);
    report.units = catalogueUnits(course);

    const auto registerFile = content::resolveCoursePath(recordsDir, content::learnerRegister);
    const auto trajectoryFile = learner::trajectoryPath(recordsDir);
    std::vector<RegisterEntry> entries;
    std::unordered_map<std::string, TrajectoryRow> rows;
    {
        const RecordsReadLock lock(registerFile, trajectoryFile);
        requireWholeTable(registerFile);
        entries = readRegister(registerFile);
        report.trajectoryTableMissing = !lock.trajectoryTableExists();
        if (lock.trajectoryTableExists()) {
            requireWholeTable(trajectoryFile);
            rows = TrajectoryReader(trajectoryFile, report.units).rowsByLogin();
        }
    }

    report.learners.reserve(entries.size());
    for (auto& entry : entries) {
        const auto row = rows.find(entry.login);
        report.learners.push_back(progressOf(
            std::move(entry), row == rows.end() ? nullptr : &row->second, report.units.size()));
    }
    sortByName(report.learners, report.courseLanguage);
    return report;
}

std::string codesText(const content::UnitCodes& codes) {
    return codes.kodbl + "." + codes.kodmod + "." + codes.kodun;
}

} // namespace report
