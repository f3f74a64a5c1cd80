#include "learner/trajectory_lists.h"

#include "content/content_files.h"
#include "content/course_path.h"
#include "coursedb/course_db.h"
#include "dbase/code_page.h"
#include "dbase/table.h"
#include "learner/trajectory.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace learner {

namespace {

constexpr dbase::CodePage kListCodePage = dbase::kRecordsCodePage;
constexpr int kCodeWidth = 2;
constexpr int kKeyWidth = 8;
constexpr int kNameWidth = 254;

using CodesKey = std::tuple<std::string, std::string, std::string>;

CodesKey codesKey(const content::UnitCodes& codes) {
    return {codes.kodbl, codes.kodmod, codes.kodun};
}

// The catalogue's name of every unit by its codes (the first stored row wins).
std::map<CodesKey, std::string> catalogueNames(const coursedb::CourseDb& course) {
    std::map<CodesKey, std::string> names;
    for (const auto& unit : course.allUnits()) {
        names.emplace(CodesKey{unit.kodbl, unit.kodmod, unit.kodun}, unit.nameun);
    }
    return names;
}

std::size_t utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// The name as the work table can hold it: characters the code page lacks become "?", and the
// name ends before the character that would pass the field's width.
std::string storableName(const dbase::TextCodec& codec, const std::string& name) {
    if (const auto encoded = codec.encode(name); encoded && encoded->size() <= kNameWidth) {
        return name;
    }
    std::string storable;
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t length =
            std::min(utf8SequenceLength(static_cast<unsigned char>(name[i])), name.size() - i);
        const std::string character = name.substr(i, length);
        const auto encoded = codec.encode(character);
        const std::size_t size = encoded ? encoded->size() : 1;
        if (bytes + size > kNameWidth)
            break;
        storable += encoded ? character : "?";
        bytes += size;
        i += length;
    }
    return storable;
}

struct Entry {
    std::string lesson;
    content::UnitCodes codes;
    std::string name;
};

int widest(int least, const std::vector<Entry>& entries, std::size_t (*length)(const Entry&)) {
    int width = least;
    for (const auto& entry : entries)
        width = std::max(width, static_cast<int>(length(entry)));
    return width;
}

// Deletes and creates the work table, writes the entries, and reads the rows back from it.
std::vector<TrajectoryListRow> writeList(const std::filesystem::path& file, bool withLesson,
                                         const std::vector<Entry>& entries,
                                         const std::map<CodesKey, std::string>& names) {
    const int codeWidth = widest(kCodeWidth, entries, [](const Entry& e) {
        return std::max({e.codes.kodbl.size(), e.codes.kodmod.size(), e.codes.kodun.size()});
    });
    std::vector<dbase::FieldDef> fields;
    if (withLesson) {
        fields.push_back(dbase::characterField(
            "lesson", widest(kKeyWidth, entries, [](const Entry& e) { return e.lesson.size(); })));
    }
    for (const char* code : {"kodbl", "kodmod", "kodun"}) {
        fields.push_back(dbase::characterField(code, codeWidth));
    }
    fields.push_back(dbase::characterField("nameun", kNameWidth));

    dbase::Table::remove(file);
    {
        auto table = dbase::Table::create(file, fields, kListCodePage);
        const dbase::TextCodec codec(kListCodePage);
        for (const auto& entry : entries) {
            table.append();
            if (withLesson)
                table.setText("lesson", entry.lesson);
            table.setText("kodbl", entry.codes.kodbl);
            table.setText("kodmod", entry.codes.kodmod);
            table.setText("kodun", entry.codes.kodun);
            table.setText("nameun", storableName(codec, entry.name));
            table.post();
        }
    }

    auto table = dbase::Table::open(file);
    std::vector<TrajectoryListRow> rows;
    rows.reserve(table.recordCount());
    table.first();
    for (long i = 0; i < table.recordCount(); ++i, table.next()) {
        TrajectoryListRow row{withLesson ? table.text("lesson") : std::string(),
                              {table.text("kodbl"), table.text("kodmod"), table.text("kodun")},
                              {}};
        const auto known = names.find(codesKey(row.codes));
        row.name = known != names.end() ? known->second : table.text("nameun");
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

std::vector<TrajectoryListRow> buildLeftList(const std::filesystem::path& appDir,
                                             const coursedb::CourseDb& course,
                                             const std::vector<coursedb::Unit>& units) {
    std::vector<Entry> entries;
    entries.reserve(units.size());
    for (const auto& unit : units) {
        entries.push_back({{}, {unit.kodbl, unit.kodmod, unit.kodun}, unit.nameun});
    }
    return writeList(content::resolveCoursePath(appDir, content::editorWorkTable1), false, entries,
                     catalogueNames(course));
}

std::vector<TrajectoryListRow> buildRightList(const std::filesystem::path& appDir,
                                              const coursedb::CourseDb& course,
                                              const LearnerRecord& record) {
    const auto names = catalogueNames(course);
    std::vector<Entry> entries;
    for (auto& unit : record.listUnitsToStudy()) {
        const auto known = names.find(codesKey(unit.codes));
        std::string name = known != names.end() ? known->second : unit.key;
        entries.push_back({std::move(unit.key), std::move(unit.codes), std::move(name)});
    }
    return writeList(content::resolveCoursePath(appDir, content::editorWorkTable2), true, entries,
                     names);
}

void removeTrajectoryLists(const std::filesystem::path& appDir) {
    dbase::Table::remove(content::resolveCoursePath(appDir, content::editorWorkTable1));
    dbase::Table::remove(content::resolveCoursePath(appDir, content::editorWorkTable2));
}

} // namespace learner
