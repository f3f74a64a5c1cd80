/*
 * Sets up the exercise companion page, kept on top, with Help and ANSWER buttons beside its
 * heading that put the help or answer page in the page view. Each activation raises the page view
 * and starts over with the exercises page.
 */
#include "lesson/exercise_page.h"

#include "content/content_files.h"
#include "ui/page_view.h"

TForm17::TForm17(App& app)
    : CompanionPage(app, "TForm17", LessonHeader::kNames, "Label6", "Exercises") {
    setWindowFlag(Qt::WindowStaysOnTopHint);
    header->bind({&Label4, &Label10, &Label2, &Label3, &Label5, &Label11});
    Label6 = heading;
    SpeedButton1 = addHeadingButton("SpeedButton1", QStringLiteral("Help"));
    SpeedButton2 = addHeadingButton("SpeedButton2", QStringLiteral("ANSWER"));
    WebBrowser1 = page;
    WebBrowser1->setMinimumSize(990, 400);

    onClick(SpeedButton1, [this] { showPage(content::exercisesHelpPage); });
    onClick(SpeedButton2, [this] { showPage(content::exercisesAnswersPage); });
}

void TForm17::FormActivate() {
    WebBrowser1->raise();
    startOver(content::exercisesPage);
}
