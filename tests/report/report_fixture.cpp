#include "report_fixture.h"
#include "scratch_dir.h"

#include "learner_fixture.h"

#include "course_source.h"
#include "course_writer.h"

#include "dbase/table.h"
#include "learner/learner_register.h"
#include "learner/trajectory.h"

namespace report_fixture {

namespace {

std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

course_builder::Course course(int units, content::Language language) {
    static const char* kClassroomNames[kClassroomUnits] = {"Кіріспе", "Units & <tags>", "Сандар",
                                                           "Қорытынды"};
    course_builder::Course course;
    course.record = {"Математика", "", true, content::kazFlagOf(language)};
    for (int n = 0; n < units; ++n) {
        // The classroom's 4 units: 01.01.01, 01.01.02, 01.02.01, 02.01.01; larger courses 10 to
        // a module and 10 modules to a block.
        const bool classroom = units == kClassroomUnits;
        const int block = classroom ? (n == 3 ? 2 : 1) : n / 100 + 1;
        const int module = classroom ? (n == 2 ? 2 : 1) : n / 10 % 10 + 1;
        const int unit = classroom ? (n == 1 ? 2 : 1) : n % 10 + 1;
        const std::string kodbl = twoDigits(block), kodmod = twoDigits(module);
        if (course.blocks.empty() || course.blocks.back().kodbl != kodbl)
            course.blocks.push_back({kodbl, "Block " + kodbl});
        if (course.modules.empty() || course.modules.back().kodbl != kodbl ||
            course.modules.back().kodmod != kodmod)
            course.modules.push_back({kodbl, kodmod, "Module " + kodmod});
        course.units.push_back({kodbl, kodmod, twoDigits(unit),
                                classroom ? kClassroomNames[n] : "Unit " + std::to_string(n + 1)});
    }
    course_builder::addStandardContent(course);
    return course;
}

} // namespace

void writeCourse(const std::filesystem::path& dir, int units, content::Language language,
                 dbase::CodePage registerCodePage) {
    course_builder::writeCourse(course(units, language), dir,
                                course_builder::EarlierLearners::Drop);
    // The register as a course supplies it, in the code page asked for.
    dbase::Table::remove(dir / "user.dbf");
    learner_fixture::writeRegister(dir, {}, 20, 60, registerCodePage);
}

void appendToRegisterOnly(const std::filesystem::path& dir, const std::string& login,
                          const std::string& name) {
    auto table = dbase::Table::open(dir / "user.dbf", dbase::Access::ReadWrite);
    table.append();
    table.setText("login", login);
    table.setText("fio", name);
    table.post();
}

void registerWithStudied(const std::filesystem::path& dir, const coursedb::CourseDb& course,
                         const std::string& login, const std::string& name,
                         const std::vector<int>& studied) {
    const auto outcome = learner::registerLearner(dir, course, {true, "", name, login});
    if (outcome.refusal)
        throw DataError("fixture: registration of " + login + " refused");
    if (studied.empty())
        return;
    auto record = learner::LearnerRecord::require(dir, login);
    const auto keys = record.unitKeys();
    for (const int unit : studied)
        record.setUnitFlag(keys.at(static_cast<std::size_t>(unit)), false);
    record.post();
}

void writeClassroom(const std::filesystem::path& dir) {
    writeCourse(dir, kClassroomUnits, content::Language::Kazakh);
    const coursedb::CourseDb course(dir / "unit.mdb");
    registerWithStudied(dir, course, "ivan", "Иванов Иван", {});
    registerWithStudied(dir, course, "ivan2", "Иванов Иван", {0});
    registerWithStudied(dir, course, "jo", "=Smith \"Jo\", <b>& Co</b>", {0, 1});
    registerWithStudied(dir, course, "bauyrzhan", "Ахметов Бауыржан", {0, 1, 2, 3});
    appendToRegisterOnly(dir, "anna", "Петрова Анна");
    registerWithStudied(dir, course, "ilyas", kKazakhName, {0, 2});
}

const std::filesystem::path& classroomDir() {
    static const ScratchDir folder;
    static const std::filesystem::path dir = [] {
        writeClassroom(folder.path() / "course");
        return folder.path() / "course";
    }();
    return dir;
}

} // namespace report_fixture
