#pragma once
// The 21 screens by their role, in the fixed order in which they are created. A screen asks
// the App to show, hide or close another by its role, never through the other's class.
#include <array>
#include <string_view>

enum class ScreenRole {
    Title,            // Tform7
    Authors,          // TForm2
    Lesson,           // TForm1
    Help,             // TtttForm
    Questions,        // TForm4
    TrajectoryChoice, // TForm6
    Examples,         // TReport_vt
    Browser,          // TForm10
    Abstract,         // TForm8
    Dictionary,       // TForm13
    PlacementTest,    // Ttraekt
    Score,            // TForm15
    WorkMode,         // TForm16
    Exercises,        // TForm17
    FreeTesting,      // Tregim
    Registration,     // TForm5
    UnitTest,         // Ttestunit
    BlockTest,        // Ttestbl
    ModuleTest,       // Ttestmod
    FinalTest,        // Ttestitog
    ManualEditor,     // TForm12
};

inline constexpr std::size_t kScreenCount = 21;

// The class name (and objectName) of the screen that plays `role`.
constexpr std::string_view screenClassName(ScreenRole role) {
    constexpr std::array<std::string_view, kScreenCount> names = {
        "Tform7",  "TForm2", "TForm1",    "TtttForm", "TForm4",   "TForm6",    "TReport_vt",
        "TForm10", "TForm8", "TForm13",   "Ttraekt",  "TForm15",  "TForm16",   "TForm17",
        "Tregim",  "TForm5", "Ttestunit", "Ttestbl",  "Ttestmod", "Ttestitog", "TForm12"};
    return names[static_cast<std::size_t>(role)];
}
