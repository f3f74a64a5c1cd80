#pragma once
// Puts the interface texts of the App's language on every screen (captions and hints of the
// controls that carry a text row), and names for screen readers in that language: each
// screen and its page views by the screen's role, each picture button by its hint, each
// control by its caption (Screen::setCaption). Throws DataError when the text table or the
// language's column cannot be read; no control is changed then.
class App;

void applyAllTexts(App& app);
