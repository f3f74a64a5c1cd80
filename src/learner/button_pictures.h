#pragma once
// The pictures of the work-mode, trajectory-choice and editor buttons: simple drawings of our
// own, rendered from SVG at the size asked; and the layout of the two picture-button screens.
#include <QIcon>
#include <QSize>

#include <initializer_list>

class QLabel;
class QPushButton;
class QWidget;

enum class ButtonPicture {
    Looking,      // an eye
    Testing,      // a list of ticked answers
    Beginning,    // a start arrow
    Continuation, // a double arrow
    ManualChoice, // a hand-picked list
    TestChoice,   // a question mark
    FullChoice,   // a stack of every lesson
    Add,          // a plus
    Delete,       // a minus
};

QIcon buttonPicture(ButtonPicture picture, QSize size);

// The layout of the work-mode and trajectory-choice screens: `heading` at the top, the picture
// buttons (140 x 140, each with its hint and picture, its hint also its accessible name, a frame
// when it has the keyboard focus) in one column along the left edge, and the page view
// (833 x 625 at least) filling the rest of `screen`.
struct PictureButton {
    QPushButton* button;
    const char* hint;
    ButtonPicture picture;
};
void layOutPictureButtonScreen(QWidget* screen, QLabel* heading,
                               std::initializer_list<PictureButton> buttons, QWidget* page);
