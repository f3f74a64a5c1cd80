#pragma once
// Session: the learner's state that the screens share for the whole run, held by the App.
// Screens keep their own names for these values (the registration screen's `login`, the
// work-mode screen's `beg`, the help page's `help`, the lesson screen's `lesb` ... `tekreg`),
// but those names refer here; no screen reads another screen's field.
//
// No widgets and no files: the values are plain data, written by the screens named below.
#include <string>

// Which of the work-mode screen's training buttons led to registration (its `beg`).
enum class TrainingStart {
    Beginning,    // THE BEGINNING OF TRAINING
    Continuation, // CONTINUATION OF TRAINING
};

// Which page the help screen shows (its `help`).
enum class HelpPage {
    HelpFile,        // the help file of the interface language, opened from the title screen
    CourseReference, // the course's reference page, opened from the lesson screen
};

struct Session {
    // The current learner: set by each successful registration, never cleared.
    std::string login;
    // Set by the work-mode screen; registration reads it.
    TrainingStart trainingStart = TrainingStart::Continuation;
    // Set by the title screen and the lesson screen before they show the help screen.
    HelpPage helpPage = HelpPage::HelpFile;
    // The current lesson, set at every activation of the lesson screen that finds one: its codes
    // and its lesson suffix ("." + lesb + "." + lesm + "." + lesu), read by the companion pages
    // and the unit, block and module tests; and the names of its block, module and unit, which
    // the lesson header shows on the lesson screen and its companion pages.
    std::string lesb;
    std::string lesm;
    std::string lesu;
    std::string tekreg;
    std::string namebl;
    std::string namemod;
    std::string nameun;
};
