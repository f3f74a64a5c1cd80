#include "shell/apply_texts.h"

#include "core/texts.h"
#include "ui/app.h"
#include "ui/page_view.h"
#include "ui/screen.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <iterator>

namespace {

// What each screen is, for screen readers: its role in the interface language.
constexpr content::Wording kScreenNames[kScreenCount] = {
    {"Титульный экран", "Титул беті", "Title screen"},
    {"Авторы", "Авторлар", "Authors"},
    {"Урок", "Сабақ", "Lesson"},
    {"Справка", "Анықтама", "Help"},
    {"Вопросы", "Сұрақтар", "Questions"},
    {"Выбор траектории обучения", "Оқу траекториясын таңдау", "Choice of the learning path"},
    {"Примеры", "Мысалдар", "Examples"},
    {"Содержание курса", "Курс мазмұны", "Course contents"},
    {"Аннотация", "Аннотация", "Abstract"},
    {"Словарь", "Сөздік", "Dictionary"},
    {"Тест для выбора траектории", "Траекторияны таңдау тесті", "Placement test"},
    {"Результат", "Нәтиже", "Score"},
    {"Режим работы", "Жұмыс режімі", "Work mode"},
    {"Упражнения", "Жаттығулар", "Exercises"},
    {"Свободное тестирование", "Еркін тестілеу", "Free testing"},
    {"Регистрация", "Тіркеу", "Registration"},
    {"Тест по уроку", "Сабақ бойынша тест", "Lesson test"},
    {"Тест по блоку", "Блок бойынша тест", "Block test"},
    {"Тест по модулю", "Модуль бойынша тест", "Module test"},
    {"Итоговый тест", "Қорытынды тест", "Final test"},
    {"Выбор уроков траектории", "Траектория сабақтарын таңдау", "Choice of the path's lessons"},
};

// Controls that have neither a caption nor a text of their own.
struct UncaptionedControl {
    ScreenRole screen;
    const char* control;
    content::Wording name;
};
constexpr UncaptionedControl kUncaptioned[] = {
    {ScreenRole::Dictionary, "Edit1", {"Поиск слова", "Сөзді іздеу", "Find a word"}},
    {ScreenRole::Dictionary, "DBRichEdit1", {"Значение слова", "Сөздің мағынасы", "Meaning"}},
};

// Marks a name given here for want of any other, so that it follows the language.
const char* const kNamedByScreen = "coursebookNamedByScreen";

// The screen's accessible name is its role. A page, document, list or tree view without a
// name of its own carries the same name, since it is the screen's content; a picture button
// without a caption is named by its hint.
void nameScreen(App& app, ScreenRole role, Screen& screen) {
    const QString name = QString::fromUtf8(
        content::inLanguage(app.lang, kScreenNames[static_cast<std::size_t>(role)]));
    screen.setAccessibleName(name);
    for (QWidget* control : screen.findChildren<QWidget*>()) {
        const bool ours = control->property(kNamedByScreen).toBool();
        if (!ours && !control->accessibleName().isEmpty()) {
            continue;
        }
        const auto* button = qobject_cast<QAbstractButton*>(control);
        if (qobject_cast<PageView*>(control) || qobject_cast<QAbstractScrollArea*>(control)) {
            control->setAccessibleName(name);
        } else if (button && button->text().isEmpty() && !button->toolTip().isEmpty()) {
            control->setAccessibleName(button->toolTip());
        } else {
            continue;
        }
        control->setProperty(kNamedByScreen, true);
    }
    screen.nameControlsByCaptions();
    // The five answer marks of the test screens are named by their number.
    static constexpr content::Wording kAnswer{"Ответ %1", "Жауап %1", "Answer %1"};
    static constexpr content::Wording kQuestion{"Вопрос", "Сұрақ", "Question"};
    static constexpr ScreenRole kTests[] = {ScreenRole::PlacementTest, ScreenRole::FreeTesting,
                                            ScreenRole::UnitTest,      ScreenRole::BlockTest,
                                            ScreenRole::ModuleTest,    ScreenRole::FinalTest};
    if (std::find(std::begin(kTests), std::end(kTests), role) != std::end(kTests)) {
        if (auto* view = screen.findChild<QWidget*>(QStringLiteral("OleContainer1"))) {
            view->setAccessibleName(QString::fromUtf8(content::inLanguage(app.lang, kQuestion)));
        }
        for (int k = 1; k <= 5; ++k) {
            if (auto* mark = screen.findChild<QWidget*>(QStringLiteral("DBCheckBox%1").arg(k))) {
                mark->setAccessibleName(
                    QString::fromUtf8(content::inLanguage(app.lang, kAnswer)).arg(k));
            }
        }
    }
    for (const UncaptionedControl& uncaptioned : kUncaptioned) {
        if (uncaptioned.screen != role) {
            continue;
        }
        if (auto* control = screen.findChild<QWidget*>(QString::fromLatin1(uncaptioned.control))) {
            control->setAccessibleName(
                QString::fromUtf8(content::inLanguage(app.lang, uncaptioned.name)));
        }
    }
}

// Puts on `screen` the texts of `composed` that target it, then names its controls.
void applyTexts(App& app, ScreenRole role, Screen& screen,
                const std::vector<ComposedText>& composed) {
    for (const ComposedText& text : composed) {
        if (text.target.screen != screenClassName(role)) {
            continue;
        }
        const QString controlName =
            QString::fromLatin1(text.target.control.data(), qsizetype(text.target.control.size()));
        QWidget* control = screen.findChild<QWidget*>(controlName);
        Q_ASSERT_X(control, "applyTexts", "every text target exists on its screen");
        if (!control) {
            continue;
        }
        const QString shown = QString::fromStdString(text.text);
        if (text.target.property == TextTarget::Property::Hint) {
            // A picture button's hint is all it says: it is its name, too.
            control->setToolTip(shown);
            control->setAccessibleName(shown);
        } else if (auto* label = qobject_cast<QLabel*>(control)) {
            label->setText(shown);
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            button->setText(shown);
        }
    }
    nameScreen(app, role, screen);
}

} // namespace

void applyAllTexts(App& app) {
    app.screenTexts = composeAllTexts(app.texts, app.lang);
    for (std::size_t index = 0; index < kScreenCount; ++index) {
        const auto role = static_cast<ScreenRole>(index);
        if (Screen* screen = app.madeScreen(role)) {
            applyTexts(app, role, *screen, *app.screenTexts);
        }
    }
}

void applyMadeScreenTexts(App& app, ScreenRole role, Screen& screen) {
    if (app.screenTexts) {
        applyTexts(app, role, screen, *app.screenTexts);
    }
}
