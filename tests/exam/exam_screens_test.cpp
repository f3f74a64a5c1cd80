// The test screens on a fixture course: the cases the engine tests cannot show (a learner
// without a trajectory record, documents that are empty or not RTF, the mouse path of the
// answer marks on the real check boxes).
#include "app/program.h"
#include "bank_fixture.h"
#include "exam/exam_kinds.h"
#include "exam/exam_screen.h"
#include "fixture_course.h"
#include "rtf/paragraph_middles.h"
#include "scratch_dir.h"
#include "ui/app.h"
#include "ui/message_boxes.h"
#include "ui/rtf_view.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

using exam::AnswerFlags;

class TestScreens : public ::testing::Test {
protected:
    ScratchDir scratch;
    void SetUp() override {
        folder = scratch / "course";
        writeFixtureCourse(folder, {});
        messages.setObserver([this](const QString& text) {
            seen.push_back(text.toStdString());
            messages.dismiss();
        });
    }
    void TearDown() override { app.reset(); }
    void open() {
        app = openCourse(folder, messages);
        ASSERT_NE(app, nullptr);
    }
    TestScreen& screen(ScreenRole role) { return static_cast<TestScreen&>(app->screen(role)); }
    // Shows the screen and lets its activation run.
    TestScreen& showTest(ScreenRole role) {
        app->show(role);
        QTest::qWait(50);
        return screen(role);
    }

    fs::path folder;
    MessageBoxes messages;
    std::unique_ptr<App> app;
    std::vector<std::string> seen;
};

TEST_F(TestScreens, ALearnerWithoutATrajectoryRecordIsToldAndNothingIsWritten) {
    bank_fixture::writeBank(folder, {{"01", "01", "01", {true, false, false, false, false}}});
    bank_fixture::writeTrajectory(folder, {"01x01x01"}, "someone", true);
    open();
    app->session.login = "ghost";
    app->session.lesb = app->session.lesm = app->session.lesu = "01";
    for (ScreenRole role : {ScreenRole::UnitTest, ScreenRole::FinalTest}) {
        seen.clear();
        TestScreen& test = showTest(role);
        ASSERT_EQ(test.SpeedButton2->isEnabled(), true);
        test.DBCheckBox[0]->click();
        test.SpeedButton2->click(); // one question: Forward makes OK available
        test.SpeedButton3->click();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_NE(seen[0].find("ghost"), std::string::npos) << seen[0];
        EXPECT_FALSE(test.isVisible());
        EXPECT_TRUE(app->screen(ScreenRole::WorkMode).isVisible());
        EXPECT_EQ(bank_fixture::flagOf(folder, "someone", "01x01x01"), "True");
        app->hide(ScreenRole::WorkMode);
    }
}

// A test screen has no close box: a test that cannot be built or scored is left after the error.
TEST_F(TestScreens, ErrorsAreShownAndTheTestIsLeft) {
    open();
    app->session.login = "ann";
    app->session.lesb = app->session.lesm = app->session.lesu = "01";
    dbase::Table::remove(folder / "test1.dbf");
    TestScreen& unit = showTest(ScreenRole::UnitTest); // no question bank
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].find("test1.dbf"), std::string::npos) << seen[0];
    EXPECT_FALSE(unit.isVisible());
    EXPECT_TRUE(app->screen(ScreenRole::WorkMode).isVisible());

    // The unit's column is missing from the trajectory table: nothing is written.
    seen.clear();
    bank_fixture::writeBank(folder, {{"01", "01", "01"}});
    bank_fixture::writeTrajectory(folder, {"01x01x09"}, "ann", true);
    TestScreen& final = showTest(ScreenRole::FinalTest);
    final.SpeedButton2->click();
    final.SpeedButton3->click();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].find("01x01x01"), std::string::npos) << seen[0];
    EXPECT_FALSE(final.isVisible());
    EXPECT_EQ(bank_fixture::flagOf(folder, "ann", "01x01x09"), "True");
}

// A damaged bank read as empty used to pass the lesson unasked. Now it is an error naming the
// bank and the lesson stays to study; only a sound bank without the lesson's questions passes it
// with the message that the lesson has no test questions.
TEST_F(TestScreens, ADamagedBankIsAnErrorAndOnlyASoundOneWithoutQuestionsPassesTheLesson) {
    bank_fixture::writeBank(folder, {{"01", "01", "02"}});
    bank_fixture::writeTrajectory(folder, {"01x01x01"}, "ann", true);
    const std::string sound = readFile(folder / "test1.dbf");
    std::string damaged = sound;
    damaged[10] = static_cast<char>(damaged[10] + 1); // record length one byte too long
    writeFile(folder / "test1.dbf", damaged);
    open();
    app->texts.open(folder / "language.dbf"); // the verdict's row follows the message
    app->session.login = "ann";
    app->session.lesb = app->session.lesm = app->session.lesu = "01";
    TestScreen& unit = showTest(ScreenRole::UnitTest);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].find("test1.dbf"), std::string::npos) << seen[0];
    EXPECT_FALSE(unit.isVisible());
    EXPECT_TRUE(app->screen(ScreenRole::WorkMode).isVisible());
    EXPECT_EQ(bank_fixture::flagOf(folder, "ann", "01x01x01"), "True");

    seen.clear();
    app->hide(ScreenRole::WorkMode);
    writeFile(folder / "test1.dbf", sound);
    showTest(ScreenRole::UnitTest);
    ASSERT_FALSE(seen.empty());
    EXPECT_NE(seen[0].find(exam::lessonWithoutTestMessage(app->lang)), std::string::npos)
        << seen[0];
    EXPECT_EQ(bank_fixture::flagOf(folder, "ann", "01x01x01"), "False");
}

TEST_F(TestScreens, EmptyAndNonRtfDocumentsShowNothingAndStillCount) {
    bank_fixture::writeBank(folder, {{"01", "01", "01", {}, std::string()},
                                     {"01", "01", "01", {}, "plain text, no RTF"}});
    // An empty `vopr` in the fixture means a generated document: write an empty one instead.
    {
        auto bank = dbase::Table::open(folder / "test1.dbf", dbase::Access::ReadWrite);
        bank.edit();
        bank.setBytes("vopr", "");
        bank.post();
    }
    open();
    TestScreen& test = showTest(ScreenRole::FreeTesting);
    EXPECT_EQ(test.Label3->text(), "2");
    EXPECT_TRUE(test.OleContainer1->plainText().trimmed().isEmpty());
    test.SpeedButton2->click();
    EXPECT_TRUE(test.OleContainer1->plainText().trimmed().isEmpty());
    // Both questions have no right answer: left unmarked, both are right.
    QTimer::singleShot(50, [this] { app->close(ScreenRole::Score); });
    test.SpeedButton3->click();
    const auto* score = app->screen(ScreenRole::Score).findChild<QLabel*>("Label2");
    EXPECT_EQ(score->text(), "2 (100%)");
    EXPECT_TRUE(app->screen(ScreenRole::WorkMode).isVisible());
    EXPECT_FALSE(fs::exists(app->copyFolder.path() / "~testirovanie~.dbf"));
    EXPECT_FALSE(fs::exists(app->copyFolder.path() / "~.temp.~"));
}

// A learner without a mouse: the focus starts on the first mark, Tab runs through the five marks
// and the buttons that can be used, Space sets a mark and Enter presses the focused button.
TEST_F(TestScreens, AWholeTestIsTakenWithTheKeyboardAlone) {
    bank_fixture::writeBank(folder, {{"01", "01", "01", {false, true, false, false, false}},
                                     {"01", "01", "01", {false, false, false, true, false}}});
    open();
    TestScreen& test = showTest(ScreenRole::FreeTesting);
    QApplication::setActiveWindow(&test);
    QApplication::processEvents();
    const auto focused = [] {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName().toStdString() : std::string("(none)");
    };
    const auto press = [](Qt::Key key) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus) {
            ADD_FAILURE() << "nothing has the keyboard focus";
            return;
        }
        QTest::keyClick(focus, key);
    };
    const auto tabTo = [&](const std::string& name) {
        for (int presses = 0; presses < 10 && focused() != name; ++presses) {
            press(Qt::Key_Tab);
        }
        ASSERT_EQ(focused(), name);
    };

    std::vector<std::string> order;
    for (int k = 0; k < 8; ++k) {
        order.push_back(focused());
        press(Qt::Key_Tab);
    }
    // Back cannot be used on the first question, so Tab passes it by; free testing may end at
    // any question, so OK can.
    EXPECT_EQ(order, (std::vector<std::string>{"DBCheckBox1", "DBCheckBox2", "DBCheckBox3",
                                               "DBCheckBox4", "DBCheckBox5", "SpeedButton2",
                                               "SpeedButton3", "DBCheckBox1"}));
    // The score window is closed as soon as it shows, and counted.
    int scoresShown = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (app->screen(ScreenRole::Score).isVisible()) {
            ++scoresShown;
            app->close(ScreenRole::Score);
        }
    });
    closer.start(20);
    for (const char* next : {"SpeedButton2", "SpeedButton3"}) {
        const AnswerFlags right = test.rightAnswers();
        for (int k = 0; k < exam::kAnswerCount; ++k) {
            if (right[k]) {
                tabTo("DBCheckBox" + std::to_string(k + 1));
                press(Qt::Key_Space);
            }
        }
        tabTo(next);
        press(Qt::Key_Return); // Enter on Forward steps forward; on OK it ends the test
    }
    EXPECT_EQ(scoresShown, 1);
    const auto* score = app->screen(ScreenRole::Score).findChild<QLabel*>("Label2");
    EXPECT_EQ(score->text(), "2 (100%)");
}

// Enter on an answer mark used to press OK, so one Enter at question 1 ended a test whose OK is
// usable from the start. Now Enter on a mark goes on while there is a next question; only a
// focused OK, or Enter on the last question once OK is usable, ends the test.
TEST_F(TestScreens, EnterGoesOnToTheNextQuestionAndEndsOnlyOnTheLast) {
    const struct {
        const char* what;
        ScreenRole role;
        int questions;
        int forwardFirst; // Forward presses before the key
        const char* focus;
        Qt::Key key;
        long questionAfter; // 0: the test has ended
    } cases[] = {
        {"mark, question 1, OK usable from the start", ScreenRole::FreeTesting, 3, 0, "DBCheckBox1",
         Qt::Key_Return, 2},
        {"mark, last question", ScreenRole::FreeTesting, 3, 2, "DBCheckBox2", Qt::Key_Return, 0},
        {"focused OK, question 1", ScreenRole::FreeTesting, 3, 0, "SpeedButton3", Qt::Key_Return,
         0},
        {"focused Back, question 2", ScreenRole::FreeTesting, 3, 1, "SpeedButton1", Qt::Key_Return,
         1},
        {"keypad Enter on a mark, question 1", ScreenRole::UnitTest, 3, 0, "DBCheckBox3",
         Qt::Key_Enter, 2},
        {"mark, last question, OK usable at the end", ScreenRole::UnitTest, 3, 2, "DBCheckBox1",
         Qt::Key_Return, 0},
        {"mark, the only question: Forward makes OK usable", ScreenRole::UnitTest, 1, 0,
         "DBCheckBox1", Qt::Key_Return, 1},
        {"mark, the only question, OK usable", ScreenRole::UnitTest, 1, 1, "DBCheckBox1",
         Qt::Key_Return, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bank_fixture::writeBank(folder, std::vector<bank_fixture::Question>(
                                            std::size_t(c.questions), {"01", "01", "01"}));
        bank_fixture::writeTrajectory(folder, {"01x01x01"}, "ann", true);
        open();
        app->session.login = "ann";
        app->session.lesb = app->session.lesm = app->session.lesu = "01";
        TestScreen& test = showTest(c.role);
        QApplication::setActiveWindow(&test);
        for (int k = 0; k < c.forwardFirst; ++k) {
            test.SpeedButton2->click();
        }
        QTimer closer; // free testing's score window is closed as soon as it shows
        QObject::connect(&closer, &QTimer::timeout, [this] {
            if (app->screen(ScreenRole::Score).isVisible()) {
                app->close(ScreenRole::Score);
            }
        });
        closer.start(20);
        auto* focus = test.findChild<QWidget*>(QString::fromLatin1(c.focus));
        focus->setFocus(Qt::TabFocusReason);
        QTest::keyClick(focus, c.key);
        QTest::qWait(50);
        if (c.questionAfter == 0) {
            EXPECT_FALSE(test.isVisible());
        } else {
            ASSERT_TRUE(test.isVisible());
            QLabel* number = c.role == ScreenRole::FreeTesting ? test.Label4 : test.Label2;
            EXPECT_EQ(number->text().toLong(), c.questionAfter);
        }
        app.reset();
    }
}

// The navy lettering used to hide that Back and OK could not be used: a disabled button is
// drawn grey.
TEST_F(TestScreens, AButtonThatCannotBeUsedIsDrawnGreyNotNavy) {
    bank_fixture::writeBank(folder, {{"01", "01", "01"}, {"01", "01", "01"}});
    open();
    app->session.login = "ann";
    app->session.lesb = app->session.lesm = app->session.lesu = "01";
    TestScreen& test = showTest(ScreenRole::UnitTest);
    ASSERT_FALSE(test.SpeedButton1->isEnabled());
    ASSERT_TRUE(test.SpeedButton2->isEnabled());
    ASSERT_FALSE(test.SpeedButton3->isEnabled());
    const auto navyPixels = [](QWidget* button) {
        const QImage image = button->grab().toImage();
        int navy = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                navy += pixel.blue() > 90 && pixel.red() < 60 && pixel.green() < 60;
            }
        }
        return navy;
    };
    test.DBCheckBox[0]->setFocus(); // no button framed by the focus
    EXPECT_GT(navyPixels(test.SpeedButton2), 20);
    EXPECT_EQ(navyPixels(test.SpeedButton1), 0);
    EXPECT_EQ(navyPixels(test.SpeedButton3), 0);
    app->close(ScreenRole::UnitTest);
}

TEST_F(TestScreens, AMousePressClearsTheOtherMarksAndSpaceDoesNot) {
    bank_fixture::writeBank(folder, {{"01", "01", "01"}});
    open();
    TestScreen& test = showTest(ScreenRole::FreeTesting);
    auto marks = [&test] {
        AnswerFlags flags{};
        for (int k = 0; k < exam::kAnswerCount; ++k) {
            flags[k] = test.DBCheckBox[k]->isChecked();
        }
        return flags;
    };
    QTest::keyClick(test.DBCheckBox[0], Qt::Key_Space);
    QTest::keyClick(test.DBCheckBox[1], Qt::Key_Space);
    EXPECT_EQ(marks(), (AnswerFlags{true, true, false, false, false}));
    // A right-button press on answer 3 clears the others and leaves answer 3 as it was.
    QTest::mousePress(test.DBCheckBox[2], Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseRelease(test.DBCheckBox[2], Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(marks(), (AnswerFlags{}));
    EXPECT_EQ(test.rightAnswers(), (AnswerFlags{}));
    app->close(ScreenRole::FreeTesting);
}

// Where the first line of each of the last five paragraphs of the shown question sits,
// vertically, in the coordinates of `screen`: the middle of its capital letters.
std::vector<int> answerLineMiddles(QWidget& screen, RtfView& view) {
    auto* editor = view.findChild<QTextEdit*>();
    std::vector<int> middles;
    for (const double middle : rtf::paragraphMiddles(*editor->document())) {
        const QPoint inView(0, qRound(middle));
        middles.push_back(editor->viewport()->mapTo(&screen, inView).y());
    }
    if (middles.size() > exam::kAnswerCount) {
        middles.erase(middles.begin(), middles.end() - exam::kAnswerCount);
    }
    return middles;
}

// The demo course's questions set each answer beside its mark, in every language, on every
// test screen (their question views stand a few pixels apart).
TEST_F(TestScreens, DemoQuestionsSetEachAnswerBesideItsMark) {
    bank_fixture::writeBank(folder, {{"01", "01", "01"}});
    open();
    for (ScreenRole role : {ScreenRole::FreeTesting, ScreenRole::ModuleTest}) {
        TestScreen& test = showTest(role);
        for (const char* language : {"", "kazakh", "english"}) {
            for (const auto& entry :
                 fs::directory_iterator(fs::path(DEMO_QUESTIONS_DIR) / language)) {
                if (entry.path().extension() != ".rtf") {
                    continue;
                }
                test.OleContainer1->showFile(entry.path());
                const std::vector<int> middles = answerLineMiddles(test, *test.OleContainer1);
                ASSERT_EQ(middles.size(), std::size_t(exam::kAnswerCount)) << entry.path();
                for (int k = 0; k < exam::kAnswerCount; ++k) {
                    const QRect mark = test.DBCheckBox[k]->geometry();
                    EXPECT_NEAR(middles[k], mark.center().y(), mark.height() / 2)
                        << entry.path() << ", answer " << k + 1;
                }
            }
        }
        app->close(role);
    }
}

} // namespace
