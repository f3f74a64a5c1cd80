// Registration on real tables: the refusals in the screen's order with nothing written, the two
// successful roads, the mended faults (long logins, text the code page cannot hold, a learner
// in the register without a trajectory record, all-or-nothing writing), and the name list.
#include "learner/learner_register.h"

#include "dbase/posix_file.h"

#include "learner_fixture.h"
#include "scratch_dir.h"

#include <QCollator>
#include <QLocale>

#include <gtest/gtest.h>

using namespace learner;
using learner_fixture::catalogue;
using learner_fixture::records;
using learner_fixture::writeRegister;

namespace {

const coursedb::CourseDb& twoUnits() {
    static const auto course = catalogue({{"01", "01", "01", "a"}, {"01", "01", "02", "b"}});
    return course;
}

RegistrationAttempt newLearner(std::string name, std::string login) {
    return {true, "", std::move(name), std::move(login)};
}

RegistrationAttempt existingLearner(std::string name, std::string login) {
    return {false, std::move(name), "", std::move(login)};
}

// A course whose register holds ann (login "ann") and bob, both with trajectory records.
struct Course {
    Course(int loginWidth = 20, int fioWidth = 60) {
        writeRegister(folder.path(), {}, loginWidth, fioWidth);
        EXPECT_FALSE(
            registerLearner(folder.path(), twoUnits(), newLearner("Ann Lee", "ann")).refusal);
        EXPECT_FALSE(
            registerLearner(folder.path(), twoUnits(), newLearner("Bob Ray", "bob")).refusal);
    }
    std::vector<std::string> learners() const { return records(folder.path() / "user.dbf"); }
    std::vector<std::string> trajectories() const { return records(trajectoryPath(folder.path())); }
    RegistrationOutcome attempt(const RegistrationAttempt& attempt) const {
        return registerLearner(folder.path(), twoUnits(), attempt);
    }
    ScratchDir folder;
};

} // namespace

TEST(Registration, RefusesInTheScreensOrderAndWritesNothing) {
    Course course;
    const auto learnersBefore = course.learners();
    const auto trajectoriesBefore = course.trajectories();
    const std::string kazakhName = "Әлия";
    const struct {
        RegistrationAttempt attempt;
        Refusal refusal;
        int limit;
    } cases[] = {
        {newLearner("", ""), Refusal::EmptyLogin, 0}, // the login is tested first
        {existingLearner("", ""), Refusal::EmptyLogin, 0},
        {newLearner("", "carl"), Refusal::EmptyName, 0},
        {existingLearner("", "ann"), Refusal::EmptyName, 0},
        {existingLearner("Bob Ray", "ann"), Refusal::NoSuchLearner, 0}, // another learner's name
        {existingLearner("Ann Lee", "Ann"), Refusal::NoSuchLearner, 0}, // letter case counts
        {existingLearner("Ann Lee", "an"), Refusal::NoSuchLearner, 0},  // no partial match
        {newLearner("Ann Twin", "ann"), Refusal::LoginTaken, 0},
        {newLearner("Ann Twin", "ann   "), Refusal::LoginTaken, 0}, // trailing blanks are not kept
        {newLearner("Carl", std::string(21, 'c')), Refusal::LoginTooLong, 20}, // register's width
        {newLearner("Carl", "cärl"), Refusal::LoginNotEncodable, 0},
        {newLearner(std::string(61, 'C'), "carl"), Refusal::NameTooLong, 60},
        {newLearner(kazakhName, "aliya"), Refusal::NameNotEncodable, 0},
    };
    for (const auto& c : cases) {
        const auto outcome = course.attempt(c.attempt);
        ASSERT_TRUE(outcome.refusal) << c.attempt.login;
        EXPECT_EQ(*outcome.refusal, c.refusal) << c.attempt.login;
        EXPECT_EQ(outcome.limit, c.limit) << c.attempt.login;
    }
    EXPECT_EQ(course.learners(), learnersBefore);
    EXPECT_EQ(course.trajectories(), trajectoriesBefore);
}

TEST(Registration, LoginLongerThanTheTrajectoryFieldIsRefusedNotCut) {
    Course course(80);
    const std::string fifty(50, 'l');
    const auto outcome = course.attempt(newLearner("Long", fifty + "x"));
    ASSERT_TRUE(outcome.refusal);
    EXPECT_EQ(*outcome.refusal, Refusal::LoginTooLong);
    EXPECT_EQ(outcome.limit, 50);
    EXPECT_FALSE(course.attempt(newLearner("Fifty", fifty)).refusal);
    // Cut to 50 characters the first login would have shared the second one's record.
    EXPECT_EQ(course.trajectories().size(), 3u);
}

TEST(Registration, NewLearnerGetsTrajectoryRecordThenRegisterRecord) {
    ScratchDir folder;
    writeRegister(folder.path(), {});
    const auto outcome = registerLearner(folder.path(), twoUnits(), newLearner("Ann Lee", "ann"));
    EXPECT_FALSE(outcome.refusal);
    EXPECT_FALSE(outcome.trajectoryRecordMade);
    EXPECT_EQ(records(folder.path() / "user.dbf"), std::vector<std::string>{"ann|Ann Lee|"});
    EXPECT_EQ(records(trajectoryPath(folder.path())), std::vector<std::string>{"ann|True|True|"});
}

TEST(Registration, OnlyEmptyTextCountsAsMissingAndNamesMayRepeat) {
    Course course;
    EXPECT_FALSE(course.attempt(newLearner("Ann Lee", "Ann")).refusal); // case differs: new login
    EXPECT_FALSE(course.attempt(newLearner("  ", "  x")).refusal);      // blanks are not empty
    EXPECT_FALSE(course.attempt(existingLearner("Ann Lee", "Ann")).refusal);
    EXPECT_FALSE(course.attempt(existingLearner("Ann Lee", "ann")).refusal);
    EXPECT_EQ(course.learners(),
              (std::vector<std::string>{"ann|Ann Lee|", "bob|Bob Ray|", "Ann|Ann Lee|", "  x||"}));
    EXPECT_EQ(course.trajectories().size(), 4u);
}

TEST(Registration, ExistingLearnerWithoutTrajectoryRecordGetsANewOne) {
    ScratchDir folder;
    writeRegister(folder.path(), {{"ann", "Ann Lee"}, {"bob", "Bob Ray"}});
    // No trajectory table at all: it is made, with a record for the learner.
    auto outcome = registerLearner(folder.path(), twoUnits(), existingLearner("Bob Ray", "bob"));
    EXPECT_FALSE(outcome.refusal);
    EXPECT_TRUE(outcome.trajectoryRecordMade);
    // A table without the learner's record: the record is added.
    outcome = registerLearner(folder.path(), twoUnits(), existingLearner("Ann Lee", "ann"));
    EXPECT_TRUE(outcome.trajectoryRecordMade);
    EXPECT_EQ(records(trajectoryPath(folder.path())),
              (std::vector<std::string>{"bob|True|True|", "ann|True|True|"}));
    // Next time the record is there and stays as it is.
    outcome = registerLearner(folder.path(), twoUnits(), existingLearner("Ann Lee", "ann"));
    EXPECT_FALSE(outcome.trajectoryRecordMade);
    EXPECT_EQ(records(trajectoryPath(folder.path())).size(), 2u);
}

TEST(Registration, FailedTrajectoryWriteLeavesNoHalfRegisteredLearner) {
    ScratchDir folder;
    writeRegister(folder.path(), {});
    // A trajectory table without a login field cannot take the learner's record.
    dbase::Table::create(trajectoryPath(folder.path()), {dbase::logicalField("01x01x01")});
    EXPECT_THROW(registerLearner(folder.path(), twoUnits(), newLearner("Ann Lee", "ann")),
                 DataError);
    EXPECT_TRUE(records(folder.path() / "user.dbf").empty());
}

TEST(Registration, MissingRegisterIsADataError) {
    ScratchDir folder;
    EXPECT_THROW(registerLearner(folder.path(), twoUnits(), newLearner("Ann", "ann")), DataError);
    EXPECT_FALSE(std::filesystem::exists(trajectoryPath(folder.path())));
}

TEST(RegisteredNames, EveryNameInCollationOrderDuplicatesKept) {
    ScratchDir folder;
    writeRegister(folder.path(),
                  {{"1", "Яков"}, {"2", "борис"}, {"3", "Борис"}, {"4", "Алла"}, {"5", "борис"}});
    QCollator collator{QLocale(QLocale::Russian)};
    const auto names = registeredNames(folder.path(), collator);
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(names.front(), "Алла");
    EXPECT_EQ(names.back(), "Яков");
    EXPECT_EQ(std::count(names.begin(), names.end(), "борис"), 2);
}

// A write or a flush that fails at any point of a registration (a full or failing disk) leaves
// both tables readable and writable, the learners before it untouched, and no learner in the
// register without a trajectory record; registering again then succeeds.
TEST(Registration, FailedWriteOrSyncAtAnyPointLeavesReadableTablesAndNoHalfLearner) {
    using dbase::PosixFile;
    for (const auto operation : {PosixFile::Operation::Write, PosixFile::Operation::Sync}) {
        int faultsFired = 0;
        for (int nth = 1;; ++nth) {
            Course course;
            const auto learnersBefore = course.learners();
            const auto trajectoriesBefore = course.trajectories();
            PosixFile::failNth(operation, nth);
            bool failed = false;
            try {
                course.attempt(newLearner("Cy Fox", "cy"));
            } catch (const DataError&) {
                failed = true;
            }
            PosixFile::failNth(operation, 0);
            if (!failed)
                break; // every write or sync of a registration has failed once
            ++faultsFired;
            const auto learners = course.learners();
            const auto trajectories = course.trajectories();
            EXPECT_EQ(std::vector(learners.begin(), learners.begin() + 2), learnersBefore) << nth;
            EXPECT_EQ(std::vector(trajectories.begin(), trajectories.begin() + 2),
                      trajectoriesBefore)
                << nth;
            if (learners.size() > 2)
                EXPECT_EQ(trajectories.size(), 3u) << nth;

            const auto again = course.attempt(newLearner("Cy Fox", "cy"));
            EXPECT_TRUE(!again.refusal || learners.size() > 2) << nth;
            EXPECT_EQ(course.learners().size(), 3u) << nth;
            EXPECT_EQ(course.trajectories(),
                      (std::vector<std::string>{trajectoriesBefore[0], trajectoriesBefore[1],
                                                "cy|True|True|"}))
                << nth;
        }
        EXPECT_GE(faultsFired, 3);
    }
}
