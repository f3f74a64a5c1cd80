#pragma once
// App: the one context every screen shares. It owns the application directory `app`, the
// interface language `lang`, the one connection to the course database, the interface text
// table, the course page service, and the 21 screens, created once in their fixed order and
// kept until the run ends. Screens reach each other through it (app.Form2->show()).
//
// Lifetime: `messages` must outlive the App. The screens are destroyed first (before the course
// database and the page service they use). Construction throws DataError when the course
// database `unit.mdb` cannot be opened; no screen exists then.
#include "coursedb/course_db.h"
#include "shell/texts.h"
#include "ui/course_pages.h"

#include <QString>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class MessageBoxes;
class QWidget;
class Tform7;
class TForm2;
class TForm1;
class TtttForm;
class TForm4;
class TForm6;
class TReport_vt;
class TForm10;
class TForm8;
class TForm13;
class Ttraekt;
class TForm15;
class TForm16;
class TForm17;
class Tregim;
class TForm5;
class Ttestunit;
class Ttestbl;
class Ttestmod;
class Ttestitog;
class TForm12;

class App {
public:
    App(const std::filesystem::path& appDir, MessageBoxes& messages);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // `app` + fragment ("\\Theory\\U.01.02.03.htm"): the file under the application directory,
    // found without regard to letter case (the exact path when nothing matches). Throws
    // DataError for a fragment that would leave the application directory.
    QString file(std::string_view fragment) const;

    // Shows the title screen once the event loop runs.
    void start();
    // Ends the run: the event loop returns (at once, or as soon as it starts).
    void endRun();
    bool runEnded() const { return runEnded_; }

    // The screens in creation order, and one by its class name ("TForm16"); nullptr if none.
    const std::vector<QWidget*>& screens() const { return screens_; }
    QWidget* screen(std::string_view className) const;

    const std::filesystem::path appDir; // `app`
    std::string lang;                   // "kazakh", "russian", "english"; empty until decided
    MessageBoxes& messages;
    coursedb::CourseDb db;
    InterfaceTexts texts;
    CoursePages pages;

    Tform7* form7 = nullptr;
    TForm2* Form2 = nullptr;
    TForm1* Form1 = nullptr;
    TtttForm* tttForm = nullptr;
    TForm4* Form4 = nullptr;
    TForm6* Form6 = nullptr;
    TReport_vt* Report_vt = nullptr;
    TForm10* Form10 = nullptr;
    TForm8* Form8 = nullptr;
    TForm13* Form13 = nullptr;
    Ttraekt* traekt = nullptr;
    TForm15* Form15 = nullptr;
    TForm16* Form16 = nullptr;
    TForm17* Form17 = nullptr;
    Tregim* regim = nullptr;
    TForm5* Form5 = nullptr;
    Ttestunit* testunit = nullptr;
    Ttestbl* testbl = nullptr;
    Ttestmod* testmod = nullptr;
    Ttestitog* testitog = nullptr;
    TForm12* Form12 = nullptr;

private:
    template <class ScreenClass> ScreenClass* create();

    bool runEnded_ = false;
    std::vector<QWidget*> screens_;
    std::vector<std::unique_ptr<QWidget>> owned_;
};
