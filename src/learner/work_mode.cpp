/*
 * Builds the work-mode screen's title, four picture buttons and page view, and routes each press
 * the same way: the screen hides itself, then shows the content browser, free testing, or the
 * registration screen. Before registration is shown, the pressed training button is stored through
 * the `trainingStart` reference into the session. Showing the screen hides the title screen, and
 * closing it closes the title screen.
 */
#include "learner/work_mode.h"

#include "content/content_files.h"
#include "core/texts.h"
#include "learner/button_pictures.h"
#include "ui/page_view.h"

#include <QLabel>
#include <QPushButton>

TForm16::TForm16(App& app)
    : Screen(app, "TForm16", QSize(1009, 729)), trainingStart(app.session.trainingStart) {
    // Keeps this screen above the other screens' windows while it is shown.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    Label1 = makeLabel("Label1", QStringLiteral("OPTIONS"));
    SpeedButton1 = makeButton("SpeedButton1", QString());
    SpeedButton2 = makeButton("SpeedButton2", QString());
    SpeedButton4 = makeButton("SpeedButton4", QString());
    SpeedButton3 = makeButton("SpeedButton3", QString());
    WebBrowser1 = makePageView("WebBrowser1");
    layOutPictureButtonScreen(
        this, Label1,
        {{SpeedButton1, "LOOKING", ButtonPicture::Looking},
         {SpeedButton2, "TESTING", ButtonPicture::Testing},
         {SpeedButton4, "THE BEGINNING OF TRAINING", ButtonPicture::Beginning},
         {SpeedButton3, "CONTINUATION OF TRAINING", ButtonPicture::Continuation}},
        WebBrowser1);

    onClick(SpeedButton1, [this] { SpeedButton1Click(); });
    onClick(SpeedButton2, [this] { SpeedButton2Click(); });
    // Both training buttons share startTraining and differ only in the TrainingStart value they
    // pass.
    onClick(SpeedButton4, [this] { startTraining(TrainingStart::Beginning); });
    onClick(SpeedButton3, [this] { startTraining(TrainingStart::Continuation); });
}

void TForm16::FormShow() {
    context.hide(ScreenRole::Title);
    // The page shown depends on the session language, resolved against the course folder by
    // context.path.
    WebBrowser1->showFile(context.path(content::workModePage(context.lang)));
}

void TForm16::FormClose() {
    context.close(ScreenRole::Title);
}

void TForm16::SpeedButton1Click() {
    hide();
    // The caption is set before the browser is shown because TForm10 picks its layout at
    // activation, and its close target at closing, from this caption.
    context.screen(ScreenRole::Browser)
        .setWindowTitle(QString::fromStdString(
            browserCaption(context.texts, context.lang, BrowserMode::Browse)));
    context.show(ScreenRole::Browser);
}

void TForm16::SpeedButton2Click() {
    hide();
    context.show(ScreenRole::FreeTesting);
}

void TForm16::startTraining(TrainingStart start) {
    // Written through the reference, so the value lands in the session itself; it must precede
    // show(), because registration reads it.
    trainingStart = start;
    hide();
    context.show(ScreenRole::Registration);
}
