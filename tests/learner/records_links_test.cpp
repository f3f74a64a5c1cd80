// Records tables that are symbolic links out of the course folder (a hostile course): every
// table coursebook writes is refused with a message naming it, and the file outside keeps its
// bytes.
#include "learner/learner_register.h"
#include "learner/trajectory.h"
#include "learner/trajectory_lists.h"
#include "scratch_dir.h"

#include "learner_fixture.h"

#include <gtest/gtest.h>

using namespace learner;
using learner_fixture::catalogue;
using learner_fixture::writeRegister;
namespace fs = std::filesystem;

namespace {

const coursedb::CourseDb& oneUnit() {
    static const auto course = catalogue({{"01", "01", "01", "a"}});
    return course;
}

// Runs `write` and expects it to throw DataError naming `file`.
template <typename Write> void expectRefused(const fs::path& file, Write write) {
    try {
        write();
        ADD_FAILURE() << "a write through " << file << " was not refused";
    } catch (const DataError& error) {
        EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
    }
}

const RegistrationAttempt kNewLearner{true, "", "Eve Moss", "eve"};

} // namespace

TEST(RecordsLinks, ARegisterThatLinksOutIsRefusedAndTheFileOutsideIsKept) {
    ScratchDir course, outside;
    writeRegister(outside.path(), {{"ann", "Ann Lee"}});
    fs::create_symlink(outside.path() / "user.dbf", course.path() / "user.dbf");
    const std::string before = readFile(outside.path() / "user.dbf");

    expectRefused(course.path() / "user.dbf",
                  [&] { registerLearner(course.path(), oneUnit(), kNewLearner); });
    EXPECT_EQ(readFile(outside.path() / "user.dbf"), before);
    EXPECT_FALSE(fs::exists(course.path() / "traektory.dbf"));
}

TEST(RecordsLinks, ATrajectoryTableThatLinksOutIsRefusedAndTheFileOutsideIsKept) {
    ScratchDir course, outside;
    writeRegister(outside.path(), {});
    ASSERT_FALSE(registerLearner(outside.path(), oneUnit(), {true, "", "Ann Lee", "ann"}).refusal);
    writeRegister(course.path(), {});
    const fs::path link = course.path() / "traektory.dbf";
    fs::create_symlink(outside.path() / "traektory.dbf", link);
    const std::string trajectories = readFile(outside.path() / "traektory.dbf");
    const std::string learners = readFile(course.path() / "user.dbf");

    expectRefused(link, [&] { registerLearner(course.path(), oneUnit(), kNewLearner); });
    expectRefused(link, [&] { LearnerRecord::add(course.path(), "ann"); });
    EXPECT_EQ(readFile(outside.path() / "traektory.dbf"), trajectories);
    EXPECT_EQ(readFile(course.path() / "user.dbf"), learners);

    // A link to a file not yet made: creating the table would make it outside.
    fs::remove(link);
    fs::create_symlink(outside.path() / "new.dbf", link);
    expectRefused(link, [&] { registerLearner(course.path(), oneUnit(), kNewLearner); });
    EXPECT_FALSE(fs::exists(outside.path() / "new.dbf"));
}
