// The server records store against a real PostgreSQL server (the throw-away cluster of
// pg_test_server.h): the same outcomes as the dBASE tables for the learner's roads (registration,
// trajectory, journal), the schema made and refused by version, a lost server reported in the
// interface language and nothing half-written, and a URI with a password refused.
#include "learner/dbase_records_store.h"
#include "learner/postgres_connection.h"
#include "learner/postgres_records_store.h"
#include "learner/postgres_schema.h"
#include "learner/register_checks.h"
#include "learner/trajectory.h"
#include "learner/trajectory_lists.h"

#include "learner_fixture.h"
#include "pg_test_server.h"
#include "scratch_dir.h"

#include <QCollator>
#include <QLocale>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace learner;
using learner_fixture::catalogue;

namespace {

const coursedb::CourseDb& threeUnits() {
    static const auto course =
        catalogue({{"01", "01", "01", "a"}, {"01", "01", "02", "b"}, {"02", "01", "01", "c"}});
    return course;
}

// A course of its own on the shared test database: a title no other test uses.
CourseIdentity freshCourse(const std::string& name) {
    static int made = 0;
    return {name + " " + std::to_string(::getpid()) + "." + std::to_string(++made),
            catalogueUnitKeys(threeUnits())};
}

PostgresRecordsStore serverStore(const std::string& name,
                                 content::Language language = content::Language::English) {
    return PostgresRecordsStore(pg_test::uri(), freshCourse(name), language);
}

// A records folder with the register the course builder writes (login 50, fio 100, RK1048).
struct RecordsFolder {
    RecordsFolder() {
        learner_fixture::writeRegister(folder.path(), {}, kLoginWidth, kNameWidth,
                                       dbase::kRecordsCodePage);
    }
    ScratchDir folder;
    DbaseRecordsStore store{folder.path()};
};

RegistrationAttempt newLearner(std::string name, std::string login) {
    return {true, "", std::move(name), std::move(login)};
}

RegistrationAttempt existingLearner(std::string name, std::string login) {
    return {false, std::move(name), "", std::move(login)};
}

// What the screens see of an outcome, as one line.
std::string said(const RegistrationOutcome& outcome) {
    std::string line = outcome.refusal ? "refused " + std::to_string(int(*outcome.refusal))
                                       : std::string("registered");
    line += " limit " + std::to_string(outcome.limit);
    for (const auto& character : outcome.unstorable)
        line += " [" + character + "]";
    if (outcome.trajectoryRecordMade)
        line += " record made";
    if (outcome.shortenedName)
        line += " stored as " + *outcome.shortenedName;
    return line;
}

// The units to study, keys joined.
std::string toStudy(const TrajectoryRecord& record) {
    std::string keys;
    for (const auto& unit : record.listUnitsToStudy())
        keys += unit.key + " ";
    return keys;
}

// A learner's road through the trajectory: what it reads after each step.
std::vector<std::string> trajectoryRoad(RecordsStore& store) {
    std::vector<std::string> seen;
    EXPECT_FALSE(store.registerLearner(threeUnits(), newLearner("Ann Lee", "ann")).refusal);
    EXPECT_EQ(store.locate("nobody"), nullptr);
    auto record = store.locate("ann  "); // the stored form: trailing blanks are not kept
    if (!record)
        return {"no record"};
    seen.push_back(toStudy(*record));
    record->setUnitFlag("01x01x01", false);
    seen.push_back("pending: " + record->findNextUnit()->key);
    record->post();
    seen.push_back(toStudy(*store.locate("ann", RecordAccess::Read)));
    // A key without a column changes nothing, not even the keys before it.
    try {
        record->setUnitFlags({"01x01x02", "09x09x09"}, false);
        seen.push_back("no refusal");
    } catch (const MissingUnitColumn& error) {
        seen.push_back("missing " + error.key);
    }
    record->post();
    seen.push_back(toStudy(*store.locate("ann")));
    // Cancelled: nothing written.
    record->setUnitFlag("01x01x02", false);
    record->cancel();
    record->post();
    seen.push_back(toStudy(*store.locate("ann")));
    // The editor's draft commits the flags it changed in one post.
    TrajectoryDraft draft(*record);
    draft.setUnitFlags({"01x01x01"}, true);
    draft.setUnitFlags({"02x01x01"}, false);
    auto other = store.locate("ann");
    other->setAllUnitFlags(); // another copy posts in between: its flags stay unless changed
    other->post();
    draft.commit(*record);
    seen.push_back(toStudy(*store.locate("ann")));
    record->setUnitFlags(record->unitKeys(), false);
    record->post();
    seen.push_back(record->findNextUnit() ? "a unit left" : "finished");
    return seen;
}

JournalEntry ended(const std::string& login, JournalTest test, content::UnitCodes scope,
                   std::optional<bool> passed) {
    return {login, JournalEvent::TestEnded, test, std::move(scope), 4, 3, " 75", passed, ""};
}

std::vector<JournalEntry> journalRoad(RecordsStore& store) {
    appendJournalEvent(store, "Әлия", JournalEvent::SessionStart);
    store.appendJournal(ended("Әлия", JournalTest::Unit, {"01", "01", "02"}, true));
    store.appendJournal({"Әлия",
                         JournalEvent::TestStarted,
                         JournalTest::Block,
                         {"01", "01", ""},
                         0,
                         0,
                         "",
                         std::nullopt,
                         ""});
    store.appendJournal(ended("bob", JournalTest::Placement, {}, std::nullopt));
    auto entries = store.readJournal("Әлия ");
    for (auto& entry : entries) {
        EXPECT_EQ(entry.stamp.size(), 20u) << entry.stamp; // 2026-03-01T09:15:00Z
        entry.stamp.clear();
    }
    return entries;
}

} // namespace

TEST(PostgresStore, RegistrationGivesTheOutcomesOfTheTables) {
    PG_TEST_SERVER_OR_SKIP();
    auto server = serverStore("registration");
    RecordsFolder files;
    const std::string longName(60, 'n');
    const std::string kazakhName = "Әлихан Ғабиден Ұлықбек Өмірзақ Һәкім Үңгіров";
    const std::vector<std::pair<RegistrationAttempt, std::string>> attempts{
        {newLearner("Ann Lee", "ann"), "registered limit 0"},
        {newLearner("Ann Twin", "ann"), "refused 3 limit 0"},
        {newLearner("Ann Twin", "ann   "), "refused 3 limit 0"},
        {newLearner("", ""), "refused 0 limit 0"},
        {newLearner("", "carl"), "refused 1 limit 0"},
        {existingLearner("Ann Lee", "ann"), "registered limit 0"},
        {existingLearner("Bob Ray", "ann"), "refused 2 limit 0"},
        {existingLearner("Ann Lee", "Ann"), "refused 2 limit 0"},
        {newLearner("Carl", std::string(51, 'c')), "refused 4 limit 50"},
        {newLearner("Carl", "c中rl"), "refused 5 limit 0 [中]"},
        {newLearner("Mei 中文", "mei"), "refused 6 limit 0 [中] [文]"},
        {newLearner(kazakhName, "alikhan"), "registered limit 0"},
        {newLearner(longName + longName, "long"),
         "registered limit 0 stored as " + std::string(100, 'n')},
    };
    for (const auto& [attempt, expected] : attempts) {
        const std::string onServer = said(server.registerLearner(threeUnits(), attempt));
        EXPECT_EQ(onServer, expected) << attempt.login;
        EXPECT_EQ(onServer, said(files.store.registerLearner(threeUnits(), attempt)))
            << attempt.login;
    }
    const QCollator collator(QLocale(QLocale::Kazakh));
    EXPECT_EQ(server.registeredNames(collator), files.store.registeredNames(collator));
    EXPECT_EQ(server.registeredNames(collator).size(), 3u);
}

TEST(PostgresStore, TrajectoryRoadReadsAsOnTheTables) {
    PG_TEST_SERVER_OR_SKIP();
    auto server = serverStore("trajectory");
    RecordsFolder files;
    const auto onServer = trajectoryRoad(server);
    EXPECT_EQ(onServer, trajectoryRoad(files.store));
    EXPECT_EQ(onServer, (std::vector<std::string>{
                            "01x01x01 01x01x02 02x01x01 ",
                            "pending: 01x01x02",
                            "01x01x02 02x01x01 ",
                            "missing 09x09x09",
                            "01x01x02 02x01x01 ",
                            "01x01x02 02x01x01 ",
                            "01x01x01 01x01x02 ",
                            "finished",
                        }));
}

TEST(PostgresStore, JournalAndDueTestReadAsOnTheTables) {
    PG_TEST_SERVER_OR_SKIP();
    auto server = serverStore("journal");
    RecordsFolder files;
    const auto onServer = journalRoad(server);
    EXPECT_EQ(onServer, journalRoad(files.store));
    ASSERT_EQ(onServer.size(), 3u);
    EXPECT_EQ(onServer[1].percent, "75");
    EXPECT_EQ(onServer[1].passed, true);
    EXPECT_EQ(dueTest(server, "Әлия"), (DueTest{JournalTest::Block, {"01", "01", ""}}));
    EXPECT_EQ(dueTest(server, "bob"), std::nullopt);
}

TEST(PostgresStore, ANewEditionExtendsItsCourseAndOtherCoursesStayApart) {
    PG_TEST_SERVER_OR_SKIP();
    const CourseIdentity course = freshCourse("editions");
    PostgresRecordsStore first(pg_test::uri(), course, content::Language::English);
    ASSERT_FALSE(first.registerLearner(threeUnits(), newLearner("Ann Lee", "ann")).refusal);
    auto record = first.locate("ann");
    record->setUnitFlag("01x01x01", false);
    record->post();
    appendJournalEvent(first, "ann", JournalEvent::SessionStart);

    // The same course opened again (another machine) finds its learner.
    PostgresRecordsStore again(pg_test::uri(), course, content::Language::English);
    EXPECT_NE(again.locate("ann"), nullptr);

    // The next edition adds a unit within the catalogue order: Ann keeps her road, and the new
    // unit is off it (as on files, where the trajectory table has no column for it); a learner
    // registering now has it to study.
    CourseIdentity edition = course;
    edition.unitKeys.insert(edition.unitKeys.begin() + 2, "01x02x01");
    PostgresRecordsStore extended(pg_test::uri(), edition, content::Language::English);
    const auto ann = extended.locate("ann");
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ann->unitKeys(), edition.unitKeys);
    EXPECT_EQ(toStudy(*ann), "01x01x02 02x01x01 ");
    EXPECT_EQ(extended.readJournal("ann").size(), 1u);
    ASSERT_FALSE(extended.registerLearner(threeUnits(), newLearner("Bob Ray", "bob")).refusal);
    EXPECT_EQ(toStudy(*extended.locate("bob")), "01x01x01 01x01x02 01x02x01 02x01x01 ");
    ann->setUnitFlag("01x02x01", true);
    ann->post();
    // A copy of the earlier edition is the same course, and so is the edition opened again.
    for (const auto& identity : {course, edition}) {
        PostgresRecordsStore store(pg_test::uri(), identity, content::Language::English);
        EXPECT_EQ(store.registeredNames(QCollator()).size(), 2u);
        EXPECT_EQ(toStudy(*store.locate("ann")), "01x01x02 01x02x01 02x01x01 ");
    }

    // A catalogue without one of the course's units, and another title: courses of their own.
    CourseIdentity shorter = edition;
    shorter.unitKeys.erase(shorter.unitKeys.begin());
    CourseIdentity otherTitle = edition;
    otherTitle.title += " II";
    for (const auto& other : {shorter, otherTitle}) {
        PostgresRecordsStore store(pg_test::uri(), other, content::Language::English);
        EXPECT_EQ(store.locate("ann"), nullptr);
        EXPECT_TRUE(store.readJournal("ann").empty());
        EXPECT_TRUE(store.registeredNames(QCollator()).empty());
        EXPECT_FALSE(store.registerLearner(threeUnits(), newLearner("Ann Lee", "ann")).refusal);
        EXPECT_EQ(store.locate("ann")->unitKeys(), other.unitKeys);
    }
    // Their course is not touched.
    EXPECT_EQ(toStudy(*again.locate("ann")), "01x01x02 01x02x01 02x01x01 ");
}

TEST(PostgresStore, AVersionOneDatabaseIsMigratedInPlaceAndItsCoursesGetEditions) {
    PG_TEST_SERVER_OR_SKIP();
    ASSERT_TRUE(pg_test::freshDatabase("version_one"));
    const std::string uri = pg_test::uri("version_one");
    const CourseIdentity course = freshCourse("version one");
    {
        // A database as the first version of the schema made it, with a course and a learner.
        pg::Connection connection(uri, content::Language::English);
        pg::migrateSchema(connection, 1);
        const std::string courseId =
            connection
                .exec("INSERT INTO courses (title, fingerprint) VALUES ($1, $2) RETURNING id",
                      {course.title, catalogueFingerprint(course.unitKeys)})
                .text(0, 0);
        connection.exec("INSERT INTO course_units (course_id, position, unit_key)"
                        " SELECT $1, position, unit_key"
                        " FROM unnest($2::text[]) WITH ORDINALITY AS u (unit_key, position)",
                        {courseId, pg::arrayLiteral(course.unitKeys)});
        const std::string learnerId =
            connection
                .exec("INSERT INTO learners (course_id, login, fio) VALUES ($1, 'ann', 'Ann')"
                      " RETURNING id",
                      {courseId})
                .text(0, 0);
        connection.exec("INSERT INTO trajectory_flags (learner_id, unit_key, to_study)"
                        " SELECT $1, unit_key, unit_key <> '01x01x01' FROM course_units"
                        " WHERE course_id = $2",
                        {learnerId, courseId});
    }
    PostgresRecordsStore store(uri, course, content::Language::English);
    EXPECT_EQ(toStudy(*store.locate("ann")), "01x01x02 02x01x01 ");
    CourseIdentity edition = course;
    edition.unitKeys.push_back("03x01x01");
    PostgresRecordsStore extended(uri, edition, content::Language::English);
    EXPECT_EQ(extended.locate("ann")->unitKeys(), edition.unitKeys);
    EXPECT_EQ(toStudy(*extended.locate("ann")), "01x01x02 02x01x01 ");

    pg::Connection connection(uri, content::Language::English);
    EXPECT_EQ(connection.exec("SELECT version FROM schema_version").text(0, 0),
              std::to_string(pg::kSchemaVersion));
    EXPECT_EQ(connection.exec("SELECT count(*) FROM course_editions").text(0, 0), "2");
}

TEST(PostgresStore, TrajectoryFlagsBelongToALearnerThatExists) {
    PG_TEST_SERVER_OR_SKIP();
    auto store = serverStore("flag learners");
    ASSERT_FALSE(store.registerLearner(threeUnits(), newLearner("Ann Lee", "ann")).refusal);
    pg::Connection connection(pg_test::uri(), content::Language::English);
    const std::string ann =
        connection.exec("SELECT max(id) FROM learners WHERE login = 'ann'").text(0, 0);
    const std::string none =
        std::to_string(std::stol(connection.exec("SELECT max(id) FROM learners").text(0, 0)) + 1);
    // What a learner's flags refuse (each written by hand, as a technician might).
    const std::vector<std::pair<std::string, std::vector<pg::Parameter>>> refused{
        {"INSERT INTO trajectory_flags (learner_id, unit_key, to_study) VALUES ($1, 'x', true)",
         {none}},
        {"UPDATE trajectory_flags SET learner_id = $2 WHERE learner_id = $1", {ann, none}},
        {"DELETE FROM learners WHERE id = $1", {ann}},
        {"UPDATE learners SET id = DEFAULT WHERE id = $1", {ann}},
    };
    for (const auto& [statement, parameters] : refused) {
        try {
            connection.exec(statement, parameters);
            ADD_FAILURE() << statement;
        } catch (const DataError& error) {
            EXPECT_NE(std::string(error.what()).find("learner"), std::string::npos) << error.what();
        }
    }
    EXPECT_EQ(toStudy(*store.locate("ann")), "01x01x01 01x01x02 02x01x01 ");
}

TEST(PostgresStore, SchemaIsMadeOnceAndANewerOneIsRefused) {
    PG_TEST_SERVER_OR_SKIP();
    pg::Connection connection(pg_test::uri("migration"), content::Language::English);
    pg::migrateSchema(connection);
    pg::migrateSchema(connection); // at its version: nothing to do
    EXPECT_EQ(connection.exec("SELECT version FROM schema_version").text(0, 0),
              std::to_string(pg::kSchemaVersion));
    EXPECT_EQ(connection.exec("SELECT count(*) FROM schema_version").text(0, 0), "1");

    connection.exec("UPDATE schema_version SET version = version + 1");
    try {
        PostgresRecordsStore store(pg_test::uri("migration"), freshCourse("newer"),
                                   content::Language::English);
        ADD_FAILURE() << "a newer schema was used";
    } catch (const DataError& error) {
        EXPECT_NE(std::string(error.what()).find("newer coursebook"), std::string::npos)
            << error.what();
    }
    connection.exec("UPDATE schema_version SET version = version - 1");
}

TEST(PostgresStore, AUriWithAPasswordIsRefusedBeforeConnecting) {
    for (const char* uri : {"postgresql://ann:secret@localhost/school",
                            "postgresql://localhost/school?password=secret"}) {
        try {
            pg::Connection connection(uri, content::Language::Russian);
            ADD_FAILURE() << uri;
        } catch (const pg::ServerUnreachable& error) {
            ADD_FAILURE() << "tried to connect: " << error.what();
        } catch (const DataError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("~/.pgpass"), std::string::npos) << message;
            EXPECT_EQ(message.find("secret"), std::string::npos) << message;
        }
    }
}

TEST(PostgresStore, ANoServerIsToldInTheInterfaceLanguageNamingIt) {
    // A socket folder where no server listens.
    ScratchDir empty;
    const std::string uri = "postgresql:///school?host=" + empty.path().string();
    try {
        pg::Connection connection(uri, content::Language::Kazakh);
        ADD_FAILURE() << "connected";
    } catch (const pg::ServerUnreachable& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(empty.path().string() + "/school"), std::string::npos) << message;
        EXPECT_NE(message.find("байланыс жоқ"), std::string::npos) << message;
    }
}

TEST(PostgresStore, AServerStoppedMidSessionIsToldNothingIsHalfWrittenAndARetryWorks) {
    PG_TEST_SERVER_OR_SKIP();
    auto store = serverStore("stopped", content::Language::Russian);
    ASSERT_FALSE(store.registerLearner(threeUnits(), newLearner("Ann Lee", "ann")).refusal);
    auto record = store.locate("ann");
    record->setUnitFlag("01x01x01", false);

    ASSERT_TRUE(pg_test::server("stop"));
    const std::vector<std::pair<const char*, std::function<void()>>> steps{
        {"registration", [&] { store.registerLearner(threeUnits(), newLearner("Bob", "bob")); }},
        {"flag write", [&] { record->post(); }},
        {"journal", [&] { appendJournalEvent(store, "ann", JournalEvent::SessionEnd); }},
        {"locate", [&] { store.locate("ann"); }},
    };
    for (const auto& [step, run] : steps) {
        try {
            run();
            ADD_FAILURE() << step << " succeeded without a server";
        } catch (const pg::ServerUnreachable& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("Нет связи с сервером"), std::string::npos) << message;
            EXPECT_NE(message.find(store.place()), std::string::npos) << message;
        }
    }
    ASSERT_TRUE(pg_test::server("start"));

    // Nothing of the failed steps was written; each one works when tried again.
    EXPECT_EQ(toStudy(*store.locate("ann")), "01x01x01 01x01x02 02x01x01 ");
    EXPECT_EQ(store.locate("bob"), nullptr);
    EXPECT_TRUE(store.readJournal("ann").empty());
    EXPECT_FALSE(store.registerLearner(threeUnits(), newLearner("Bob", "bob")).refusal);
    record->post();
    EXPECT_EQ(toStudy(*store.locate("ann")), "01x01x02 02x01x01 ");
    appendJournalEvent(store, "ann", JournalEvent::SessionEnd);
    EXPECT_EQ(store.readJournal("ann").size(), 1u);
}
