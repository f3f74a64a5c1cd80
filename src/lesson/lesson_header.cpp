#include "lesson/lesson_header.h"

#include "ui/app.h"
#include "ui/screen.h"

#include <QGridLayout>
#include <QLabel>

LessonHeader::LessonHeader(QWidget* parent, const std::array<LineNames, 3>& lines)
    : QWidget(parent) {
    setObjectName(QStringLiteral("LessonHeader"));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int line = 0; line < 3; ++line) {
        auto* word = new QLabel(QString::fromLatin1(lines[line].design), this);
        word->setObjectName(QString::fromLatin1(lines[line].word));
        word->setStyleSheet(QStringLiteral("color: navy; font: bold 12pt 'Times New Roman';"));
        auto* name = new QLabel(this);
        name->setObjectName(QString::fromLatin1(lines[line].name));
        name->setStyleSheet(QStringLiteral("color: navy; font: 12pt 'Times New Roman';"));
        name->setWordWrap(true);
        layout->addWidget(word, line, 0);
        layout->addWidget(name, line, 1);
        words_[line] = word;
        names_[line] = name;
    }
    layout->setColumnStretch(1, 1);
}

void LessonHeader::bind(const std::array<QLabel**, 6>& members) const {
    for (int line = 0; line < 3; ++line) {
        *members[2 * line] = words_[line];
        *members[2 * line + 1] = names_[line];
    }
}

void LessonHeader::showNames(const QString& block, const QString& module, const QString& unit) {
    names_[0]->setText(block);
    names_[1]->setText(module);
    names_[2]->setText(unit);
}

void LessonHeader::copyNames(const LessonHeader& other) {
    for (int line = 0; line < 3; ++line) {
        names_[line]->setText(other.names_[line]->text());
    }
}

void LessonHeader::copyLessonScreenNames(const App& app) {
    if (const auto* lessonHeader = app.screen(ScreenRole::Lesson).findChild<LessonHeader*>()) {
        copyNames(*lessonHeader);
    }
}
