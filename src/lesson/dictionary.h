#pragma once
// TForm13: the dictionary window, shown beside the lesson screen and not modal.
//
// At every activation the search box is emptied and the word list is loaded again, with the
// first word current: the words of the course's `vocab` table in the course language's
// alphabetical order (lesson/word_list.h), put in order at the first activation (the course
// database is read once per run, so the list cannot change afterwards). Typing moves to the first
// word that begins with the search text (letter case ignored) and leaves the current word when none
// does. The meaning view shows the current word's `znach`, read-only. A double click or Enter on
// the list plays the current word's sound through `wav2.wav` in the scratch folder
// (lesson/word_sound.h): the player is closed and the file replaced each time; a word without sound
// plays nothing. A course without a `vocab` table or without words shows an empty list and a
// disabled search.
//
// Keyboard: every opening puts the focus in the search box; Tab runs search box, word list,
// meaning, pin button and round again; typing while the list has the focus goes on searching in
// the search box.
//
// Pinning: the pin button keeps the window above all others when the pinned flag is false and
// makes it a normal window again when it is true; the flag is inverted after each press. Each
// showing sets the flag to false and leaves the stacking as it is.
#include "ui/screen.h"

#include "coursedb/course_records.h"
#include "lesson/word_list.h"

#include <optional>

class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTableView;
class RtfView;
class SoundPlayer;
class WordListModel;

class TForm13 : public Screen {
    Q_OBJECT
public:
    explicit TForm13(App& app);

    QLabel* Label1;
    QPushButton* SpeedButton2; // pin
    QLineEdit* Edit1;          // search box
    QTableView* DBGrid1;       // word list
    RtfView* DBRichEdit1;      // meaning
    SoundPlayer* Media;

    bool pinned = false;

    // The words the list shows now.
    const lesson::WordList& words() const;

protected:
    // Enter on the word list plays the word, as a double click does; other typing there goes to
    // the search box. The meaning view is framed while it has the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void FormShow() override;
    void FormActivate() override;

private:
    void Edit1Change();
    void DBGrid1DblClick();
    void SpeedButton2Click();
    void showMeaning(const QModelIndex& current);

    std::optional<lesson::WordList> ordered_;   // put in order at the first activation
    std::optional<coursedb::VocabEntry> shown_; // the chosen word, read when it was chosen
    WordListModel* model_;
};
