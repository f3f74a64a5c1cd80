#pragma once
// CompanionPage: what the lesson's three companion pages (examples, exercises, questions)
// share: the lesson header with the current lesson's names, a heading line (its label on the
// left, the page's buttons at its right end), and a page view below showing pages of the
// current lesson. Every activation starts over: the header is filled again and the page's
// main file of the current lesson (the session's `tekreg`) is shown again from its top.
// Closing shows the lesson screen again.
//
// Nothing on these pages is recorded or scored.
#include "lesson/lesson_header.h"
#include "ui/screen.h"

#include <string>
#include <string_view>

class QHBoxLayout;
class QVBoxLayout;

class CompanionPage : public Screen {
    Q_OBJECT
protected:
    CompanionPage(App& app, const char* className,
                  const std::array<LessonHeader::LineNames, 3>& header, const char* headingName,
                  const char* headingDesign);

    // Shows the current lesson's names in the header and the file `app` + pageOf(session's
    // tekreg).
    void startOver(std::string (*pageOf)(std::string_view suffix));
    // Shows `app` + pageOf(session's tekreg), replacing the page shown.
    void showPage(std::string (*pageOf)(std::string_view suffix));
    // A button at the right end of the heading line.
    QPushButton* addHeadingButton(const char* name, const QString& design);

    void FormClose() override;

    LessonHeader* header;
    QLabel* heading;
    PageView* page;
    QVBoxLayout* column; // header, heading line, page view, and what a page adds below

private:
    QHBoxLayout* headingLine_;
};
