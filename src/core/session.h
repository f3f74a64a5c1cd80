#pragma once
// Session: the learner's state that the screens share for the whole run, held by the App.
// Screens keep their own names for these values (the registration screen's `login`, the
// work-mode screen's `beg`, the help page's `help`, the lesson screen's `lesb` ... `tekreg`),
// but those names refer here; no screen reads another screen's field.
//
// No widgets and no files: the values are plain data, written by the screens named below.
#include <string>

struct Session {
    // The current learner: set by each successful registration, never cleared.
    std::string login;
    // True after THE BEGINNING OF TRAINING, false after CONTINUATION OF TRAINING (work-mode
    // screen); registration reads it.
    bool beg = false;
    // Which page the help screen shows: the help file (true, from the title screen) or the
    // course's reference page (false, from the lesson screen).
    bool help = true;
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
