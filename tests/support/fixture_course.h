#pragma once
// A small course folder for tests and scenarios, written by the course builder: one block,
// module and unit, the credit lines, language.dbf with "<column> <row>" texts, the abstract,
// help and reference pages and the unit's theory page.
#include <filesystem>
#include <optional>
#include <string>

struct FixtureCourse {
    // `kaz`: nullopt writes an empty value (English), false Russian, true Kazakh.
    std::optional<bool> kaz;
    bool base = true;
    int creditsFalse = 2; // credit lines with `predmet` false
    int creditsTrue = 3;  // credit lines with `predmet` true
    // Records of language.dbf; 0 writes no language.dbf at all.
    int textRows = 108;
    bool russianColumn = true;
};

// Writes the course into `folder`, which must be missing, empty or a folder written by the
// builder before. Throws DataError on failure.
void writeFixtureCourse(const std::filesystem::path& folder, const FixtureCourse& course);

// The interface text the fixture's language.dbf holds in row `row` of `column`:
// "<column> <row>", for example "english 39".
std::string fixtureText(const std::string& column, int row);

// Credit line `index` (1-based) of a group: "Name T1" / "Work T1" / "Post T1" (T true group, F
// false group).
std::string fixtureCredit(const std::string& field, bool predmet, int index);
