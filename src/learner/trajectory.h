#pragma once
// The trajectory table `traektory.dbf`: one record per learner, a `login` (character, 50)
// followed by one logical column per unit, named by the unit key kodbl + "x" + kodmod + "x" +
// kodun, in catalogue order. A flag whose text reads exactly "True" marks a unit still to study.
//
// The operations on it: Create trajectory table, Add learner record, Locate learner record, Set
// unit flag, Set all unit flags, Find next unit, List units to study; Split unit key and the
// unit key itself are content::splitUnitKey and content::unitKey.
//
// Never another learner's record: a LearnerRecord can only be obtained from a successful locate
// of its login, and every read or write first checks that the table's current record still holds
// that login (re-locating it when the cursor moved; MissingTrajectoryRecord when it is gone).
//
// Errors: the table engine's DataError, and the two kinds below, which are DataErrors too.
#include "common/data_error.h"
#include "content/codes.h"
#include "dbase/table.h"
#include "learner/trajectory_record.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace coursedb {
class CourseDb;
}

namespace learner {

inline constexpr std::string_view kLoginField = "login";
// Width of `login` in the trajectory table; a longer login cannot be kept there.
inline constexpr int kLoginWidth = 50;

// No record in the trajectory table holds the login.
class MissingTrajectoryRecord : public DataError {
public:
    MissingTrajectoryRecord(const std::filesystem::path& table, const std::string& login);
    const std::string login;
};

// A unit key that names no column of the trajectory table (a unit added to the course after
// the table was made).
class MissingUnitColumn : public DataError {
public:
    MissingUnitColumn(const std::filesystem::path& table, const std::string& key);
    const std::string key;
};

// `traektory.dbf` in `recordsDir` (found whatever its letter case on disk); throws DataError naming
// it when it is a link that leads out of `recordsDir`, so that nothing is written through it.
std::filesystem::path trajectoryPath(const std::filesystem::path& recordsDir);

// A text as a dBASE character field keeps it: trailing blanks are not stored, so the logins
// "abc " and "abc" are one login. Every comparison of logins and names uses this form; letter
// case stays significant.
std::string storedForm(std::string_view text);

// The unit keys of the catalogue in its order: blocks by `kodbl`, their modules by `kodmod`,
// their units by `kodun`. A unit whose module or block is missing has no key; a key that occurs
// twice (compared without letter case, as field names are) is taken once.
std::vector<std::string> catalogueUnitKeys(const coursedb::CourseDb& course);

// Create trajectory table: `login` and one logical column per catalogue unit key, in the code
// page given (with the .cpg naming it when the driver byte cannot, dbase/code_page_file.h). The
// file appears whole or not at all: the table is written under a temporary name
// `.~traektory.<pid>.dbf`, flushed to the disk, linked to `traektory.dbf` without replacing one
// that exists, and the folder flushed. Returns false when the file already existed (another
// copy of the program made it first), which is not an error. Throws DataError naming the course
// database when its catalogue is damaged (CourseDb::requireWholeCatalogue): a table made from a
// catalogue that read short would lack units for good. Removes stale temporary tables first.

// Removes the temporary trajectory tables `.~traektory.<pid>.dbf` in `recordsDir` left by a program
// killed while making the table: those whose process is gone and that are older than two minutes
// (a shared records folder may hold another computer's table being made). Returns how many were
// removed; throws DataError when one cannot be removed.
int removeStaleTrajectoryFiles(const std::filesystem::path& recordsDir);
bool createTrajectoryTable(const std::filesystem::path& recordsDir,
                           const coursedb::CourseDb& course, dbase::CodePage codePage);

// The learner's record in one open handle on the trajectory table: the dBASE store's trajectory.
// Movable, not copyable.
class LearnerRecord : public TrajectoryRecord {
public:
    // Locate learner record: opens `traektory.dbf` in `recordsDir` and finds the first record whose
    // `login` equals storedForm(login) exactly. nullopt when none does. Throws DataError when
    // the table cannot be opened or has no `login` field.
    static std::optional<LearnerRecord> locate(const std::filesystem::path& recordsDir,
                                               std::string_view login,
                                               dbase::Access access = dbase::Access::ReadWrite);
    // As locate(), but a missing record throws MissingTrajectoryRecord.
    static LearnerRecord require(const std::filesystem::path& recordsDir, std::string_view login,
                                 dbase::Access access = dbase::Access::ReadWrite);
    // Add learner record: appends a record for the login with every unit flag True, posted.
    // When a record with that login exists already (left by an interrupted registration), that
    // record is set to every flag True instead, so a login never gets two records.
    // Throws DataError when the login does not fit `login` (too long, or not in the code page);
    // nothing is written then.
    static LearnerRecord add(const std::filesystem::path& recordsDir, std::string_view login);

    const std::string& login() const override { return login_; }
    const std::filesystem::path& path() const { return table_.path(); }
    std::string place() const override { return table_.path().string(); }

    // Unit columns in table order (every field but `login`), names as stored.
    std::vector<std::string> unitKeys() const override;
    bool hasUnitColumn(std::string_view key) const override;

    // Set unit flag(s): writes the flags into the edit buffer (posted by post()), after checking
    // that every key names a column: a missing one throws MissingUnitColumn before any flag
    // changes.
    void setUnitFlags(const std::vector<std::string>& keys, bool toStudy) override;
    // Set all unit flags: every unit column True (posted by post()).
    void setAllUnitFlags() override;
    // Puts the record into editing (a screen may hold it so); flags set later go to the buffer.
    void edit() override;
    void post() override;
    // Drops changes not posted.
    void cancel() override;
    // Re-opens the table (what other handles and programs posted, or a table made afresh) and
    // locates the record again; a pending edit is dropped. Throws MissingTrajectoryRecord when
    // the record is gone.
    void refresh() override;

private:
    LearnerRecord(dbase::Table table, dbase::Access access, std::string login);
    // Throws MissingTrajectoryRecord unless the current record holds the login (re-locating it
    // first when the cursor stands elsewhere).
    void ensureOwnRecord() const;
    void ensureEditing();
    // Units to study: the unit columns whose text is "True", in table order.
    std::vector<UnitToStudy> scanUnitsToStudy(bool firstOnly) const override;

    mutable dbase::Table table_;
    dbase::Access access_;
    std::string login_; // stored form
    int loginField_ = 0;
};

} // namespace learner
