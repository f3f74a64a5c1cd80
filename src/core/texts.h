#pragma once
// Interface texts: the language of the interface, the built-in Kazakh texts, and the interface
// text table `language.dbf` (one column per language, "kazakh", "russian", "english"; text row
// N is the record reached by going to the first record and moving N records forward).
//
// No widgets. The apply step is split in two: composeAllTexts() reads every row the screens
// carry and pairs each text with its control; the screen side (shell/apply_texts.h) puts them
// on the controls.
#include "content/language.h"
#include "dbase/table.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Built-in Kazakh text of row `row` (rows 1 to 107 that carry a text); empty for rows without
// one. Texts are exact, double blanks and a leading Latin "C" included.
std::string kazakhText(int row);

// The interface text table: opened once, one shared record position. Every read positions
// the cursor itself, so no reader depends on where another left it.
class InterfaceTexts {
public:
    // Opens the table unless it is open already. Throws DataError when it cannot be opened.
    void open(const std::filesystem::path& file);

    // Text row `n` read in column `column`. A table with fewer records gives its last record.
    // Throws DataError when the table is not open, is empty, or has no such column.
    std::string row(int n, std::string_view column);

    // Text row `n` for the interface language: the built-in text in Kazakh (the table is not
    // read), else row(n, languageName(language)).
    std::string text(int n, content::Language language);

private:
    std::optional<dbase::Table> table_;
};

// A control that carries an interface text: screen class name, control name, and whether the
// text is its caption or its hint.
struct TextTarget {
    enum class Property { Caption, Hint };
    std::string_view screen;
    std::string_view control;
    Property property = Property::Caption;
};

// One text ready to be put on its control.
struct ComposedText {
    TextTarget target;
    std::string text;
};

// Every caption and hint the title screen puts on the screens, in row order (rows 1 to 15, 19
// to 31, 39, 40, 47, 48, 50, 89, 90 and 107). In Kazakh the built-in texts; otherwise the
// column `language` of the table, the role captions of rows 89 and 90 followed by ":".
// Throws DataError at the first read that fails (missing table or column): nothing is composed
// then, so the controls keep the texts they have.
std::vector<ComposedText> composeAllTexts(InterfaceTexts& texts, content::Language language);

// The content browser's two uses, told apart by its window caption: List (the table of
// contents, from the title screen) and Browse (tree and theory pages, from work mode).
enum class BrowserMode { List, Browse };

// The caption the opener sets: text row 39 (List) or 20 (Browse) of the interface language;
// in Kazakh "Мазмұны" or "Қарау". Throws DataError when the row cannot be read.
std::string browserCaption(InterfaceTexts& texts, content::Language language, BrowserMode mode);

// Whether `caption` names `mode`: it equals the mode's Kazakh caption, or the mode's text row
// read in the column of the interface language (for Kazakh too, since the browser compares
// with the table). Throws DataError when the column cannot be read.
bool captionNamesBrowserMode(InterfaceTexts& texts, content::Language language,
                             std::string_view caption, BrowserMode mode);

// The short page a page view shows for a missing file, in the interface language.
std::string missingPageText(content::Language language);
