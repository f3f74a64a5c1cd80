// The dictionary window on fixture courses: a course without words or without a `vocab` table
// loads an empty list with a disabled search and no message, activation after activation; a
// sound that is no WAV recording plays nothing and says so once per try; a WAV sound on a
// computer without an audio device says once per run that sound is unavailable. The keyboard
// alone reaches every part of the window at every opening.
#include "lesson/dictionary.h"

#include "app/program.h"
#include "core/scratch.h"
#include "fixture_course.h"
#include "jet4_writer.h"
#include "ui/message_boxes.h"
#include "ui/sound_player.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

struct DictionaryFixture {
    explicit DictionaryFixture(const std::string& name) : folder(fs::temp_directory_path() / name) {
        fs::remove_all(folder);
        writeFixtureCourse(folder, {});
    }
    ~DictionaryFixture() { fs::remove_all(folder); }

    // Replaces unit.mdb by one holding `tables` only.
    void writeDatabase(const std::vector<jet4::Table>& tables) const {
        fs::remove(folder / "unit.mdb");
        jet4::writeDatabase(folder / "unit.mdb", tables);
    }

    // Opens the course and shows the dictionary, its activation done; every message is
    // recorded and dismissed.
    TForm13& open() {
        messages.setObserver([this](const QString& text) {
            shown.push_back(text);
            QMetaObject::invokeMethod(
                qApp, [this] { messages.dismiss(); }, Qt::QueuedConnection);
        });
        app = openCourse(folder, messages);
        auto& dictionary = dynamic_cast<TForm13&>(app->screen(ScreenRole::Dictionary));
        activate(dictionary);
        return dictionary;
    }

    static void activate(TForm13& dictionary) {
        dictionary.hide();
        dictionary.show();
        QCoreApplication::processEvents();
    }

    fs::path folder;
    MessageBoxes messages;
    std::unique_ptr<App> app;
    std::vector<QString> shown;
};

jet4::Table vocab(std::vector<std::vector<jet4::Value>> rows) {
    return {"vocab",
            {{"word"}, {"znach", jet4::ColumnType::Memo}, {"ozvuch", jet4::ColumnType::OleObject}},
            std::move(rows)};
}

jet4::Table blok() {
    return {"blok", {{"kodbl"}, {"namebl"}}, {{std::string("01"), std::string("Block one")}}};
}

void playCurrentWord(TForm13& dictionary) {
    QTest::keyClick(dictionary.DBGrid1, Qt::Key_Return);
    QCoreApplication::processEvents();
}

TEST(Dictionary, CourseWithoutWordsOrWithoutVocabTableShowsAnEmptyListQuietly) {
    for (const bool withTable : {true, false}) {
        DictionaryFixture fixture(withTable ? "dictionary_no_words" : "dictionary_no_table");
        if (!withTable) {
            fixture.writeDatabase({blok()});
        }
        TForm13& dictionary = fixture.open();
        DictionaryFixture::activate(dictionary);
        EXPECT_EQ(dictionary.DBGrid1->model()->rowCount(), 0) << withTable;
        EXPECT_FALSE(dictionary.Edit1->isEnabled()) << withTable;
        playCurrentWord(dictionary);
        EXPECT_TRUE(fixture.shown.empty()) << fixture.shown.front().toStdString();
    }
}

TEST(Dictionary, SoundThatIsNoWavPlaysNothingAndSaysSo) {
    DictionaryFixture fixture("dictionary_not_wav");
    const std::vector<std::uint8_t> olePackage = {0x15, 0x1c, 0x2f, 0,   2, 0, 'P', 'a', 'c',
                                                  'k',  'a',  'g',  'e', 0, 1, 2,   3,   4};
    fixture.writeDatabase(
        {blok(), vocab({{std::string("word"), std::string("meaning"), olePackage}})});
    TForm13& dictionary = fixture.open();
    ASSERT_EQ(dictionary.words().size(), 1u);
    playCurrentWord(dictionary);
    playCurrentWord(dictionary);
    const QString message =
        QString::fromUtf8("The sound of this word is not a WAV recording and cannot be played.");
    EXPECT_EQ(fixture.shown, (std::vector<QString>{message, message}));
    EXPECT_FALSE(fs::exists(scratchDirectory(fixture.app->copyFolder.path()) / "wav2.wav"));
    EXPECT_TRUE(dictionary.Media->openFile().empty());
}

TEST(Dictionary, WithoutAudioDeviceSoundIsUnavailableOncePerRun) {
    DictionaryFixture fixture("dictionary_no_audio");
    const std::string header("RIFF\x24\0\0\0WAVE", 12);
    std::vector<std::uint8_t> wav(header.begin(), header.end());
    wav.resize(64, 0x80);
    fixture.writeDatabase({blok(), vocab({{std::string("a"), std::string("one"), wav},
                                          {std::string("b"), std::string("two"), wav}})});
    TForm13& dictionary = fixture.open();
    playCurrentWord(dictionary);
    dictionary.DBGrid1->setCurrentIndex(dictionary.DBGrid1->model()->index(1, 0));
    playCurrentWord(dictionary);
    EXPECT_TRUE(fs::exists(scratchDirectory(fixture.app->copyFolder.path()) / "wav2.wav"));
    if (!dictionary.Media->toldUnavailable()) {
        GTEST_SKIP() << "this computer can play sound";
    }
    EXPECT_EQ(fixture.shown, (std::vector<QString>{dictionary.Media->unavailableMessage()}));
}

// The window used to open with no focus, Tab walked the rows of the list and never left it, and
// from the second opening the search box could not be reached.
TEST(Dictionary, EveryOpeningStartsInTheSearchBoxAndTabGoesRoundTheWindow) {
    DictionaryFixture fixture("dictionary_keyboard");
    fixture.writeDatabase({blok(), vocab({{std::string("comet"), std::string("icy"), {}},
                                          {std::string("moon"), std::string("round"), {}},
                                          {std::string("mars"), std::string("red"), {}}})});
    TForm13& dictionary = fixture.open();
    const auto focused = [] {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName().toStdString() : std::string("(none)");
    };
    for (int opening = 1; opening <= 2; ++opening) {
        QApplication::setActiveWindow(&dictionary);
        QCoreApplication::processEvents();
        ASSERT_EQ(focused(), "Edit1") << "opening " << opening;
        std::vector<std::string> order;
        for (int k = 0; k < 4; ++k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order.push_back(focused());
        }
        EXPECT_EQ(order,
                  (std::vector<std::string>{"DBGrid1", "DBRichEdit1", "SpeedButton2", "Edit1"}))
            << "opening " << opening;
        // Typing on the list goes on searching in the search box, Backspace included.
        QTest::keyClick(dictionary.Edit1, Qt::Key_M);
        QTest::keyClick(dictionary.Edit1, Qt::Key_Tab);
        ASSERT_EQ(focused(), "DBGrid1");
        QTest::keyClicks(dictionary.DBGrid1, "ox");
        EXPECT_EQ(dictionary.Edit1->text(), "mox");
        EXPECT_EQ(focused(), "Edit1");
        QTest::keyClick(dictionary.DBGrid1, Qt::Key_Backspace);
        QTest::keyClick(dictionary.Edit1, Qt::Key_A);
        EXPECT_EQ(dictionary.Edit1->text(), "moa");
        dictionary.Edit1->setText("mo");
        EXPECT_EQ(dictionary.DBGrid1->currentIndex().data().toString(), "moon");
        DictionaryFixture::activate(dictionary);
    }
}

} // namespace
