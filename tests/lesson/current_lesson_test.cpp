// The lesson screen's activation on real files: the first unit still to study decides, the
// header names, the buttons the course files enable, the end of training, and a learner without
// a trajectory record, who never gets another learner's lesson.
#include "learner/dbase_records_store.h"
#include "lesson/current_lesson.h"

#include "dbase/table.h"
#include "learner/trajectory.h"
#include "learner_fixture.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <fstream>

using learner_fixture::catalogue;
using lesson::activateLesson;
using lesson::LessonActivation;
using lesson::LessonButtons;

namespace {

const coursedb::CourseDb& course() {
    static const auto db = catalogue(
        {{"01", "01", "01", "First"}, {"01", "02", "01", "Second"}, {"02", "01", "05", "Third"}});
    return db;
}

void touch(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "<html></html>";
}

// A course folder with video.dbf, a trajectory table over the three units, and learners ann
// and bob with every unit to study.
struct Folder {
    Folder() {
        dbase::Table::create(folder.path() / "video.dbf", {dbase::characterField("name", 10)});
        learner::createTrajectoryTable(folder.path(), course(), 1251);
        learner::LearnerRecord::add(folder.path(), "ann");
        learner::LearnerRecord::add(folder.path(), "bob");
    }
    void studied(const std::string& login, const std::vector<std::string>& keys) {
        auto record = learner::LearnerRecord::require(folder.path(), login);
        record.setUnitFlags(keys, false);
        record.post();
    }
    LessonActivation activate(const std::string& login) const {
        learner::DbaseRecordsStore records(folder.path());
        return activateLesson(content::CourseDir(folder.path()), records, course(), login);
    }
    ScratchDir folder;
};

} // namespace

TEST(CurrentLesson, FirstUnitStillToStudyWithItsNamesAndPage) {
    Folder f;
    f.studied("bob", {"01x01x01", "01x02x01"});
    auto activation = f.activate("ann");
    ASSERT_EQ(activation.result, LessonActivation::Result::Lesson);
    EXPECT_EQ(activation.lesson.tekreg, ".01.01.01");
    EXPECT_EQ(activation.lesson.nameun, "First");

    activation = f.activate("bob");
    ASSERT_EQ(activation.result, LessonActivation::Result::Lesson);
    const auto& lesson = activation.lesson;
    EXPECT_EQ(lesson.lesb + lesson.lesm + lesson.lesu, "020105");
    EXPECT_EQ(lesson.tekreg, ".02.01.05");
    EXPECT_EQ(lesson.namebl, "Block 02");
    EXPECT_EQ(lesson.namemod, "Module 02.01");
    EXPECT_EQ(lesson.nameun, "Third");
    EXPECT_EQ(lesson.theoryPage, f.folder.path() / "Theory/U.02.01.05.htm");
}

TEST(CurrentLesson, ButtonsFollowTheFilesOfTheUnit) {
    Folder f;
    const auto dir = f.folder.path();
    const LessonButtons none{true, false, true, false, false, false};
    EXPECT_EQ(f.activate("ann").lesson.buttons, none);

    touch(dir / "Example/W.01.01.01.htm");
    touch(dir / "EXERCISE/r.01.01.01F.HTM"); // a course from a Windows disk: any letter case
    touch(dir / "Question/V.01.01.01s.htm"); // the answers page does not enable Questions
    touch(dir / "vocab.dbf");
    EXPECT_EQ(f.activate("ann").lesson.buttons,
              (LessonButtons{true, true, true, true, false, true}));
    touch(dir / "Question/V.01.01.01f.htm");
    EXPECT_TRUE(f.activate("ann").lesson.buttons.questions);
    // Another unit's files enable nothing for this one.
    f.studied("ann", {"01x01x01"});
    EXPECT_EQ(f.activate("ann").lesson.buttons,
              (LessonButtons{true, false, true, false, false, true}));
}

TEST(CurrentLesson, NothingLeftIsTheEndOfTraining) {
    Folder f;
    f.studied("ann", {"01x01x01", "01x02x01", "02x01x05"});
    EXPECT_EQ(f.activate("ann").result, LessonActivation::Result::Finished);
    EXPECT_EQ(f.activate("bob").result, LessonActivation::Result::Lesson);
}

// The old engine's failed locate left the cursor on the first record: a learner without a
// record was shown (and later written) the first learner's lesson.
TEST(CurrentLesson, LearnerWithoutRecordNeverGetsAnotherLearnersLesson) {
    Folder f;
    EXPECT_EQ(f.activate("carl").result, LessonActivation::Result::NoTrajectoryRecord);
    EXPECT_EQ(f.activate("Ann").result, LessonActivation::Result::NoTrajectoryRecord);
}

TEST(CurrentLesson, KeyTheCatalogueDoesNotKnowShowsTheFirstRecordsNames) {
    ScratchDir folder;
    dbase::Table::create(folder.path() / "video.dbf", {dbase::characterField("name", 10)});
    {
        auto table = dbase::Table::create(
            folder.path() / "traektory.dbf",
            {dbase::characterField("login", 50), dbase::logicalField("09x09x09")});
    }
    learner::LearnerRecord::add(folder.path(), "ann");
    learner::DbaseRecordsStore records(folder.path());
    const auto activation =
        activateLesson(content::CourseDir(folder.path()), records, course(), "ann");
    ASSERT_EQ(activation.result, LessonActivation::Result::Lesson);
    EXPECT_EQ(activation.lesson.tekreg, ".09.09.09");
    EXPECT_EQ(activation.lesson.namebl, "Block 01");
    EXPECT_EQ(activation.lesson.namemod, "Module 01.01");
    EXPECT_EQ(activation.lesson.nameun, "First");
}

TEST(CurrentLesson, MissingTablesAreDataErrors) {
    Folder f;
    std::filesystem::remove(f.folder.path() / "video.dbf");
    EXPECT_THROW(f.activate("ann"), DataError);
    ScratchDir empty;
    dbase::Table::create(empty.path() / "video.dbf", {dbase::characterField("name", 10)});
    learner::DbaseRecordsStore records(empty.path());
    EXPECT_THROW(activateLesson(content::CourseDir(empty.path()), records, course(), "ann"),
                 DataError);
}
