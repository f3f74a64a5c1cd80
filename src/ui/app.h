#pragma once
// App: the one context every screen shares. It owns the application directory `app` (the
// course folder), the records folder where learners' tables are written, the private folder of
// this running copy (its scratch folder and answer sheet, removed when the App ends), the
// interface language `lang`, the learner's Session, the one connection to the
// course database, the interface text table, the course page service, and the 21 screens,
// kept from their creation until the run ends. A screen reaches another only by its role
// (app.show(ScreenRole::WorkMode)); the program's wiring (src/app) says how each is made. A
// screen is made at its first use, so that start-up pays for the title screen alone.
//
// Lifetime: `messages` must outlive the App. The screens are destroyed first (before the course
// database and the page service they use). Construction throws DataError when the course
// database `unit.mdb` cannot be opened.
#include "content/folders.h"
#include "content/language.h"
#include "core/copy_folder.h"
#include "core/session.h"
#include "core/texts.h"
#include "coursedb/course_db.h"
#include "learner/records_store.h"
#include "ui/course_pages.h"
#include "ui/screen_role.h"

#include <QMargins>
#include <QString>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class MessageBoxes;
class Screen;

class App {
public:
    // `recordsDir` is where the work tables go (core/records_folder.h chooses it) and
    // `copyFolder` this copy's private folder in it; `records` keeps the learners' register,
    // trajectories and journal (the tables of `recordsDir`, or a server); `db` is the course
    // database of `courseDir`.
    App(content::CourseDir courseDir, content::RecordsDir recordsDir, CopyFolder copyFolder,
        std::unique_ptr<learner::RecordsStore> records, coursedb::CourseDb db,
        MessageBoxes& messages);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // `app` + fragment ("\\Theory\\U.01.02.03.htm"): the file under the application directory,
    // found without regard to letter case (the exact path when nothing matches). Throws
    // DataError for a fragment that would leave the application directory.
    // The path keeps the system's bytes: Qt reads such files through ui/native_file.h.
    std::filesystem::path path(std::string_view fragment) const;

    // Makes the screen that plays a role; the wiring gives it before any screen is used.
    using ScreenMaker = std::function<std::unique_ptr<Screen>(App&, ScreenRole)>;
    void setScreenMaker(ScreenMaker maker);
    // `made` runs for each screen made from now on, once it is made.
    void whenScreenMade(std::function<void(Screen&, ScreenRole)> made);

    // The screen that plays `role`, made now if it is its first use.
    Screen& screen(ScreenRole role) const;
    // The screen of `role` if it has been made, else nullptr.
    Screen* madeScreen(ScreenRole role) const { return byRole_[static_cast<std::size_t>(role)]; }
    void show(ScreenRole role) const;
    void hide(ScreenRole role) const;
    // Closes the screen as its close box would (its FormClose runs).
    void close(ScreenRole role) const;
    // Shows the screen as a modal window and returns when it is hidden again.
    void showModal(ScreenRole role) const;

    // Shows the title screen once the event loop runs.
    void start();
    // Ends the run: the event loop returns (at once, or as soon as it starts).
    void endRun();
    bool runEnded() const { return runEnded_; }

    // Every screen in role order (those not yet made are made now), and one by its class
    // name ("TForm16"), made if need be; nullptr if no screen has that name.
    const std::vector<QWidget*>& screens() const;
    QWidget* screen(std::string_view className) const;

    const content::CourseDir courseDir;   // `app`: the course folder, only read
    const content::RecordsDir recordsDir; // learners' tables, work tables
    const CopyFolder copyFolder;          // this copy's scratch folder and answer sheet
    const std::unique_ptr<learner::RecordsStore> records; // register, trajectories, journal
    content::Language lang = content::Language::English;  // decided at the title screen
    Session session;
    MessageBoxes& messages;
    coursedb::CourseDb db;
    InterfaceTexts texts;
    // Every screen's captions and hints in `lang`, once the title screen has composed them;
    // a screen made later takes its own from here.
    std::optional<std::vector<ComposedText>> screenTexts;
    CoursePages pages;
    // The frame the window manager drew around the last screen it framed. Every screen has the
    // same decoration (a title bar), so a screen shown for the first time, whose frame is not
    // known before the window manager has framed it, is fitted with this one.
    QMargins screenFrame;

private:
    bool runEnded_ = false;
    ScreenMaker maker_;
    std::vector<std::function<void(Screen&, ScreenRole)>> madeListeners_;
    // Screens are made on first use, from const members too: making one changes no state the
    // rest of the program sees, only when the cost is paid.
    mutable std::array<Screen*, kScreenCount> byRole_{};
    mutable std::vector<QWidget*> screens_; // in role order, once every screen is made
    mutable std::vector<std::unique_ptr<Screen>> owned_;
};
