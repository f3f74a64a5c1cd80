/*
 * Lays out the frame shared by the companion pages: the lesson header, a heading line, and a page
 * view taking the remaining height. The heading label stretches, so buttons added later by
 * addHeadingButton sit at the line's right end. Subclasses call startOver on activation and
 * showPage to switch files, and both build the path from pageOf applied to the session's tekreg.
 */
#include "lesson/companion_page.h"

#include "ui/page_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CompanionPage::CompanionPage(App& app, const char* className,
                             const std::array<LessonHeader::LineNames, 3>& headerLines,
                             const char* headingName, const char* headingDesign)
    : Screen(app, className, QSize(1010, 729)) {
    header = new LessonHeader(this, headerLines);
    heading = makeLabel(headingName, QString::fromLatin1(headingDesign));
    heading->setStyleSheet(QStringLiteral("color: navy; font: bold 14pt 'Times New Roman';"));
    page = makePageView("WebBrowser1");
    headingLine_ = new QHBoxLayout;
    // Stretch factor 1 gives the label all spare width, which pushes later buttons to the right.
    headingLine_->addWidget(heading, 1);
    // Passing `this` makes the column this screen's layout, so subclasses can append rows below
    // the page.
    column = new QVBoxLayout(this);
    column->addWidget(header);
    column->addLayout(headingLine_);
    column->addWidget(page, 1);
}

QPushButton* CompanionPage::addHeadingButton(const char* name, const QString& design) {
    QPushButton* button = makeButton(name, design);
    button->setFlat(false);
    // With autoDefault set, the button becomes the default button when it gets focus, so Enter
    // presses it.
    button->setAutoDefault(true);
    button->setStyleSheet(QStringLiteral("color: navy; font: bold 12pt 'Times New Roman';"));
    headingLine_->addWidget(button);
    return button;
}

void CompanionPage::startOver(std::string (*pageOf)(std::string_view suffix)) {
    header->showLessonNames(context.session);
    // The page view is named after the heading's current text for accessibility tools.
    page->setAccessibleName(heading->text());
    showPage(pageOf);
}

void CompanionPage::showPage(std::string (*pageOf)(std::string_view suffix)) {
    page->showFile(context.path(pageOf(context.session.tekreg)));
}

void CompanionPage::FormClose() {
    // Closing any companion page returns to the lesson screen.
    context.show(ScreenRole::Lesson);
}
