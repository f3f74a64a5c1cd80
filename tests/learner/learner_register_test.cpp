// Registration on real tables: the refusals in the screen's order with nothing written, the two
// successful roads, the mended faults (long logins, text the code page cannot hold, a learner
// in the register without a trajectory record, all-or-nothing writing), and the name list.
#include "learner/learner_register.h"

#include "dbase/posix_file.h"
#include "learner/learner_messages.h"

#include "learner_fixture.h"
#include "scratch_dir.h"

#include <QCollator>
#include <QLocale>

#include <gtest/gtest.h>

#include <fstream>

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
        {newLearner(kazakhName, "aliya"), Refusal::NameNotEncodable, 0},
        // A taken login is reported as taken whatever the name, however long or unstorable.
        {newLearner(kazakhName, "bob"), Refusal::LoginTaken, 0},
        {newLearner(std::string(300, 'C'), "bob"), Refusal::LoginTaken, 0},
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

// The register of a course from elsewhere (1251, no .cpg) cannot hold Kazakh letters: the
// refusal names each one once, in the order typed, and says the name can be typed without them.
TEST(Registration, Unstorable1251LettersAreNamedInTheRefusal) {
    Course course;
    const auto outcome = course.attempt(newLearner("Айгүл Қожахметова Әлия", "aigul"));
    ASSERT_EQ(outcome.refusal, Refusal::NameNotEncodable);
    EXPECT_EQ(outcome.unstorable, (std::vector<std::string>{"ү", "Қ", "Ә"}));
    EXPECT_EQ(refusalMessage(content::Language::Kazakh, outcome),
              "Бұл курстың оқушылар кестесінде мына әріптер сақталмайды: ү Қ Ә\rЕсіміңізді "
              "оларсыз теріңіз.");
    EXPECT_EQ(refusalMessage(content::Language::Russian, outcome),
              "Эти буквы нельзя сохранить в таблице учащихся этого курса: ү Қ Ә\rВведите имя без "
              "них.");
    const auto login = course.attempt(newLearner("Ann", "annә"));
    ASSERT_EQ(login.refusal, Refusal::LoginNotEncodable);
    EXPECT_EQ(refusalMessage(content::Language::English, login),
              "The learner table of this course cannot store these characters: ә\rPlease type "
              "the login without them.");
    // Typed without them, the name is taken.
    EXPECT_FALSE(course.attempt(newLearner("Айгул Кожахметова", "aigul")).refusal);
}

// A register written in RK1048 (with its .cpg, as the builder makes it) takes Kazakh names;
// the new trajectory table is written in RK1048 too, and the name reads back as typed.
TEST(Registration, KazakhNameInAnRk1048Register) {
    ScratchDir folder;
    writeRegister(folder.path(), {}, 20, 100, dbase::kKazakhCodePage);
    const std::string name = "Айгүл Қожахметова";
    const auto outcome = registerLearner(folder.path(), twoUnits(), newLearner(name, "айгүл"));
    EXPECT_FALSE(outcome.refusal);
    EXPECT_FALSE(outcome.shortenedName);
    EXPECT_EQ(records(folder.path() / "user.dbf"), std::vector<std::string>{"айгүл|" + name + "|"});
    EXPECT_EQ(dbase::Table::open(trajectoryPath(folder.path())).codePage(), dbase::kKazakhCodePage);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "traektory.cpg"));
    EXPECT_EQ(records(trajectoryPath(folder.path())), std::vector<std::string>{"айгүл|True|True|"});
    QCollator collator{QLocale(QLocale::Kazakh)};
    EXPECT_EQ(registeredNames(folder.path(), collator), std::vector<std::string>{name});
    EXPECT_FALSE(
        registerLearner(folder.path(), twoUnits(), existingLearner(name, "айгүл")).refusal);
}

// A name longer than `fio` is stored cut at the field's width on a whole letter, and the
// learner is told how; the login is never cut.
TEST(Registration, LongNameIsStoredCutOnAWholeLetter) {
    Course course(20, 40);
    const std::string patronymic = "Константинопольская Александра Владимировна"; // 43 letters
    auto outcome = course.attempt(newLearner(patronymic, "alex"));
    ASSERT_FALSE(outcome.refusal);
    ASSERT_TRUE(outcome.shortenedName);
    EXPECT_EQ(*outcome.shortenedName, "Константинопольская Александра Владимиро");
    EXPECT_EQ(course.learners().back(), "alex|Константинопольская Александра Владимиро|");
    EXPECT_EQ(shortenedNameMessage(content::Language::English, *outcome.shortenedName),
              "The name is longer than the learner table of this course holds and was stored "
              "as:\rКонстантинопольская Александра Владимиро");
    // Cut at a blank, the stored name keeps no trailing blank; the learner can then pick it.
    outcome = course.attempt(newLearner(std::string(39, 'a') + " b", "ab"));
    EXPECT_EQ(outcome.shortenedName, std::string(39, 'a'));
    EXPECT_FALSE(course.attempt(existingLearner(std::string(39, 'a'), "ab")).refusal);
    // A letter with a combining accent stays whole: "й" as и + U+0306 is cut before the и.
    outcome = course.attempt(newLearner(std::string(39, 'a') + "\u0438\u0306", "ai"));
    EXPECT_EQ(outcome.refusal, Refusal::NameNotEncodable); // 1251 has no combining breve
    ScratchDir utf8; // a register whose .cpg names UTF-8, where и and the breve are 2 bytes each
    writeRegister(utf8.path(), {}, 20, 40);
    std::ofstream(utf8.path() / "user.cpg") << "UTF-8";
    outcome = registerLearner(utf8.path(), twoUnits(),
                              newLearner(std::string(37, 'a') + "\u0438\u0306", "ai"));
    EXPECT_EQ(outcome.shortenedName, std::string(37, 'a'));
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
            if (learners.size() > 2) {
                EXPECT_EQ(trajectories.size(), 3u) << nth;
            }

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
