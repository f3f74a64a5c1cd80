#pragma once
// LessonHeader: the three header lines of the lesson screen, repeated on its companion pages:
// the level word of text row 9 with the block's name, of text row 10 with the module's name,
// and the word for lesson (text row 11) with the unit's name. Words navy bold, names navy. The
// names are the current lesson's, as the session holds them.
//
// Each screen names the six labels as its own members (the questions page names them
// differently from the others); the labels are children of the header, found by those names
// among the screen's children, so the interface texts reach them by name.
#include <QWidget>

#include <array>

class QLabel;
struct Session;

class LessonHeader : public QWidget {
    Q_OBJECT
public:
    struct LineNames {
        const char* word;   // objectName of the level word's label
        const char* design; // its design text, until the interface texts arrive
        const char* name;   // objectName of the name's label
    };
    // The names of the lesson screen, the examples page and the exercise page.
    static constexpr std::array<LineNames, 3> kNames = {{{"Label4", "MODULE", "Label10"},
                                                         {"Label2", "BLOCK", "Label3"},
                                                         {"Label5", "LESSON", "Label11"}}};

    LessonHeader(QWidget* parent, const std::array<LineNames, 3>& lines = kNames);

    // Points a screen's members at the labels: word and name of each line, top to bottom.
    void bind(const std::array<QLabel**, 6>& members) const;

    QLabel* word(int line) const { return words_[line]; }
    QLabel* name(int line) const { return names_[line]; }

    // Shows the names of the session's current lesson.
    void showLessonNames(const Session& session);

private:
    std::array<QLabel*, 3> words_{};
    std::array<QLabel*, 3> names_{};
};
