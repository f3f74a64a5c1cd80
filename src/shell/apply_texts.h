#pragma once
// Puts the interface texts of the App's language on every screen (captions and hints of the
// controls that carry a text row). Throws DataError when the text table or the language's
// column cannot be read; no control is changed then.
class App;

void applyAllTexts(App& app);
