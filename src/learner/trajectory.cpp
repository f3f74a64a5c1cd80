/*
 * Keeps the dBASE trajectory table of a records folder: one record per learner, with a login
 * character field and one logical field per catalogue unit, true meaning still to study.
 * createTrajectoryTable builds it from the course catalogue. LearnerRecord locates, requires or
 * adds a learner's record, then reads and edits its flags through the open dbase::Table, checking
 * before each read or write that the table still sits on that learner's record. Edits stay in the
 * table's edit buffer until post(); cancel() and refresh() drop them.
 */
#include "learner/trajectory.h"

#include "content/content_files.h"
#include "content/folder_bounds.h"
#include "content/unit_key.h"
#include "coursedb/course_db.h"
#include "learner/whole_table.h"

#include <algorithm>

namespace learner {

namespace {

// The text written to a logical field for true and compared when reading; any other text reads as
// not to study.
constexpr std::string_view kTrue = "True";
// The name of the temporary tables the trajectory table is made under.
constexpr std::string_view kTrajectoryStem = "traektory";

// Only A to Z are folded, matching how field names compare.
std::string lowercaseAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

int loginFieldOf(const dbase::Table& table) {
    const int index = table.fieldIndex(kLoginField);
    if (index < 0)
        throw DataError(table.path().string() + ": the trajectory table has no field login");
    return index;
}

} // namespace

MissingTrajectoryRecord::MissingTrajectoryRecord(const std::filesystem::path& table,
                                                 const std::string& login)
    : DataError(table.string() + ": no trajectory record for login \"" + login + "\""),
      login(login) {}

MissingUnitColumn::MissingUnitColumn(const std::filesystem::path& table, const std::string& key)
    : DataError(table.string() + ": no column for unit " + key), key(key) {}

std::filesystem::path trajectoryPath(const std::filesystem::path& recordsDir) {
    return content::recordsFile(recordsDir, content::trajectoryTable);
}

std::string storedForm(std::string_view text) {
    // Only trailing spaces are cut, e.g. "ann  " gives "ann" and "   " gives an empty string;
    // leading spaces stay.
    const auto last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::vector<std::string> catalogueUnitKeys(const coursedb::CourseDb& course) {
    std::vector<std::string> keys;
    // Linear search over seen, so the work grows with the square of the unit count.
    std::vector<std::string> seen; // lowercase, as field names compare
    for (const auto& block : course.blocks()) {
        for (const auto& module : course.modules(block.kodbl)) {
            for (const auto& unit : course.units(module.kodbl, module.kodmod)) {
                std::string key = content::unitKey({unit.kodbl, unit.kodmod, unit.kodun});
                std::string lower = lowercaseAscii(key);
                // Units whose keys differ only in ASCII case would share one field; the first in
                // catalogue order is kept.
                if (std::find(seen.begin(), seen.end(), lower) != seen.end())
                    continue;
                seen.push_back(std::move(lower));
                keys.push_back(std::move(key));
            }
        }
    }
    return keys;
}

int removeStaleTrajectoryFiles(const std::filesystem::path& recordsDir) {
    return removeStaleTemporaryTables(recordsDir, kTrajectoryStem);
}

bool createTrajectoryTable(const std::filesystem::path& recordsDir,
                           const coursedb::CourseDb& course, dbase::CodePage codePage) {
    // Stale temporary tables are removed first; an existing table is left as it is and false is
    // returned.
    removeStaleTrajectoryFiles(recordsDir);
    const auto target = trajectoryPath(recordsDir);
    if (std::filesystem::exists(target))
        return false;

    // A catalogue that read short would give a table with units missing for good.
    course.requireWholeCatalogue();
    std::vector<dbase::FieldDef> fields{
        dbase::characterField(std::string(kLoginField), kLoginWidth)};
    for (auto& key : catalogueUnitKeys(course))
        fields.push_back(dbase::logicalField(std::move(key)));
    return createWholeTable(recordsDir, target, kTrajectoryStem, fields, codePage);
}

LearnerRecord::LearnerRecord(dbase::Table table, dbase::Access access, std::string login)
    : table_(std::move(table)), access_(access), login_(std::move(login)),
      loginField_(loginFieldOf(table_)) {}

std::optional<LearnerRecord> LearnerRecord::locate(const std::filesystem::path& recordsDir,
                                                   std::string_view login, dbase::Access access) {
    auto table = dbase::Table::open(trajectoryPath(recordsDir), access);
    // Checked before the search, so a table without a login field throws DataError even when no
    // record matches.
    loginFieldOf(table);
    std::string stored = storedForm(login);
    if (!table.locate({{std::string(kLoginField), stored}}))
        return std::nullopt;
    return LearnerRecord(std::move(table), access, std::move(stored));
}

LearnerRecord LearnerRecord::require(const std::filesystem::path& recordsDir,
                                     std::string_view login, dbase::Access access) {
    auto record = locate(recordsDir, login, access);
    if (!record)
        throw MissingTrajectoryRecord(trajectoryPath(recordsDir), storedForm(login));
    return std::move(*record);
}

LearnerRecord LearnerRecord::add(const std::filesystem::path& recordsDir, std::string_view login) {
    auto table = dbase::Table::open(trajectoryPath(recordsDir), dbase::Access::ReadWrite);
    const int loginField = loginFieldOf(table);
    std::string stored = storedForm(login);
    // A login already present is not added twice: its record gets every flag reset to true.
    if (table.locate({{std::string(kLoginField), stored}})) {
        LearnerRecord existing(std::move(table), dbase::Access::ReadWrite, std::move(stored));
        existing.setAllUnitFlags();
        existing.post();
        return existing;
    }
    // A field that cannot take its text throws before post(): the table's destructor then
    // discards the appended record, so nothing is written.
    table.append();
    table.setText(loginField, stored);
    // Each field other than the login is set to "True", so a new learner starts with every unit to
    // study.
    for (int field = 0; field < table.fieldCount(); ++field) {
        if (field != loginField)
            table.setText(field, kTrue);
    }
    table.post();
    return LearnerRecord(std::move(table), dbase::Access::ReadWrite, std::move(stored));
}

void LearnerRecord::ensureOwnRecord() const {
    // When the current record already holds this login, nothing moves; otherwise the table is
    // searched only in Browse state, and during an edit being off this record throws.
    if (table_.recordCount() > 0 && table_.text(loginField_) == login_)
        return;
    if (table_.state() == dbase::EditState::Browse &&
        table_.locate({{std::string(kLoginField), login_}})) {
        return;
    }
    throw MissingTrajectoryRecord(table_.path(), login_);
}

void LearnerRecord::ensureEditing() {
    ensureOwnRecord();
    // edit() is entered only from Browse, so repeated calls keep the one open edit.
    if (table_.state() == dbase::EditState::Browse)
        table_.edit();
}

std::vector<std::string> LearnerRecord::unitKeys() const {
    std::vector<std::string> keys;
    const auto& fields = table_.fields();
    // Keys come in column order, skipping the login field.
    for (int field = 0; field < static_cast<int>(fields.size()); ++field) {
        if (field != loginField_)
            keys.push_back(fields[field].name);
    }
    return keys;
}

bool LearnerRecord::hasUnitColumn(std::string_view key) const {
    // The login field has a field index too, so it is excluded by position.
    const int field = table_.fieldIndex(key);
    return field >= 0 && field != loginField_;
}

std::vector<UnitToStudy> LearnerRecord::scanUnitsToStudy(bool firstOnly) const {
    ensureOwnRecord();
    std::vector<UnitToStudy> units;
    const auto& fields = table_.fields();
    for (int field = 0; field < static_cast<int>(fields.size()); ++field) {
        // Only the exact text "True" counts as to study.
        if (field == loginField_ || table_.text(field) != kTrue)
            continue;
        units.push_back({fields[field].name, content::splitUnitKey(fields[field].name)});
        if (firstOnly)
            break;
    }
    return units;
}

void LearnerRecord::setUnitFlags(const std::vector<std::string>& keys, bool toStudy) {
    // Every key is checked before editing starts, so an unknown key leaves the record untouched.
    for (const auto& key : keys) {
        if (!hasUnitColumn(key))
            throw MissingUnitColumn(table_.path(), key);
    }
    ensureEditing();
    for (const auto& key : keys)
        table_.setLogical(key, toStudy);
}

void LearnerRecord::setAllUnitFlags() {
    ensureEditing();
    for (int field = 0; field < table_.fieldCount(); ++field) {
        if (field != loginField_)
            table_.setText(field, kTrue);
    }
}

void LearnerRecord::edit() {
    ensureEditing();
}

void LearnerRecord::post() {
    // In Browse state there is nothing unposted to write.
    if (table_.state() == dbase::EditState::Browse)
        return;
    ensureOwnRecord();
    table_.post();
}

void LearnerRecord::cancel() {
    table_.cancel();
}

void LearnerRecord::refresh() {
    // Cancelling first drops unposted edits; the reopened table is reread from its file, so the
    // login field index is looked up again before the record is checked.
    table_.cancel();
    table_ = dbase::Table::open(table_.path(), access_);
    loginField_ = loginFieldOf(table_);
    ensureOwnRecord();
}

} // namespace learner
