// coursebook-report as a teacher runs it on the classroom fixture: the CSV read back by Python's
// csv module and the HTML by its html.parser, checked cell by cell; JSON parsed; and the command's
// errors: a message naming the file, a non-zero exit and no output file.
#include "child_process.h"
#include "learner_fixture.h"
#include "report_command.h"
#include "report_fixture.h"
#include "scratch_dir.h"

#include "core/records_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

using report_fixture::classroomDir;
using report_fixture::CommandRun;
using report_fixture::readBack;
using report_fixture::run;
using Rows = std::vector<std::vector<std::string>>;

namespace {

// The command as a user whom a read-only course folder refuses, with XDG_DATA_HOME at
// `dataHome`: as root (who writes anywhere) the user "nobody", through setpriv.
CommandRun runAsReader(const std::filesystem::path& scratch, const std::filesystem::path& dataHome,
                       const std::vector<std::string>& arguments) {
    // As root the course folder's missing write bits stop nothing, so the command must drop to
    // another user; anyone else is already refused.
    const bool root = ::geteuid() == 0;
    std::vector<std::string> command;
    if (root)
        command = {"--reuid=65534", "--regid=65534", "--clear-groups", "env"};
    command.push_back("XDG_DATA_HOME=" + dataHome.string());
    command.push_back(REPORT_EXECUTABLE);
    command.insert(command.end(), arguments.begin(), arguments.end());
    // For a non-root user env is the program itself and the list starts with the XDG_DATA_HOME
    // setting.
    return run(scratch, command, root ? "setpriv" : "env");
}

// Every file and folder under `folder`, to see that nothing was made.
std::vector<std::filesystem::path> everythingUnder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        found.push_back(entry.path());
    // Sorted so that two snapshots of the same tree compare equal whatever order the directory
    // iterator gives.
    std::sort(found.begin(), found.end());
    return found;
}

// Read and search for everyone and write for no one, so only root could make a file in the course
// folder.
constexpr auto kReadOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                           std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                           std::filesystem::perms::others_read |
                           std::filesystem::perms::others_exec;

// The classroom's rows in Kazakh, in name order: name, login, units to study, studied, per cent,
// current lesson and the four units' states (csvRow gives the whole CSV row).
const Rows kClassroomRows = {
    {"'=Smith \"Jo\", <b>& Co</b>", "jo", "2", "2", "50", "01.02.01 Сандар", "1", "1", "0", "0"},
    {"Ахметов Бауыржан", "bauyrzhan", "0", "4", "100", "оқу аяқталды", "1", "1", "1", "1"},
    {"Иванов Иван", "ivan", "4", "0", "0", "01.01.01 Кіріспе", "0", "0", "0", "0"},
    {"Иванов Иван", "ivan2", "3", "1", "25", "01.01.02 Units & <tags>", "1", "0", "0", "0"},
    {"Петрова Анна", "anna", "", "", "", "траектория жазбасы жоқ", "", "", "", ""},
    {report_fixture::kKazakhName, "ilyas", "2", "2", "50", "01.01.02 Units & <tags>", "1", "0", "1",
     "0"},
};

// Unit code, a space, then the unit's name; the first 8 characters are the code that heads the
// unit's two per-cent columns.
const std::vector<std::string> kUnitHeadings = {"01.01.01 Кіріспе", "01.01.02 Units & <tags>",
                                                "01.02.01 Сандар", "02.01.01 Қорытынды"};

// A classroom row as the CSV gives it: no learner of the classroom has a journal, so the
// gradebook's cells are empty but for "no journal", and each unit's per cents are empty.
std::vector<std::string> csvRow(const std::vector<std::string>& progress) {
    // The ten progress fields become 28 CSV cells: the first four, then taken-off (empty), per
    // cent, current lesson, final test (empty), last lesson ("журнал жоқ"), study time (empty),
    // six empty attempt counts, and three cells a unit. Anna's row, with empty fields, still gets
    // "журнал жоқ" in cell 8.
    std::vector<std::string> row(progress.begin(), progress.begin() + 4);
    row.insert(row.end(), {"", progress[4], progress[5], "", "журнал жоқ", ""});
    row.insert(row.end(), 6, "");
    for (auto unit = progress.begin() + 6; unit != progress.end(); ++unit)
        row.insert(row.end(), {*unit, "", ""});
    return row;
}

} // namespace

// Uses the shared classroom fixture and a fresh scratch folder for the output.
TEST(ReportCommand, CsvReadBackByPythonCellByCell) {
    ScratchDir scratch;
    const auto output = scratch.path() / "report.csv";
    const CommandRun result =
        run(scratch.path(), {classroomDir().string(), "--output", output.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // With --output the report prints nothing on stdout.
    EXPECT_EQ(result.out, "");
    // Text quoted (quotes doubled), numbers bare, CR LF line ends.
    EXPECT_NE(
        readFile(output).find("\r\n\"'=Smith \"\"Jo\"\", <b>& Co</b>\",\"jo\",2,2,,50,"
                              "\"01.02.01 Сандар\",\"\",\"журнал жоқ\",,,,,,,,1,,,1,,,0,,,0,,\r\n"),
        std::string::npos);

    // Python's csv module reads the file back, so quoting, doubled quotes and CR LF are judged by
    // a real parser rather than by string matching.
    const auto csv = readBack(scratch.path(), "csv", output);
    // The script reports whether the file opened with a UTF-8 byte order mark.
    EXPECT_TRUE(csv["bom"].get<bool>());
    const auto rows = csv["rows"].get<Rows>();
    // A row naming the records folder and a header row come before the six learners.
    ASSERT_EQ(rows.size(), 2 + kClassroomRows.size());
    // The first row names the folder the learners' records were read from.
    EXPECT_EQ(rows[0], (std::vector<std::string>{"# Білім алушылардың жазбалары:",
                                                 classroomDir().string()}));
    std::vector<std::string> header = {"Аты-жөні",
                                       "Логин",
                                       "Оқылмаған сабақтар",
                                       "Оқылған сабақтар",
                                       "Тестсіз алынған сабақтар",
                                       "Оқылғаны, %",
                                       "Ағымдағы сабақ",
                                       "Қорытынды тест",
                                       "Соңғы сабақ",
                                       "Оқу уақыты, мин"};
    // Six attempt-count columns, one per kind of test.
    for (const char* kind : {"сабақтар", "блоктар", "модульдер", "қорытынды", "деңгейлік", "еркін"})
        header.push_back(std::string("Талпыныстар: ") + kind);
    // Each unit gives three headings: its state, then its last and best per cent, headed by the
    // first 8 characters of the unit heading (its code).
    for (const auto& unit : kUnitHeadings)
        header.insert(header.end(),
                      {unit, unit.substr(0, 8) + " соңғы, %", unit.substr(0, 8) + " үздік, %"});
    EXPECT_EQ(rows[1], header);
    // Rows 2 and on follow kClassroomRows in order, so the report must sort learners by name as
    // that table does.
    for (std::size_t i = 0; i < kClassroomRows.size(); ++i)
        EXPECT_EQ(rows[i + 2], csvRow(kClassroomRows[i])) << "row " << i + 2;
}

// Without --output the CSV goes to stdout.
TEST(ReportCommand, LanguageOptionChangesHeadingsAndWordsNotTheOrder) {
    ScratchDir scratch;
    const CommandRun result =
        run(scratch.path(), {classroomDir().string(), "--language", "english"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto file = scratch.path() / "english.csv";
    // Binary mode keeps the CR LF line ends, which the csv module reads back.
    std::ofstream(file, std::ios::binary) << result.out;
    const auto rows = readBack(scratch.path(), "csv", file)["rows"].get<Rows>();
    // Two leading rows plus six learners, as in the Kazakh report.
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0][0], "# Learners' records:");
    EXPECT_EQ(
        std::vector<std::string>(rows[1].begin(), rows[1].begin() + 7),
        (std::vector<std::string>{"Name", "Login", "Units to study", "Units studied",
                                  "Taken off without a test", "Studied, %", "Current lesson"}));
    // Row 3 is the learner who studied every unit, so the current-lesson cell holds the English
    // word for finished.
    EXPECT_EQ(rows[3][6], "finished");
    // Row 6 is anna, who is in the register only: no trajectory record and no journal.
    EXPECT_EQ(rows[6][6], "no trajectory record");
    EXPECT_EQ(rows[6][8], "no journal");
    EXPECT_EQ(rows[7][0], report_fixture::kKazakhName); // still the course's (Kazakh) order
}

// The names hold quotes, markup and an ampersand, so escaping in the HTML output is checked both
// as raw text and through html.parser.
TEST(ReportCommand, HtmlTableHasOneRowPerLearnerWithEscapedNamesAndBars) {
    ScratchDir scratch;
    const auto output = scratch.path() / "report.html";
    const CommandRun result =
        run(scratch.path(), {classroomDir().string(), "--format", "html", "--output",
                             output.string(), "--language", "russian"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string page = readFile(output);
    // Escaping must turn the name's markup into entities; a raw "<b>&" means it went out as tags.
    EXPECT_EQ(page.find("<b>&"), std::string::npos) << "a name became markup";
    // The page must carry neither a script tag nor any src attribute.
    EXPECT_EQ(page.find("src="), std::string::npos);
    EXPECT_EQ(page.find("<script"), std::string::npos);
    // --language russian sets the page's lang attribute.
    EXPECT_NE(page.find("<html lang=\"ru\">"), std::string::npos);

    const auto html = readBack(scratch.path(), "html", output);
    // Twelve headings: the six attempt counts share one column and the units' states are shown in
    // a last column of their own.
    EXPECT_EQ(html["headings"].get<std::vector<std::string>>(),
              (std::vector<std::string>{"Ф. И. О.", "Логин", "Осталось изучить", "Изучено",
                                        "Сняты без теста", "Изучено, %", "Текущий урок",
                                        "Итоговый тест", "Последнее занятие", "Время занятий",
                                        "Попытки: уроки/блоки/модули/итоговый/входной/свободные",
                                        "Ход обучения"}));
    const auto& rows = html["rows"];
    ASSERT_EQ(rows.size(), kClassroomRows.size());
    // Besides the learners' table there must be a second table, the grid of units.
    ASSERT_EQ(html["tables"].size(), 2u) << "no grid of the units";
    // Current lessons as the Russian page words them: unit headings stay as the course has them,
    // while "finished" and "no trajectory record" are translated.
    const std::vector<std::string> lessons = {"01.02.01 Сандар",       "обучение завершено",
                                              "01.01.01 Кіріспе",      "01.01.02 Units & <tags>",
                                              "нет записи траектории", "01.01.02 Units & <tags>"};
    for (std::size_t i = 0; i < kClassroomRows.size(); ++i) {
        SCOPED_TRACE(kClassroomRows[i][1]);
        const auto cells = rows[i]["cells"].get<std::vector<std::string>>();
        ASSERT_EQ(cells.size(), 12u);
        // The HTML shows names as they are: no apostrophe before "=".
        const std::string name = i == 0 ? "=Smith \"Jo\", <b>& Co</b>" : kClassroomRows[i][0];
        EXPECT_EQ(cells[0], name);
        EXPECT_EQ(
            std::vector<std::string>(cells.begin() + 1, cells.begin() + 4),
            std::vector<std::string>(kClassroomRows[i].begin() + 1, kClassroomRows[i].begin() + 4));
        // The taken-off-without-a-test column is empty for every classroom learner.
        EXPECT_EQ(cells[4], "");
        EXPECT_EQ(cells[5], kClassroomRows[i][4]);
        EXPECT_EQ(cells[6], lessons[i]);
        EXPECT_EQ(cells[8], "нет журнала");
        // Only learners with a trajectory have a per cent and so a progress bar; the script gives
        // null when a row has none.
        const bool hasTrajectory = kClassroomRows[i][4] != "";
        if (hasTrajectory)
            EXPECT_EQ(rows[i]["bar"], kClassroomRows[i][4] + "%");
        else
            EXPECT_TRUE(rows[i]["bar"].is_null());
    }
}

// JSON goes to stdout without --output, and the course's own language is used without --language.
TEST(ReportCommand, JsonForScripts) {
    ScratchDir scratch;
    const CommandRun result = run(scratch.path(), {classroomDir().string(), "--format", "json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto json = nlohmann::json::parse(result.out);
    EXPECT_EQ(json["course"], "Математика");
    EXPECT_EQ(json["language"], "kazakh");
    EXPECT_EQ(json["records"], classroomDir().string());
    EXPECT_EQ(json["trajectory_table"], true);
    ASSERT_EQ(json["units"].size(), 4u);
    // Unit key joins the three codes with "x"; the third unit is 01.02.01.
    EXPECT_EQ(json["units"][2], (nlohmann::json{{"key", "01x02x01"},
                                                {"kodbl", "01"},
                                                {"kodmod", "02"},
                                                {"kodun", "01"},
                                                {"name", "Сандар"}}));
    const auto& learners = json["learners"];
    ASSERT_EQ(learners.size(), 6u);
    // JSON keeps the name unchanged: no apostrophe, no escaping beyond JSON's own.
    EXPECT_EQ(learners[0]["name"], "=Smith \"Jo\", <b>& Co</b>");
    EXPECT_EQ(learners[0]["per_cent"], 50);
    EXPECT_EQ(learners[0]["current_lesson"]["key"], "01x02x01");
    // Unit states in course order: jo studied the first two units.
    EXPECT_EQ(learners[0]["units"], (nlohmann::json{1, 1, 0, 0}));
    EXPECT_EQ(learners[1]["finished"], true);
    // A finished learner has no current lesson, so the field is null.
    EXPECT_TRUE(learners[1]["current_lesson"].is_null());
    EXPECT_EQ(learners[4]["login"], "anna");
    EXPECT_EQ(learners[4]["trajectory"], false);
    // Anna has no trajectory, so her counts are null rather than zero.
    EXPECT_TRUE(learners[4]["to_study"].is_null());
    EXPECT_EQ(learners[4]["finished"], false);
    EXPECT_EQ(learners[4]["journal"], false);
    EXPECT_EQ(json["journal"], false);
}

// The classroom is copied first because classroomDir is shared by every test and must stay whole.
TEST(ReportCommand, DamagedTableNamedNothingWritten) {
    ScratchDir scratch;
    const auto dir = scratch.path() / "course";
    std::filesystem::copy(classroomDir(), dir, std::filesystem::copy_options::recursive);
    // Cutting the trajectory table to 100 bytes leaves a file the report cannot read.
    std::filesystem::resize_file(dir / "traektory.dbf", 100);
    const auto output = scratch.path() / "report.csv";
    const auto kept = scratch.path() / "kept.html";
    // An existing output file, to see that a failed run leaves it as it was.
    std::ofstream(kept) << "earlier report";
    // Both formats must fail the same way: exit code 1 and the damaged table's path in the
    // message.
    for (const auto& [format, file] : {std::pair{"csv", output}, std::pair{"html", kept}}) {
        const CommandRun result =
            run(scratch.path(), {dir.string(), "--format", format, "--output", file.string()});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.err.find((dir / "traektory.dbf").string()), std::string::npos)
            << result.err;
    }
    // The CSV run must not create its output file.
    EXPECT_FALSE(std::filesystem::exists(output));
    EXPECT_EQ(readFile(kept), "earlier report");
    // No file named from the output plus a suffix may be left in the scratch folder.
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path()))
        EXPECT_EQ(entry.path().filename().string().find("report.csv."), std::string::npos)
            << "a temporary file was left: " << entry.path();
}

// Every command line here must exit with 2, print a message on stderr and write nothing to stdout.
TEST(ReportCommand, BadCommandLinesAreUsageErrors) {
    ScratchDir scratch;
    const std::vector<std::vector<std::string>> bad = {
        {},
        {classroomDir().string(), "--format", "xls"},
        {classroomDir().string(), "--language", "german"},
        {classroomDir().string(), "--output"},
        {classroomDir().string(), "--unknown"},
        // One course at a time, unless every course of a records server is asked for.
        {classroomDir().string(), classroomDir().string()},
        {"--all-courses", "--learner", "ivan", "--records", "postgresql:///school"},
        {"--all-courses", "--records", classroomDir().string()},
    };
    for (const auto& arguments : bad) {
        const CommandRun result = run(scratch.path(), arguments);
        EXPECT_EQ(result.exitCode, 2) << testing::PrintToString(arguments);
        EXPECT_NE(result.err, "");
        EXPECT_EQ(result.out, "");
    }
}

// An installed course nobody may write: the program keeps its learners' records in the user's own
// folder under XDG_DATA_HOME, and the report finds them there without --records, names that
// folder in every format and makes nothing. A course never opened is reported from its own
// (empty) register, saying that no learner is registered. --records still wins.
TEST(ReportCommand, ReadOnlyCourseIsReportedFromTheRecordsTheProgramKeepsForIt) {
    namespace fs = std::filesystem;
    // The scratch folder and the data home are opened to everyone, so that the user nobody can
    // reach the course and write under XDG_DATA_HOME.
    ScratchDir scratch;
    fs::permissions(scratch.path(), fs::perms::all);
    const fs::path dataHome = scratch / "data";
    fs::create_directories(dataHome);
    fs::permissions(dataHome, fs::perms::all);
    const fs::path course = scratch / "course", unopened = scratch / "unopened";
    // Both courses are written as the test user and only then made read-only.
    for (const auto& folder : {course, unopened}) {
        report_fixture::writeCourse(folder, report_fixture::kClassroomUnits,
                                    content::Language::Kazakh);
        fs::permissions(folder, kReadOnly);
    }

    // The program opens the course as the user: its records folder is made and seeded.
    const coursedb::CourseDb db(course / "unit.mdb");
    const std::string title = recordsTitle(db);
    const bool root = ::geteuid() == 0;
    // The child becomes the user nobody when the test runs as root, then makes and seeds the
    // course's records folder under dataHome, as the program does when it opens a course it cannot
    // write.
    ASSERT_EQ(waitFor(spawn([&] {
                  if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                      throw std::runtime_error("cannot become the user nobody");
                  recordsFolder(content::CourseDir(course), std::nullopt, dataHome,
                                [&] { return title; });
              })),
              0);
    // The records folder the program keeps for this course under the data home.
    const fs::path records = dataHome / "coursebook" / "course";
    ASSERT_TRUE(fs::exists(records / "user.dbf"));
    // Two learners are registered as the test user: amy with the first unit studied, bob with
    // none.
    report_fixture::registerWithStudied(records, db, "amy", "Amy", {0});
    report_fixture::registerWithStudied(records, db, "bob", "Bob", {});
    // The files were made by the test user; read for others lets the user nobody read them when
    // the test runs as root.
    for (const auto& entry : fs::directory_iterator(records))
        fs::permissions(entry.path(), fs::perms::others_read, fs::perm_options::add);
    // Snapshot of the data home, to prove that no run below changes it.
    const auto dataBefore = everythingUnder(dataHome);

    const auto csvFile = scratch / "found.csv";
    // No --records: the report must find the folder under XDG_DATA_HOME by itself.
    CommandRun result = runAsReader(scratch.path(), dataHome, {course.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::ofstream(csvFile, std::ios::binary) << result.out;
    auto rows = readBack(scratch.path(), "csv", csvFile)["rows"].get<Rows>();
    // Records line, header, amy and bob.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"# Білім алушылардың жазбалары:", records.string()}));
    EXPECT_EQ(rows[1][0], "Аты-жөні");
    EXPECT_EQ(rows[2][1], "amy");
    EXPECT_EQ(rows[3][1], "bob");

    result = runAsReader(scratch.path(), dataHome, {course.string(), "--format", "json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto json = nlohmann::json::parse(result.out);
    EXPECT_EQ(json["records"], records.string());
    EXPECT_EQ(json["learners"].size(), 2u);

    const auto htmlFile = scratch / "found.html";
    result = runAsReader(scratch.path(), dataHome,
                         {course.string(), "--format", "html", "--language", "english"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::ofstream(htmlFile, std::ios::binary) << result.out;
    // The folder is named in the page's records paragraph; the apostrophe of "Learners'" is
    // escaped as &#39;.
    EXPECT_NE(
        result.out.find("<p class=\"records\">Learners&#39; records: " + records.string() + "</p>"),
        std::string::npos);
    EXPECT_EQ(readBack(scratch.path(), "html", htmlFile)["rows"].size(), 2u);
    EXPECT_EQ(everythingUnder(dataHome), dataBefore) << "the report made or removed a file";

    // A course never opened: its own register, empty, and the words that say so.
    result = runAsReader(scratch.path(), dataHome, {unopened.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The empty register is also reported on stderr.
    EXPECT_NE(result.err.find("no learners registered"), std::string::npos) << result.err;
    // Truncating replaces the earlier CSV in the same file.
    std::ofstream(csvFile, std::ios::binary | std::ios::trunc) << result.out;
    rows = readBack(scratch.path(), "csv", csvFile)["rows"].get<Rows>();
    // Records line, header and one line saying that no learner is registered.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][1], unopened.string());
    EXPECT_EQ(rows[2], std::vector<std::string>{"# Тіркелген білім алушылар жоқ."});
    result = runAsReader(scratch.path(), dataHome,
                         {unopened.string(), "--format", "html", "--language", "russian"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("<p class=\"empty\">Зарегистрированных учащихся нет.</p>"),
              std::string::npos);
    // An empty register gives a paragraph instead of a table.
    EXPECT_EQ(result.out.find("<table>"), std::string::npos);
    // Reading the unopened course must not create a records folder for it.
    EXPECT_EQ(everythingUnder(dataHome), dataBefore) << "the report made a records folder";

    // --records names the folder to read, whatever the course.
    result = runAsReader(scratch.path(), dataHome,
                         {course.string(), "--records", unopened.string(), "--format", "json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(nlohmann::json::parse(result.out)["records"], unopened.string());

    // Write is given back to the owner so that ScratchDir can remove the folders.
    for (const auto& folder : {course, unopened})
        fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
}
