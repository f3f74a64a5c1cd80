#pragma once
// Puts the interface texts of the App's language on every screen (captions and hints of the
// controls that carry a text row), and names for screen readers in that language: each
// screen and its page views by the screen's role, each picture button by its hint, each
// control by its caption (Screen::setCaption). Throws DataError when the text table or the
// language's column cannot be read; no control is changed then.
// Screens made later take their texts as they are made (applyMadeScreenTexts).
#include "ui/screen_role.h"

class App;
class Screen;

void applyAllTexts(App& app);

// Puts the texts of the last applyAllTexts on `screen`, just made to play `role`; nothing
// before the first applyAllTexts, when the screens keep their built-in captions.
void applyMadeScreenTexts(App& app, ScreenRole role, Screen& screen);
