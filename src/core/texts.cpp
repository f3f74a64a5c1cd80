#include "core/texts.h"

#include <map>

namespace {

using Property = TextTarget::Property;

struct RowTargets {
    int row;
    std::vector<TextTarget> targets;
    bool followedByColon = false;
};

const std::map<int, std::string_view>& kazakhTexts() {
    static const std::map<int, std::string_view> texts = {
        {1, "Авторлар"},
        {2, "Аңдатпа"},
        {3, "Мазмұны"},
        {4, "Көмек"},
        {5, "Тіркеу"},
        {6, "Есіміңді таңда"},
        {7, "Жаңа есім енгіз"},
        {8, "ЖҰМЫС РЕЖІМІ"},
        {9, "МОДУЛ"},
        {10, "БЛОК"},
        {11, "САБАҚ"},
        {12, "Артқа"},
        {13, "Алға"},
        {14, "Тапсырма"},
        {15, "Сұрақ"},
        {19, "Тезаурус"},
        {20, "Қарау"},
        {21, "ОҚЫТУ ТРАЕКТОРИЯСЫ"},
        {22, "Тестілер"},
        {23, "Мысалы"},
        {24, "Дүрыс жауаптар"},
        {25, "Жауап"},
        {26, "ОҚЫТУДЫ БАСТАУ"},
        {27, "ОҚЫТУДЫ ЖАЛҒАСТЫРУ"},
        {28, "ТЕСТІЛЕУ"},
        {29, "ҚОЛМЕН ТАҢДАУ"},
        {30, "ТЕСТІЛІК ТАҢДАУ"},
        {31, "ТОЛЫҚ ТАҢДАУ"},
        {39, "Тақырыптама"},
        {40, "Анықтама"},
        {47, "Сұрақтар саны:"},
        {48, "Қосу"},
        {50, "Өшіру"},
        {89, "Пән маманы:"},
        {90, "Программалаушы-дизайнер:"},
        {96, "Сіз бұл сабақты оқуды бітіру үшін жеткіліксіз балл алдыңыз. Сізге осы сабақты "
             "қайталап оқуға тура келеді"},
        {97, "Cіз келесі сабаққа өтесіз"},
        {98, "Келесі блокты оқу үшін Сізге аралық білімді бақылаудан өту керек"},
        {99, "Келесі модулге көшу  үшін Сізге белестік білімді бақылаудан өту керек"},
        {100, "Оқуды бітіру үшін Сізге қорытынды білімді бақылаудан өту керек"},
        {101, "Cіз келесі блокқа  өтесіз"},
        {102, "Сіз бұл блокты оқуды бітіру үшін жеткіліксіз балл алдыңыз. Сізге жауаптары қате "
              "болған сабақтарды қайталап оқуға тура келеді"},
        {103, "Cіз келесі модулге  өтесіз"},
        {104, "Сіз бұл модулді оқуды бітіру үшін жеткіліксіз балл алдыңыз. Сізге жауаптары қате "
              "болған сабақтарды қайталап оқуға тура келеді"},
        {105, "Сізді оқудың сәтті аяқталуымен құттықтаймыз !"},
        {106, "Сіз оқуды бітіру үшін жеткіліксіз балл алдыңыз. Сізге жауаптары қате болған "
              "сабақтарды қайталап оқуға тура келеді"},
        {107, "Бәрі  белгілеу"},
    };
    return texts;
}

std::vector<TextTarget> onTestScreens(std::string_view control) {
    std::vector<TextTarget> targets;
    for (std::string_view screen :
         {"Tregim", "Ttraekt", "Ttestunit", "Ttestbl", "Ttestmod", "Ttestitog"}) {
        targets.push_back({screen, control});
    }
    return targets;
}

const std::vector<RowTargets>& appliedRows() {
    static const std::vector<RowTargets> rows = {
        {1, {{"Tform7", "SpeedButton1"}}},
        {2, {{"Tform7", "SpeedButton2"}}},
        {3, {{"Tform7", "SpeedButton4"}}},
        {4, {{"Tform7", "SpeedButton5"}, {"TForm17", "SpeedButton1"}}},
        {5, {{"TForm5", "Label3"}}},
        {6, {{"TForm5", "Label5"}}},
        {7, {{"TForm5", "Label6"}}},
        {8, {{"TForm16", "Label1"}}},
        {9,
         {{"TForm1", "Label4"},
          {"TReport_vt", "Label4"},
          {"TForm17", "Label4"},
          {"TForm4", "Label8"},
          {"TForm12", "SpeedButton2"},
          {"TForm12", "Label1"}}},
        {10,
         {{"TForm1", "Label2"},
          {"TReport_vt", "Label2"},
          {"TForm17", "Label2"},
          {"TForm4", "Label7"},
          {"TForm12", "SpeedButton1"},
          {"TForm12", "Label2"}}},
        {11,
         {{"TForm1", "Label5"},
          {"TForm4", "Label5"},
          {"TReport_vt", "Label5"},
          {"TForm17", "Label5"},
          {"TForm12", "Label5"}}},
        {12, onTestScreens("SpeedButton1")},
        {13, onTestScreens("SpeedButton2")},
        {14, {{"TForm1", "SpeedButton4"}, {"TForm17", "Label6"}}},
        {15,
         [] {
             std::vector<TextTarget> targets = {{"TForm1", "SpeedButton5"}, {"TForm4", "Label6"}};
             for (const TextTarget& target : onTestScreens("Label1")) {
                 targets.push_back(target);
             }
             return targets;
         }()},
        {19, {{"TForm1", "SpeedButton10"}, {"TForm13", "Label1"}}},
        {20, {{"TForm16", "SpeedButton1", Property::Hint}}},
        {21, {{"TForm6", "Label2"}, {"TForm12", "Label8"}}},
        {22, {{"TForm1", "SpeedButton1"}}},
        {23, {{"TForm1", "SpeedButton2"}, {"TReport_vt", "Label1"}}},
        {24, {{"TForm15", "Label1"}}},
        {25, {{"TForm4", "Label3"}, {"TForm17", "SpeedButton2"}}},
        {26, {{"TForm16", "SpeedButton4", Property::Hint}}},
        {27, {{"TForm16", "SpeedButton3", Property::Hint}}},
        {28, {{"TForm16", "SpeedButton2", Property::Hint}}},
        {29, {{"TForm6", "SpeedButton3", Property::Hint}}},
        {30, {{"TForm6", "SpeedButton4", Property::Hint}}},
        {31, {{"TForm6", "SpeedButton1", Property::Hint}}},
        {39, {{"Tform7", "SpeedButton3"}}},
        {40, {{"TForm1", "SpeedButton3"}}},
        {47,
         {{"Tregim", "Label2"},
          {"Ttraekt", "Label2"},
          {"TForm15", "Label3"},
          {"Ttestunit", "Label3"},
          {"Ttestbl", "Label3"},
          {"Ttestmod", "Label3"},
          {"Ttestitog", "Label3"}}},
        {48, {{"TForm12", "SpeedButton6"}}},
        {50, {{"TForm12", "SpeedButton5"}}},
        {89, {{"TForm2", "Label5"}}, true},
        {90, {{"TForm2", "Label11"}}, true},
        {107, {{"TForm12", "SpeedButton3"}, {"TForm12", "SpeedButton7"}}},
    };
    return rows;
}

} // namespace

std::string kazakhText(int row) {
    const auto found = kazakhTexts().find(row);
    return found == kazakhTexts().end() ? std::string() : std::string(found->second);
}

void InterfaceTexts::open(const std::filesystem::path& file) {
    if (!table_) {
        table_ = dbase::Table::open(file);
    }
}

std::string InterfaceTexts::row(int n, std::string_view column) {
    if (!table_) {
        throw DataError("The interface text table is not open");
    }
    if (table_->isEmpty()) {
        throw DataError(table_->path().string() + ": the interface text table has no records");
    }
    table_->first();
    table_->moveBy(n);
    return table_->text(column);
}

std::string InterfaceTexts::text(int n, content::Language language) {
    return language == content::Language::Kazakh ? kazakhText(n)
                                                 : row(n, content::languageName(language));
}

std::vector<ComposedText> composeAllTexts(InterfaceTexts& texts, content::Language language) {
    std::vector<ComposedText> composed;
    for (const RowTargets& row : appliedRows()) {
        std::string text = texts.text(row.row, language);
        if (row.followedByColon && language != content::Language::Kazakh) {
            text += ':';
        }
        for (const TextTarget& target : row.targets) {
            composed.push_back({target, text});
        }
    }
    return composed;
}

namespace {

struct BrowserCaption {
    int row;
    std::string_view kazakh;
};

BrowserCaption browserCaptionOf(BrowserMode mode) {
    return mode == BrowserMode::List ? BrowserCaption{39, "Мазмұны"} : BrowserCaption{20, "Қарау"};
}

} // namespace

std::string browserCaption(InterfaceTexts& texts, content::Language language, BrowserMode mode) {
    const BrowserCaption caption = browserCaptionOf(mode);
    return language == content::Language::Kazakh
               ? std::string(caption.kazakh)
               : texts.row(caption.row, content::languageName(language));
}

bool captionNamesBrowserMode(InterfaceTexts& texts, content::Language language,
                             std::string_view caption, BrowserMode mode) {
    const BrowserCaption named = browserCaptionOf(mode);
    return caption == named.kazakh ||
           caption == texts.row(named.row, content::languageName(language));
}

std::string missingPageText(content::Language language) {
    return std::string(content::inLanguage(
        language, {"Страница не найдена:", "Бет табылмады:", "Page not found:"}));
}
