#include "lesson/exercise_page.h"

#include "content/content_files.h"
#include "ui/page_view.h"

TForm17::TForm17(App& app)
    : CompanionPage(app, "TForm17",
                    {{{"Label4", "MODULE", "Label10"},
                      {"Label2", "BLOCK", "Label3"},
                      {"Label5", "LESSON", "Label11"}}},
                    "Label6", "Exercises") {
    setWindowFlag(Qt::WindowStaysOnTopHint);
    Label4 = header->word(0);
    Label10 = header->name(0);
    Label2 = header->word(1);
    Label3 = header->name(1);
    Label5 = header->word(2);
    Label11 = header->name(2);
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
