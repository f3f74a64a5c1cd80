#pragma once
// The names of every file and folder of a course, as fragments to put after the
// application directory: each begins with "/" and keeps the letter case written here
// (resolveCoursePath finds the file when a course folder from a Windows disk spells it
// otherwise). `suffix` is a lesson suffix (".01.02.03"); `language` is the interface
// language, whose name ("kazakh", "russian", "english") is also its page folder.
#include "content/language.h"

#include <string>
#include <string_view>
#include <vector>

namespace content {

inline constexpr std::string_view courseDatabase = "/unit.mdb";
inline constexpr std::string_view interfaceTextTable = "/language.dbf";
inline constexpr std::string_view titleBackground = "/titul.bmp";
inline constexpr std::string_view courseFont = "/Micross.ttf";
inline constexpr std::string_view abstractPage = "/An.htm";
inline constexpr std::string_view referencePage = "/Spravochnik/Spravochnik.htm";
inline constexpr std::string_view browserOpeningPage = "/Theory/U.00.00.00.htm";
inline constexpr std::string_view videoCatalogue = "/video.dbf";
// Only its presence counts: it enables the dictionary button.
inline constexpr std::string_view dictionaryMarker = "/vocab.dbf";
inline constexpr std::string_view learnerRegister = "/user.dbf";
inline constexpr std::string_view trajectoryTable = "/traektory.dbf";
inline constexpr std::string_view questionBank = "/test1.dbf";
inline constexpr std::string_view answerSheetTable = "/~testirovanie~.dbf";
inline constexpr std::string_view scratchDirectory = "/~.temp.~";

// "/russian/help.htm" for Russian, "/kazakh/help.htm" for the other two.
std::string helpPage(Language language);
// "/" + language + "/Regrab.htm": the work-mode screen's page.
std::string workModePage(Language language);
// "/" + language + "/Traektory.htm": the trajectory choice screen's page.
std::string trajectoryChoicePage(Language language);

// The files every course needs besides unit.mdb, for a course in `language`: the program
// refuses to start on a folder without one of them, and the course check lists each missing.
std::vector<std::string> neededCourseFiles(Language language);

// A unit's pages: "/Theory/U" + suffix + ".htm" and so on.
std::string theoryPage(std::string_view suffix);
std::string examplesPage(std::string_view suffix);         // "/Example/W…htm"
std::string exercisesPage(std::string_view suffix);        // "/Exercise/R…f.htm"
std::string exercisesHelpPage(std::string_view suffix);    // "/Exercise/R…t.htm"
std::string exercisesAnswersPage(std::string_view suffix); // "/Exercise/R…s.htm"
std::string questionsPage(std::string_view suffix);        // "/Question/V…f.htm"
std::string questionsAnswersPage(std::string_view suffix); // "/Question/V…s.htm"

// The dictionary's sound file in the scratch directory: "/~.temp.~/wav2.wav".
std::string scratchSoundFile();

} // namespace content
