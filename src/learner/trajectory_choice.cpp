#include "learner/trajectory_choice.h"

#include "content/content_files.h"
#include "learner/button_pictures.h"
#include "learner/learner_messages.h"
#include "learner/registration.h"
#include "learner/trajectory.h"
#include "learner/trajectory_editor.h"
#include "learner/work_mode.h"
#include "lesson/lesson_screen.h"
#include "testing/placement_test.h"
#include "ui/page_view.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr QSize kPictureButton(140, 140);

} // namespace

TForm6::TForm6(App& app) : Screen(app, "TForm6", QSize(1009, 729)) {
    Label2 = makeLabel("Label2", QStringLiteral("Tract of the learning"));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setStyleSheet(QStringLiteral("color: navy; font: bold 16pt 'Times New Roman';"));
    const struct {
        QPushButton** button;
        const char* name;
        const char* hint;
        ButtonPicture picture;
    } buttons[] = {
        {&SpeedButton3, "SpeedButton3", "MANUAL CHOICE", ButtonPicture::ManualChoice},
        {&SpeedButton4, "SpeedButton4", "TEST CHOICE", ButtonPicture::TestChoice},
        {&SpeedButton1, "SpeedButton1", "FULL CHOICE", ButtonPicture::FullChoice},
    };
    auto* layout = new QGridLayout(this);
    layout->addWidget(Label2, 0, 0, 1, 2);
    int row = 1;
    for (const auto& b : buttons) {
        *b.button = makeButton(b.name, QString());
        (*b.button)->setToolTip(QString::fromLatin1(b.hint));
        (*b.button)->setFixedSize(kPictureButton);
        (*b.button)->setIcon(buttonPicture(b.picture, kPictureButton - QSize(8, 8)));
        (*b.button)->setIconSize(kPictureButton - QSize(8, 8));
        layout->addWidget(*b.button, row++, 0);
    }
    WebBrowser1 = makePageView("WebBrowser1");
    WebBrowser1->setMinimumSize(833, 625);
    layout->addWidget(WebBrowser1, 1, 1, 4, 1);
    layout->setRowStretch(4, 1);

    onClick(SpeedButton3, [this] { SpeedButton3Click(); });
    onClick(SpeedButton4, [this] { SpeedButton4Click(); });
    onClick(SpeedButton1, [this] { SpeedButton1Click(); });
}

void TForm6::FormActivate() {
    WebBrowser1->showFile(context.file(content::trajectoryChoicePage(context.lang)));
}

void TForm6::FormClose() {
    context.Form5->hide();
    context.Form16->show();
}

void TForm6::SpeedButton3Click() {
    hide();
    context.Form12->show();
}

void TForm6::SpeedButton4Click() {
    context.Form16->hide();
    hide();
    context.traekt->show();
}

void TForm6::SpeedButton1Click() {
    auto record = learner::LearnerRecord::locate(context.appDir, context.Form5->login);
    if (!record) {
        context.messages.show(QString::fromStdString(
            learner::noTrajectoryRecordMessage(context.lang, context.Form5->login)));
        return;
    }
    record->setAllUnitFlags();
    record->post();
    hide();
    context.Form1->show();
}
