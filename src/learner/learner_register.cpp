#include "learner/learner_register.h"

#include "content/content_files.h"
#include "content/course_path.h"
#include "content/folder_bounds.h"
#include "coursedb/course_db.h"
#include "dbase/code_page.h"
#include "learner/register_lock.h"

#include <QCollator>
#include <QString>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace learner {

namespace {

constexpr std::string_view kFioField = "fio";

// A character field that a text must fit into.
struct FieldRoom {
    dbase::CodePage codePage;
    int width;
};

RegistrationOutcome refused(Refusal refusal, int limit = 0,
                            std::vector<std::string> unstorable = {}) {
    return {refusal, limit, std::move(unstorable), false, std::nullopt};
}

FieldRoom roomOf(const dbase::Table& table, std::string_view field) {
    const int index = table.fieldIndex(field);
    if (index < 0) {
        throw DataError(table.path().string() + ": the learner register has no field " +
                        std::string(field));
    }
    return {table.codePage(), table.fields()[index].length};
}

// The characters of `text` that the code page cannot store, each once, in the order of the text.
std::vector<std::string> unstorableCharacters(const std::string& text, dbase::CodePage codePage) {
    const dbase::TextCodec codec(codePage);
    std::vector<std::string> unstorable;
    for (const char32_t character : QString::fromStdString(text).toStdU32String()) {
        std::string utf8 = QString::fromUcs4(&character, 1).toStdString();
        if (!codec.encode(utf8) &&
            std::find(unstorable.begin(), unstorable.end(), utf8) == unstorable.end()) {
            unstorable.push_back(std::move(utf8));
        }
    }
    return unstorable;
}

// The refusal for a login that some field cannot hold, or nullopt when every field can.
std::optional<RegistrationOutcome> checkLoginFits(const std::string& login,
                                                  const std::vector<FieldRoom>& rooms) {
    const auto narrowest = std::min_element(rooms.begin(), rooms.end(),
                                            [](auto& a, auto& b) { return a.width < b.width; });
    for (const auto& room : rooms) {
        const auto encoded = dbase::TextCodec(room.codePage).encode(login);
        if (!encoded)
            return refused(Refusal::LoginNotEncodable, 0,
                           unstorableCharacters(login, room.codePage));
        if (static_cast<int>(encoded->size()) > room.width)
            return refused(Refusal::LoginTooLong, narrowest->width);
    }
    return std::nullopt;
}

// The longest beginning of `name` that fits the field, cut between whole letters (grapheme
// clusters, so a letter keeps its accents), in its stored form. `name` must be encodable.
std::string cutToFit(const std::string& name, const FieldRoom& room) {
    const dbase::TextCodec codec(room.codePage);
    if (static_cast<int>(codec.encode(name)->size()) <= room.width)
        return name;
    const QString text = QString::fromStdString(name);
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, text);
    qsizetype fits = 0;
    while (letters.toNextBoundary() >= 0) {
        const auto encoded = codec.encode(text.left(letters.position()).toStdString());
        if (static_cast<int>(encoded->size()) > room.width)
            break;
        fits = letters.position();
    }
    return storedForm(text.left(fits).toStdString());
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
    if (attempt.login.empty())
        return refused(Refusal::EmptyLogin);
    const std::string& name = attempt.newLearner ? attempt.newName : attempt.chosenName;
    if (name.empty())
        return refused(Refusal::EmptyName);

    const auto registerFile = content::recordsFile(recordsDir, content::learnerRegister);
    RegisterLock lock(registerFile);
    auto learners = dbase::Table::open(registerFile, attempt.newLearner ? dbase::Access::ReadWrite
                                                                        : dbase::Access::ReadOnly);
    const std::string login = storedForm(attempt.login);
    const std::string fio = storedForm(name);
    const FieldRoom trajectoryLogin{trajectoryCodePage(recordsDir), kLoginWidth};

    if (!attempt.newLearner) {
        if (!learners.locate({{std::string(kLoginField), login}, {std::string(kFioField), fio}})) {
            return refused(Refusal::NoSuchLearner);
        }
        if (auto refusal = checkLoginFits(login, {trajectoryLogin})) {
            return *refusal;
        }
        return {std::nullopt,
                0,
                {},
                ensureTrajectoryRecord(recordsDir, course, trajectoryLogin.codePage, login),
                std::nullopt};
    }

    // A login the register cannot hold is in no record, so the search finds only real ones.
    if (learners.locate({{std::string(kLoginField), login}}))
        return refused(Refusal::LoginTaken);
    if (auto refusal = checkLoginFits(login, {roomOf(learners, kLoginField), trajectoryLogin})) {
        return *refusal;
    }
    const FieldRoom fioRoom = roomOf(learners, kFioField);
    if (auto unstorable = unstorableCharacters(fio, fioRoom.codePage); !unstorable.empty()) {
        return refused(Refusal::NameNotEncodable, 0, std::move(unstorable));
    }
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
    for (long i = 0; i < learners.recordCount(); ++i, learners.next()) {
        names.push_back(learners.text(kFioField));
    }
    std::stable_sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        return collator.compare(QString::fromStdString(a), QString::fromStdString(b)) < 0;
    });
    return names;
}

} // namespace learner
