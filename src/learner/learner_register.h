#pragma once
// Registration without widgets: the checks of the registration screen's OK, and the registration
// itself, on the learner register `user.dbf` (supplied with the course: `login` and `fio`, widths
// as supplied; only ever appended to) and the trajectory table (learner/trajectory.h).
//
// All or nothing: everything that can be refused is checked before anything is written; a new
// learner's trajectory record is written before the register record, so a failure leaves no
// learner in the register without a trajectory. The whole registration runs under the register's
// lock (learner/register_lock.h), so two copies of the program registering at once neither lose a
// learner nor give one login twice.
//
// Errors: DataError from the tables (missing register, unreadable file ...); nothing is written
// after the first failure.
#include "learner/trajectory.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class QCollator;
namespace coursedb {
class CourseDb;
}

namespace learner {

// Why an attempt was refused. The first four are the screen's messages 1 to 4.
enum class Refusal {
    EmptyLogin,        // message 1
    EmptyName,         // message 2: the chosen or the new name is empty
    NoSuchLearner,     // message 3: no register record with this login and name
    LoginTaken,        // message 4
    LoginTooLong,      // longer than the trajectory table's or the register's `login`
    LoginNotEncodable, // a character the register's or the trajectory table's code page lacks
    NameNotEncodable,  // a letter the register's code page lacks
};

struct RegistrationAttempt {
    bool newLearner = false;
    std::string chosenName; // existing learner: the name chosen in the list (Edit1)
    std::string newName;    // new learner: the name typed (Edit2)
    std::string login;      // Edit3
};

struct RegistrationOutcome {
    std::optional<Refusal> refusal; // nullopt: registered
    int limit = 0;                  // LoginTooLong: the characters that fit
    // LoginNotEncodable, NameNotEncodable: the characters the table cannot store, each once, in
    // the order typed.
    std::vector<std::string> unstorable;
    // An existing learner had no trajectory record (or no trajectory table existed): a new
    // record with every unit to study was made.
    bool trajectoryRecordMade = false;
    // A new learner's name was longer than the register's `fio`: the name as stored, cut at the
    // field's width on a whole letter (a letter with its accents is never split).
    std::optional<std::string> shortenedName;
};

// Runs the checks in the screen's order (empty login, empty name, then the register search:
// a taken login is reported as taken whatever the name) and after them whether the login and
// the name can be stored; when none refuses, registers: a new learner is given a trajectory
// record (the table is created first when missing, in kRecordsCodePage) and then appended to
// the register; an existing learner whose login and name match a register record is accepted,
// and given a trajectory record when none exists. A login too long for a field is refused (cut,
// it could merge two learners); a name too long for `fio` is stored cut.
RegistrationOutcome registerLearner(const std::filesystem::path& recordsDir,
                                    const coursedb::CourseDb& course,
                                    const RegistrationAttempt& attempt);

// The names of the learner register (`fio`), every record's, sorted by `collator` (names that
// occur twice appear twice). Throws DataError when the register cannot be read.
std::vector<std::string> registeredNames(const std::filesystem::path& recordsDir,
                                         const QCollator& collator);

} // namespace learner
