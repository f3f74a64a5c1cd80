/*
 * Checks how interface texts are found: the mapping between the Kaz flag and a language, rows read
 * from the language.dbf of a fixture course, the composition of those rows onto screen controls,
 * and the built-in Kazakh texts. textTable writes a fixture course with a given number of text
 * rows, and optionally no Russian column, into a named subfolder of one scratch folder shared by
 * the process; composedFor picks the text composed for one control.
 */
#include "core/texts.h"

#include "fixture_course.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fs = std::filesystem;

namespace {

// The text table of a fixture course in a folder of this process, removed at its end.
fs::path textTable(const std::string& name, int rows, bool russianColumn = true) {
    // Static, so every call shares one folder that lives until the process ends; each name gets
    // its own subfolder.
    static const ScratchDir scratch;
    const fs::path folder = scratch / name;
    FixtureCourse course;
    course.textRows = rows;
    course.russianColumn = russianColumn;
    writeFixtureCourse(folder, course);
    return folder / "language.dbf";
}

std::string composedFor(const std::vector<ComposedText>& texts, std::string_view screen,
                        std::string_view control) {
    const auto found = std::find_if(texts.begin(), texts.end(), [&](const ComposedText& text) {
        return text.target.screen == screen && text.target.control == control;
    });
    // A missing control gives "<absent>" instead of an end iterator, so a failed lookup shows up
    // as a plain mismatch of strings.
    return found == texts.end() ? "<absent>" : found->text;
}

TEST(InterfaceLanguage, EmptyKazIsEnglishFalseRussianTrueKazakh) {
    using content::Language;
    EXPECT_EQ(content::languageOfKazFlag(std::nullopt), Language::English);
    EXPECT_EQ(content::languageOfKazFlag(false), Language::Russian);
    EXPECT_EQ(content::languageOfKazFlag(true), Language::Kazakh);
    // kazFlagOf must be the inverse of languageOfKazFlag for every language, not only the three
    // checked above.
    for (Language language : content::kAllLanguages) {
        EXPECT_EQ(content::languageOfKazFlag(content::kazFlagOf(language)), language);
    }
}

TEST(InterfaceTexts, RowNIsTheRecordNAfterTheFirstInTheLanguageColumn) {
    InterfaceTexts texts;
    texts.open(textTable("full", 108));
    EXPECT_EQ(texts.row(0, "english"), "english 0");
    EXPECT_EQ(texts.row(39, "russian"), "russian 39");
    EXPECT_EQ(texts.row(107, "kazakh"), "kazakh 107");
    // Every read positions the cursor itself.
    EXPECT_EQ(texts.row(5, "english"), "english 5");
    // For Kazakh, text() gives the built-in string rather than the table's "kazakh 5".
    EXPECT_EQ(texts.text(5, content::Language::Kazakh), "Тіркеу");
}

TEST(InterfaceTexts, ShortTableGivesItsLastRecord) {
    InterfaceTexts texts;
    texts.open(textTable("short", 10));
    // Row 39 is past the ten records, so the read falls back to the last record, row 9.
    EXPECT_EQ(texts.row(39, "english"), "english 9");
    EXPECT_EQ(texts.row(9, "english"), "english 9");
    EXPECT_EQ(texts.row(8, "english"), "english 8");
}

TEST(InterfaceTexts, MissingColumnOrTableFailsTheFirstRead) {
    InterfaceTexts texts;
    texts.open(textTable("no_russian", 108, false));
    // Opening succeeds without the Russian column; the error comes on the first read of it.
    EXPECT_THROW(texts.row(1, "russian"), DataError);
    EXPECT_THROW(composeAllTexts(texts, content::Language::Russian), DataError);

    InterfaceTexts unopened;
    EXPECT_THROW(unopened.open(ScratchDir() / "no_such_dir" / "language.dbf"), DataError);
    EXPECT_THROW(composeAllTexts(unopened, content::Language::English), DataError);
}

TEST(ComposeAllTexts, TableTextsReachEveryListedControl) {
    InterfaceTexts texts;
    texts.open(textTable("compose", 108));
    const std::vector<ComposedText> composed = composeAllTexts(texts, content::Language::English);
    const struct {
        std::string_view screen, control, text;
        // Caption unless a case says otherwise; rows 20 and 31 go to hints, and rows 89 and 90
        // come out with a colon added.
        TextTarget::Property property = TextTarget::Property::Caption;
    } cases[] = {
        {"Tform7", "SpeedButton1", "english 1"},
        {"Tform7", "SpeedButton3", "english 39"},
        {"TForm17", "SpeedButton1", "english 4"},
        {"TForm12", "SpeedButton2", "english 9"},
        {"TForm4", "Label7", "english 10"},
        {"Ttestitog", "SpeedButton2", "english 13"},
        {"Tregim", "Label2", "english 47"},
        {"Ttestunit", "Label3", "english 47"},
        {"TForm16", "SpeedButton1", "english 20", TextTarget::Property::Hint},
        {"TForm6", "SpeedButton1", "english 31", TextTarget::Property::Hint},
        {"TForm2", "Label5", "english 89:"},
        {"TForm2", "Label11", "english 90:"},
        {"TForm12", "SpeedButton7", "english 107"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(std::string(expected.screen) + "." + std::string(expected.control));
        EXPECT_EQ(composedFor(composed, expected.screen, expected.control), expected.text);
        const auto target = std::find_if(composed.begin(), composed.end(), [&](const auto& c) {
            return c.target.screen == expected.screen && c.target.control == expected.control;
        });
        // A fatal assertion ends the whole test at the first missing control, before target is
        // dereferenced.
        ASSERT_NE(target, composed.end());
        EXPECT_EQ(target->target.property, expected.property);
    }
    for (const ComposedText& text : composed) {
        EXPECT_NE(text.text, "english 0") << "row 0 is never shown";
    }
}

TEST(ComposeAllTexts, KazakhUsesTheBuiltInTextsWithoutReadingTheTable) {
    InterfaceTexts unopened;
    // An unopened table throws for English but not here, so Kazakh never reads it; double blanks
    // in the built-in texts are kept as written.
    const std::vector<ComposedText> composed = composeAllTexts(unopened, content::Language::Kazakh);
    EXPECT_EQ(composedFor(composed, "Tform7", "SpeedButton3"), "Тақырыптама");
    EXPECT_EQ(composedFor(composed, "TForm2", "Label5"), "Пән маманы:");
    EXPECT_EQ(composedFor(composed, "TForm2", "Label11"), "Программалаушы-дизайнер:");
    EXPECT_EQ(composedFor(composed, "TForm12", "SpeedButton3"), "Бәрі  белгілеу");
    EXPECT_EQ(composedFor(composed, "TForm15", "Label1"), "Дүрыс жауаптар");
}

TEST(KazakhText, KeepsDoubleBlanksAndTheLatinC) {
    EXPECT_EQ(kazakhText(97).substr(0, 1), "C") << "Latin C, not Cyrillic С";
    EXPECT_EQ(kazakhText(101), "Cіз келесі блокқа  өтесіз");
    EXPECT_EQ(kazakhText(103), "Cіз келесі модулге  өтесіз");
    EXPECT_EQ(kazakhText(99),
              "Келесі модулге көшу  үшін Сізге белестік білімді бақылаудан өту керек");
    // The Cyrillic letter takes two bytes in UTF-8 against one for the Latin C, hence a prefix of
    // two here.
    EXPECT_EQ(kazakhText(96).substr(0, 2), "С") << "Cyrillic С where the row has it";
    EXPECT_EQ(kazakhText(0), "");
    EXPECT_EQ(kazakhText(16), "");
}

} // namespace
