/*
 * Registers learners in the records folder's register and lists their names. registerLearner holds
 * the register lock through the check and the write. It refuses a blank, unknown, taken, too long
 * or unstorable login or name, and makes the trajectory record before the register record.
 */
#include "learner/learner_register.h"

#include "content/content_files.h"
#include "content/course_path.h"
#include "content/folder_bounds.h"
#include "coursedb/course_db.h"
#include "dbase/code_page.h"
#include "learner/register_checks.h"
#include "learner/register_lock.h"

#include <QCollator>

namespace learner {

namespace {

constexpr std::string_view kFioField = "fio";

// The room of a register column: the table's code page and the column's declared length. A column
// missing from the table throws DataError.
FieldRoom roomOf(const dbase::Table& table, std::string_view field) {
    const int index = table.fieldIndex(field);
    if (index < 0) {
        throw DataError(table.path().string() + ": the learner register has no field " +
                        std::string(field));
    }
    return {table.codePage(), table.fields()[index].length};
}

// The code page of the trajectory table, or the one it will be created with.
dbase::CodePage trajectoryCodePage(const std::filesystem::path& recordsDir) {
    if (std::filesystem::exists(trajectoryPath(recordsDir))) {
        return dbase::Table::open(trajectoryPath(recordsDir)).codePage();
    }
    return dbase::kRecordsCodePage;
}

// Gives the learner a trajectory record unless one exists; true when one was made.
bool ensureTrajectoryRecord(const std::filesystem::path& recordsDir,
                            const coursedb::CourseDb& course, dbase::CodePage codePage,
                            const std::string& login) {
    // Returning true only when a record was added lets the caller tell the learner that a new
    // trajectory was made.
    createTrajectoryTable(recordsDir, course, codePage);
    if (LearnerRecord::locate(recordsDir, login, dbase::Access::ReadOnly))
        return false;
    LearnerRecord::add(recordsDir, login);
    return true;
}

} // namespace

RegistrationOutcome registerLearner(const std::filesystem::path& recordsDir,
                                    const coursedb::CourseDb& course,
                                    const RegistrationAttempt& attempt) {
    if (auto refusal = checkFilledIn(attempt))
        return *refusal;
    const std::string& name = attemptedName(attempt);

    const auto registerFile = content::recordsFile(recordsDir, content::learnerRegister);
    // Held until the function returns, so it covers both the lookup and the append below.
    RegisterLock lock(registerFile);
    auto learners = dbase::Table::open(registerFile, attempt.newLearner ? dbase::Access::ReadWrite
                                                                        : dbase::Access::ReadOnly);
    const std::string login = storedForm(attempt.login);
    const std::string fio = storedForm(name);
    // A login must also fit the trajectory table's login column, in that table's code page,
    // because every learner gets a trajectory record keyed by it.
    const FieldRoom trajectoryLogin{trajectoryCodePage(recordsDir), kLoginWidth};

    if (!attempt.newLearner) {
        // A returning learner must match both login and name in one record. The right login with
        // another name is refused as NoSuchLearner.
        if (!learners.locate({{std::string(kLoginField), login}, {std::string(kFioField), fio}})) {
            return refused(Refusal::NoSuchLearner);
        }
        if (auto refusal = checkLoginFits(login, {trajectoryLogin})) {
            return *refusal;
        }
        // No refusal and no shortened name. The flag says whether a missing trajectory record had
        // to be made.
        return {std::nullopt,
                0,
                {},
                ensureTrajectoryRecord(recordsDir, course, trajectoryLogin.codePage, login),
                std::nullopt};
    }

    // A login the register cannot hold is in no record, so the search finds only real ones.
    if (learners.locate({{std::string(kLoginField), login}}))
        return refused(Refusal::LoginTaken);
    // The new login is checked against the room of both the register and the trajectory table, so
    // it fits wherever it is stored.
    if (auto refusal = checkLoginFits(login, {roomOf(learners, kLoginField), trajectoryLogin})) {
        return *refusal;
    }
    const FieldRoom fioRoom = roomOf(learners, kFioField);
    if (auto unstorable = unstorableCharacters(fio, fioRoom.codePage); !unstorable.empty()) {
        return refused(Refusal::NameNotEncodable, 0, std::move(unstorable));
    }
    // A name that is encodable but too long is cut to the register column's room rather than
    // refused. The shortened form is reported in the outcome below.
    const std::string storedFio = cutToFit(fio, fioRoom);

    // The trajectory record first: should anything below fail, the learner is not in the
    // register, and a later registration of the login reuses the record.
    createTrajectoryTable(recordsDir, course, trajectoryLogin.codePage);
    LearnerRecord::add(recordsDir, login);
    learners.append();
    learners.setText(kLoginField, login);
    learners.setText(kFioField, storedFio);
    learners.post();
    RegistrationOutcome outcome;
    if (storedFio != fio)
        outcome.shortenedName = storedFio;
    return outcome;
}

std::vector<std::string> registeredNames(const std::filesystem::path& recordsDir,
                                         const QCollator& collator) {
    auto learners =
        dbase::Table::open(content::resolveCoursePath(recordsDir, content::learnerRegister));
    std::vector<std::string> names;
    names.reserve(learners.recordCount());
    learners.first();
    // Each record is read once, counted by recordCount. The names are then sorted with the
    // caller's collator, not kept in register order.
    for (long i = 0; i < learners.recordCount(); ++i, learners.next()) {
        names.push_back(learners.text(kFioField));
    }
    sortNames(names, collator);
    return names;
}

} // namespace learner
