#include "learner/learner_register.h"

#include "content/content_files.h"
#include "content/course_path.h"
#include "content/folder_bounds.h"
#include "coursedb/course_db.h"
#include "dbase/code_page.h"

#include <QCollator>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace learner {

namespace {

constexpr std::string_view kFioField = "fio";

// Exclusive lock on the register for one registration. flock locks belong to this descriptor
// alone, so the table engine opening and closing its own descriptors does not release it.
class RegisterLock {
public:
    explicit RegisterLock(const std::filesystem::path& file)
        : fd_(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {
        if (fd_ < 0)
            throw DataError(file.string() + ": cannot open: " + std::strerror(errno));
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd_);
            throw DataError(file.string() + ": cannot lock: " + std::strerror(error));
        }
    }
    ~RegisterLock() { ::close(fd_); }
    RegisterLock(const RegisterLock&) = delete;
    RegisterLock& operator=(const RegisterLock&) = delete;

private:
    int fd_;
};

// A character field that a text must fit into.
struct FieldRoom {
    dbase::CodePage codePage;
    int width;
};

RegistrationOutcome refused(Refusal refusal, int limit = 0) {
    return {refusal, limit, false};
}

FieldRoom roomOf(const dbase::Table& table, std::string_view field) {
    const int index = table.fieldIndex(field);
    if (index < 0) {
        throw DataError(table.path().string() + ": the learner register has no field " +
                        std::string(field));
    }
    return {table.codePage(), table.fields()[index].length};
}

// The refusal for a text that some field cannot hold, or nullopt when every field can.
std::optional<RegistrationOutcome> checkFits(const std::string& text,
                                             const std::vector<FieldRoom>& rooms, Refusal tooLong,
                                             Refusal notEncodable) {
    const auto narrowest = std::min_element(rooms.begin(), rooms.end(),
                                            [](auto& a, auto& b) { return a.width < b.width; });
    for (const auto& room : rooms) {
        const auto encoded = dbase::TextCodec(room.codePage).encode(text);
        if (!encoded)
            return refused(notEncodable);
        if (static_cast<int>(encoded->size()) > room.width)
            return refused(tooLong, narrowest->width);
    }
    return std::nullopt;
}

// The code page of the trajectory table, or the one it will be created with: the register's,
// so that whatever login the register holds the trajectory table holds too.
dbase::CodePage trajectoryCodePage(const std::filesystem::path& appDir,
                                   const dbase::Table& learnerRegister) {
    if (std::filesystem::exists(trajectoryPath(appDir))) {
        return dbase::Table::open(trajectoryPath(appDir)).codePage();
    }
    const auto codePage = learnerRegister.codePage();
    return dbase::languageDriverOfCodePage(codePage) ? codePage : dbase::kDefaultCodePage;
}

// Gives the learner a trajectory record unless one exists; true when one was made.
bool ensureTrajectoryRecord(const std::filesystem::path& appDir, const coursedb::CourseDb& course,
                            dbase::CodePage codePage, const std::string& login) {
    createTrajectoryTable(appDir, course, codePage);
    if (LearnerRecord::locate(appDir, login, dbase::Access::ReadOnly))
        return false;
    LearnerRecord::add(appDir, login);
    return true;
}

} // namespace

RegistrationOutcome registerLearner(const std::filesystem::path& appDir,
                                    const coursedb::CourseDb& course,
                                    const RegistrationAttempt& attempt) {
    if (attempt.login.empty())
        return refused(Refusal::EmptyLogin);
    const std::string& name = attempt.newLearner ? attempt.newName : attempt.chosenName;
    if (name.empty())
        return refused(Refusal::EmptyName);

    const auto registerFile = content::recordsFile(appDir, content::learnerRegister);
    RegisterLock lock(registerFile);
    auto learners = dbase::Table::open(registerFile, attempt.newLearner ? dbase::Access::ReadWrite
                                                                        : dbase::Access::ReadOnly);
    const std::string login = storedForm(attempt.login);
    const std::string fio = storedForm(name);
    const FieldRoom trajectoryLogin{trajectoryCodePage(appDir, learners), kLoginWidth};

    if (!attempt.newLearner) {
        if (!learners.locate({{std::string(kLoginField), login}, {std::string(kFioField), fio}})) {
            return refused(Refusal::NoSuchLearner);
        }
        if (auto refusal = checkFits(login, {trajectoryLogin}, Refusal::LoginTooLong,
                                     Refusal::LoginNotEncodable)) {
            return *refusal;
        }
        return {std::nullopt, 0,
                ensureTrajectoryRecord(appDir, course, trajectoryLogin.codePage, login)};
    }

    if (auto refusal = checkFits(login, {roomOf(learners, kLoginField), trajectoryLogin},
                                 Refusal::LoginTooLong, Refusal::LoginNotEncodable)) {
        return *refusal;
    }
    if (auto refusal = checkFits(fio, {roomOf(learners, kFioField)}, Refusal::NameTooLong,
                                 Refusal::NameNotEncodable)) {
        return *refusal;
    }
    if (learners.locate({{std::string(kLoginField), login}}))
        return refused(Refusal::LoginTaken);

    // The trajectory record first: should anything below fail, the learner is not in the
    // register, and a later registration of the login reuses the record.
    createTrajectoryTable(appDir, course, trajectoryLogin.codePage);
    LearnerRecord::add(appDir, login);
    learners.append();
    learners.setText(kLoginField, login);
    learners.setText(kFioField, fio);
    learners.post();
    return {};
}

std::vector<std::string> registeredNames(const std::filesystem::path& appDir,
                                         const QCollator& collator) {
    auto learners =
        dbase::Table::open(content::resolveCoursePath(appDir, content::learnerRegister));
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
