/*
 * Builds a grid of three header lines, each a bold word beside a word-wrapping name label, named
 * from the given LineNames so screens can find them by objectName. bind hands the six labels to a
 * screen's members, and showLessonNames fills the names from the session.
 */
#include "lesson/lesson_header.h"

#include "core/session.h"

#include <QGridLayout>
#include <QLabel>

LessonHeader::LessonHeader(QWidget* parent, const std::array<LineNames, 3>& lines)
    : QWidget(parent) {
    setObjectName(QStringLiteral("LessonHeader"));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Row `line` of the grid: column 0 holds the word, column 1 the name, and only column 1
    // stretches.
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

void LessonHeader::showLessonNames(const Session& session) {
    names_[0]->setText(QString::fromStdString(session.namebl));
    names_[1]->setText(QString::fromStdString(session.namemod));
    names_[2]->setText(QString::fromStdString(session.nameun));
}
