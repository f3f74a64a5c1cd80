#pragma once
// The pictures of the work-mode, trajectory-choice and editor buttons: simple drawings of our
// own, rendered from SVG at the size asked.
#include <QIcon>
#include <QSize>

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
