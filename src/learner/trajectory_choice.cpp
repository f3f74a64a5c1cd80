/*
 * The trajectory choice screen: a title, three picture buttons and a page view, with the interface
 * language's page shown each time the screen is activated. MANUAL CHOICE and TEST CHOICE only
 * switch screens. FULL CHOICE finds the session login's record through context.records, sets every
 * unit flag, posts them, writes a journal event and opens the lesson screen. Closing the screen
 * hides registration and returns to the work mode screen.
 */
#include "learner/trajectory_choice.h"

#include "content/content_files.h"
#include "learner/button_pictures.h"
#include "learner/journal.h"
#include "learner/learner_messages.h"
#include "learner/trajectory.h"
#include "ui/page_view.h"

#include <QLabel>
#include <QPushButton>

TForm6::TForm6(App& app) : Screen(app, "TForm6", QSize(1009, 729)) {
    Label2 = makeLabel("Label2", QStringLiteral("Tract of the learning"));
    SpeedButton3 = makeButton("SpeedButton3", QString());
    SpeedButton4 = makeButton("SpeedButton4", QString());
    SpeedButton1 = makeButton("SpeedButton1", QString());
    WebBrowser1 = makePageView("WebBrowser1");
    layOutPictureButtonScreen(this, Label2,
                              {{SpeedButton3, "MANUAL CHOICE", ButtonPicture::ManualChoice},
                               {SpeedButton4, "TEST CHOICE", ButtonPicture::TestChoice},
                               {SpeedButton1, "FULL CHOICE", ButtonPicture::FullChoice}},
                              WebBrowser1);

    onClick(SpeedButton3, [this] { SpeedButton3Click(); });
    onClick(SpeedButton4, [this] { SpeedButton4Click(); });
    onClick(SpeedButton1, [this] { SpeedButton1Click(); });
}

void TForm6::FormActivate() {
    WebBrowser1->showFile(context.path(content::trajectoryChoicePage(context.lang)));
}

void TForm6::FormClose() {
    context.hide(ScreenRole::Registration);
    context.show(ScreenRole::WorkMode);
}

void TForm6::SpeedButton3Click() {
    hide();
    context.show(ScreenRole::ManualEditor);
}

void TForm6::SpeedButton4Click() {
    // Unlike MANUAL CHOICE, TEST CHOICE also hides the work mode screen before the placement test
    // opens.
    context.hide(ScreenRole::WorkMode);
    hide();
    context.show(ScreenRole::PlacementTest);
}

void TForm6::SpeedButton1Click() {
    const std::string& login = context.session.login;
    auto record = context.records->locate(login);
    // Without a record for the login only the message is shown: nothing is written and this screen
    // stays open.
    if (!record) {
        context.messages.show(
            QString::fromStdString(learner::noTrajectoryRecordMessage(context.lang, login)));
        return;
    }
    // The flags are posted before the journal is written, so the trajectory is stored even when
    // the journal append fails inside guard.
    record->setAllUnitFlags();
    record->post();
    // A journal that cannot be written is reported and the learner goes on all the same.
    guard([this, &login] {
        learner::appendJournalEvent(*context.records, login,
                                    learner::JournalEvent::TrajectoryChosen);
    });
    hide();
    context.show(ScreenRole::Lesson);
}
