#pragma once
// MessageBoxes: the one way the program shows a message to the learner. Every box is modal,
// has one OK button and, unless a title is given, an empty title. A composed message separates
// its lines by carriage returns; the box shows each as a line break, while openText() and the
// observer see the text exactly as composed.
//
// Tests and the replay driver read and dismiss messages through the observer and dismiss():
// the observer is called from inside the box's modal loop once the box is open, and may
// dismiss it at once or leave it open for later. show() returns when the box is dismissed.
//
// Errors of the data layers are shown with showError(): a sentence in the language set by
// setLanguage() (the interface language once the title screen has decided it) that names the
// file, then the technical text.
//
// Ownership: one instance lives for the whole run (in App, or in main before App exists) and
// must outlive every box it shows.
#include "content/language.h"

#include <QString>

#include <filesystem>

#include <functional>
#include <optional>
#include <vector>

class QMessageBox;

class MessageBoxes {
public:
    using Observer = std::function<void(const QString& text)>;

    // Shows `text` and waits until the learner (or dismiss()) closes the box.
    void show(const QString& text, const QString& title = QString());

    // Shows an error of the data layers (see shell/error_text.h) in the current language.
    void showError(const std::string& technical,
                   const std::optional<std::filesystem::path>& file = std::nullopt);
    void setLanguage(content::Language language) { language_ = language; }
    content::Language language() const { return language_; }

    // Replaces the observer; an empty function removes it.
    void setObserver(Observer observer);

    // The exact text of the innermost open box, or nullopt when none is open.
    std::optional<QString> openText() const;
    // Closes the innermost open box as its OK button would; no effect when none is open.
    void dismiss();

    // The text as a box displays it: every carriage return (and CR LF pair) becomes one line
    // break.
    static QString displayText(const QString& text);

private:
    struct OpenBox {
        QMessageBox* box;
        QString text;
    };
    std::vector<OpenBox> open_;
    Observer observer_;
    content::Language language_ = content::Language::English;
};
