// coursebook-report reading a school's records server (the throw-away cluster of the CTest fixture
// pg_cluster, tests/learner/pg_cluster.sh; skipped with the reason without it): the gradebook
// classroom in dBASE tables and imported to the server (coursebook-records import) gives the same
// report and history in every format; the gradebook of every course on the server; and the
// refusals, each naming the server and leaving the database as it was.
#include "pg_test_server.h"
#include "report_command.h"
#include "report_fixture.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

using report_fixture::CommandRun;
using report_fixture::gradebookDir;
using Rows = std::vector<std::vector<std::string>>;

namespace {

// The report command with the journal's days read in UTC and no user setting of records=.
CommandRun report(const std::filesystem::path& scratch, std::vector<std::string> arguments) {
    std::filesystem::create_directories(scratch / "config");
    arguments.insert(
        arguments.begin(),
        {"TZ=UTC", "XDG_CONFIG_HOME=" + (scratch / "config").string(), REPORT_EXECUTABLE});
    return report_fixture::run(scratch, arguments, "env");
}

// A database `name` made afresh on the test cluster; its URI.
std::string freshDatabase(const std::filesystem::path& scratch, const std::string& name) {
    const CommandRun made = report_fixture::run(
        scratch, {PG_CLUSTER_SCRIPT, "database", pg_test::stateFolder(), name}, "sh");
    EXPECT_EQ(made.exitCode, 0) << made.err;
    return pg_test::uri(name);
}

void import(const std::filesystem::path& scratch, const std::filesystem::path& course,
            const std::string& uri) {
    const CommandRun imported =
        report_fixture::run(scratch, {"import", course.string(), "--to", uri}, RECORDS_EXECUTABLE);
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
}

// The text after the first line: a CSV report without the row naming where it read.
std::string afterFirstLine(const std::string& text) {
    return text.substr(text.find('\n') + 1);
}

// An HTML page without the lines that name where it read and when it was composed.
std::string withoutRecordsAndTime(const std::string& page) {
    std::istringstream lines(page);
    std::string kept, line;
    while (std::getline(lines, line)) {
        if (!line.starts_with("<p class=\"records\">") && !line.starts_with("<p class=\"facts\">"))
            kept += line + "\n";
    }
    return kept;
}

nlohmann::json withoutRecords(const std::string& text) {
    auto json = nlohmann::json::parse(text);
    json.erase("records");
    return json;
}

// The server as messages name it: the socket folder and the database.
std::string placeOf(const std::string& database) {
    return pg_test::firstLine(pg_test::stateFolder() + "/folder") + "/" + database;
}

} // namespace

// The gradebook classroom (journals of every kind) and the Kazakh classroom (a name twice, a
// learner without a trajectory record, Kazakh name order, no journal), each in a database of its
// own: they are one course on the server (the same title and catalogue).
TEST(ServerReport, SameGradebookAndHistoryFromTheTablesAndFromTheServer) {
    PG_TEST_SERVER_OR_SKIP();
    ScratchDir scratch;
    const std::vector<std::pair<std::filesystem::path, std::string>> classrooms{
        {gradebookDir(), "report_same"}, {report_fixture::classroomDir(), "report_same_kazakh"}};
    for (const auto& [folder, database] : classrooms) {
        const std::string uri = freshDatabase(scratch.path(), database);
        import(scratch.path(), folder, uri);
        const std::string course = folder.string();
        const std::string learner = folder == gradebookDir() ? "ann" : "jo";
        for (const std::vector<std::string>& asked :
             {std::vector<std::string>{"--format", "csv"},
              {"--format", "json"},
              {"--format", "html"},
              {"--format", "csv", "--learner", learner},
              {"--format", "json", "--learner", learner},
              {"--format", "html", "--learner", learner, "--language", "russian"}}) {
            std::vector<std::string> fromFiles{course}, fromServer{course, "--records", uri};
            fromFiles.insert(fromFiles.end(), asked.begin(), asked.end());
            fromServer.insert(fromServer.end(), asked.begin(), asked.end());
            const CommandRun files = report(scratch.path(), fromFiles);
            const CommandRun server = report(scratch.path(), fromServer);
            ASSERT_EQ(files.exitCode, 0) << files.err;
            ASSERT_EQ(server.exitCode, 0) << server.err;
            EXPECT_EQ(server.err, "");
            const std::string& format = asked[1];
            const std::string what = database + " " + testing::PrintToString(asked);
            if (format == "csv") {
                EXPECT_NE(server.out.find(placeOf(database)), std::string::npos);
                EXPECT_EQ(afterFirstLine(server.out), afterFirstLine(files.out)) << what;
            } else if (format == "json") {
                auto fromTheServer = nlohmann::json::parse(server.out);
                EXPECT_EQ(fromTheServer["records"], placeOf(database));
                // The server's journal always exists; the Kazakh classroom has no journal.dbf.
                auto fromTheFiles = nlohmann::json::parse(files.out);
                for (auto* json : {&fromTheServer, &fromTheFiles}) {
                    json->erase("records");
                    json->erase("journal");
                }
                EXPECT_EQ(fromTheServer, fromTheFiles) << what;
            } else {
                EXPECT_EQ(withoutRecordsAndTime(server.out), withoutRecordsAndTime(files.out))
                    << what;
            }
        }
    }
    const std::string uri = pg_test::uri("report_same");
    const std::string course = gradebookDir().string();
    // The records= setting of coursebook.conf is followed as the program follows it.
    std::filesystem::create_directories(scratch.path() / "config" / "coursebook");
    std::ofstream(scratch.path() / "config" / "coursebook" / "coursebook.conf")
        << "[General]\nrecords = " << uri << "\n";
    const CommandRun configured = report(scratch.path(), {course, "--format", "json"});
    ASSERT_EQ(configured.exitCode, 0) << configured.err;
    EXPECT_EQ(nlohmann::json::parse(configured.out)["records"], placeOf("report_same"));
}

TEST(ServerReport, EveryCourseOnTheServerInOneGradebook) {
    PG_TEST_SERVER_OR_SKIP();
    ScratchDir scratch;
    const std::string uri = freshDatabase(scratch.path(), "report_school");
    import(scratch.path(), gradebookDir(), uri);
    // A second course: the same title, another catalogue (three units), a Russian name.
    const auto second = scratch.path() / "second";
    report_fixture::writeCourse(second, 3, content::Language::Russian);
    report_fixture::registerWithStudied(second, coursedb::CourseDb(second / "unit.mdb"), "sara",
                                        "Сара Ким", {0});
    import(scratch.path(), second, uri);
    // A course folder whose course no copy has opened with the server.
    const auto absent = scratch.path() / "absent";
    report_fixture::writeCourse(absent, 5, content::Language::Kazakh);

    const CommandRun school =
        report(scratch.path(), {"--all-courses", gradebookDir().string(), absent.string(),
                                "--records", uri, "--format", "json", "--language", "english"});
    ASSERT_EQ(school.exitCode, 0) << school.err;
    EXPECT_NE(
        school.err.find(absent.string() + ": its course is not on " + placeOf("report_school")),
        std::string::npos)
        << school.err;
    const auto json = nlohmann::json::parse(school.out);
    EXPECT_EQ(json["records"], placeOf("report_school"));
    ASSERT_EQ(json["courses"].size(), 2u) << school.out;
    // The course whose folder is given: its report as on its own, unit names and language
    // included.
    const CommandRun alone = report(scratch.path(), {gradebookDir().string(), "--format", "json"});
    auto first = json["courses"][0];
    EXPECT_EQ(first["records"], placeOf("report_school"));
    first.erase("records");
    EXPECT_EQ(first, withoutRecords(alone.out));
    // The other: units by code only, its learners with their progress.
    const auto& other = json["courses"][1];
    EXPECT_EQ(other["course"], "Математика");
    EXPECT_EQ(other["language"], "english");
    ASSERT_EQ(other["units"].size(), 3u);
    EXPECT_EQ(other["units"][2]["key"], "01x01x03");
    EXPECT_EQ(other["units"][2]["name"], "");
    ASSERT_EQ(other["learners"].size(), 1u);
    EXPECT_EQ(other["learners"][0]["name"], "Сара Ким");
    EXPECT_EQ(other["learners"][0]["units"], nlohmann::json::parse("[1, 0, 0]"));
    EXPECT_EQ(other["learners"][0]["current_lesson"]["key"], "01x01x02");

    // CSV: a section per course, each with its own headings, as a spreadsheet reads it.
    const CommandRun csv = report(scratch.path(), {"--all-courses", "--records", uri});
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    const auto file = scratch.path() / "school.csv";
    std::ofstream(file, std::ios::binary) << csv.out;
    const Rows rows = report_fixture::readBack(scratch.path(), "csv", file)["rows"].get<Rows>();
    std::vector<std::size_t> sections;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].empty() && rows[i][0] == "# Курс:")
            sections.push_back(i);
    }
    ASSERT_EQ(sections.size(), 2u) << csv.out;
    EXPECT_EQ(rows[sections[0]], (std::vector<std::string>{"# Курс:", "Математика"}));
    EXPECT_EQ(rows[sections[1] + 1][0], "Ф. И. О.") << csv.out;
    EXPECT_EQ(rows[sections[1] + 2][0], "Сара Ким");
    EXPECT_EQ(rows[sections[1] + 1].size(), 16u + 3 * 3); // the three units' columns

    // HTML: one page, a table and a grid per course.
    const CommandRun html =
        report(scratch.path(), {"--all-courses", "--records", uri, "--format", "html"});
    ASSERT_EQ(html.exitCode, 0) << html.err;
    const auto page = scratch.path() / "school.html";
    std::ofstream(page, std::ios::binary) << html.out;
    const auto tables = report_fixture::readBack(scratch.path(), "html", page)["tables"];
    ASSERT_EQ(tables.size(), 4u) << html.out;
    EXPECT_EQ(tables[0]["rows"].size(), 5u);
    EXPECT_EQ(tables[2]["rows"][0]["cells"][0], "Сара Ким");
}

TEST(ServerReport, RefusalsNameTheServerAndLeaveItAsItWas) {
    PG_TEST_SERVER_OR_SKIP();
    ScratchDir scratch;
    const std::string course = gradebookDir().string();
    const std::string uri = freshDatabase(scratch.path(), "report_refusals");
    const std::string place = placeOf("report_refusals");

    // No records tables: said, and still none afterwards (the second report says the same).
    for (int time = 0; time < 2; ++time) {
        const CommandRun empty = report(scratch.path(), {course, "--records", uri});
        EXPECT_EQ(empty.exitCode, 1);
        EXPECT_EQ(empty.out, "");
        EXPECT_NE(empty.err.find(place + ": holds no learners' records"), std::string::npos)
            << empty.err;
    }

    // A course no copy has entered: said, and not entered by the report either.
    const auto second = scratch.path() / "second";
    report_fixture::writeCourse(second, 3, content::Language::Russian);
    import(scratch.path(), second, uri);
    for (int time = 0; time < 2; ++time) {
        const CommandRun absent = report(scratch.path(), {course, "--records", uri});
        EXPECT_EQ(absent.exitCode, 1);
        EXPECT_NE(absent.err.find(place + ": holds no records of the course \"Математика\""),
                  std::string::npos)
            << absent.err;
    }
    const CommandRun school =
        report(scratch.path(), {"--all-courses", "--records", uri, "--format", "json"});
    ASSERT_EQ(school.exitCode, 0) << school.err;
    EXPECT_EQ(nlohmann::json::parse(school.out)["courses"].size(), 1u);

    // A learner the course lacks.
    const CommandRun nobody =
        report(scratch.path(), {second.string(), "--records", uri, "--learner", "nobody"});
    EXPECT_EQ(nobody.exitCode, 1);
    EXPECT_NE(nobody.err.find(place + ": no learner with the login nobody"), std::string::npos)
        << nobody.err;

    // A password in the URI is refused before anything is sent, with the program's message.
    const CommandRun password = report(
        scratch.path(), {course, "--records", "postgresql://classroom:secret@localhost/school"});
    EXPECT_EQ(password.exitCode, 1);
    EXPECT_NE(password.err.find("carries a password"), std::string::npos) << password.err;
    EXPECT_EQ(password.err.find("secret"), std::string::npos) << password.err;

    // No server there: said, naming it.
    const CommandRun unreachable =
        report(scratch.path(), {course, "--records", "postgresql:///school?host=/nonexistent"});
    EXPECT_EQ(unreachable.exitCode, 1);
    EXPECT_NE(unreachable.err.find("/nonexistent/school"), std::string::npos) << unreachable.err;
}
