#include "learner/work_mode.h"

#include "content/content_files.h"
#include "learner/button_pictures.h"
#include "learner/registration.h"
#include "lesson/content_browser.h"
#include "shell/title_screen.h"
#include "testing/free_testing.h"
#include "ui/page_view.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr QSize kPictureButton(140, 140);
constexpr int kTextRowLooking = 20;

} // namespace

TForm16::TForm16(App& app) : Screen(app, "TForm16", QSize(1009, 729)) {
    setWindowFlag(Qt::WindowStaysOnTopHint);
    Label1 = makeLabel("Label1", QStringLiteral("OPTIONS"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(QStringLiteral("color: navy; font: bold 16pt 'Times New Roman';"));
    const struct {
        QPushButton** button;
        const char* name;
        const char* hint;
        ButtonPicture picture;
    } buttons[] = {
        {&SpeedButton1, "SpeedButton1", "LOOKING", ButtonPicture::Looking},
        {&SpeedButton2, "SpeedButton2", "TESTING", ButtonPicture::Testing},
        {&SpeedButton4, "SpeedButton4", "THE BEGINNING OF TRAINING", ButtonPicture::Beginning},
        {&SpeedButton3, "SpeedButton3", "CONTINUATION OF TRAINING", ButtonPicture::Continuation},
    };
    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0, 1, 2);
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
    layout->addWidget(WebBrowser1, 1, 1, 5, 1);
    layout->setRowStretch(5, 1);

    onClick(SpeedButton1, [this] { SpeedButton1Click(); });
    onClick(SpeedButton2, [this] { SpeedButton2Click(); });
    onClick(SpeedButton4, [this] { startTraining(true); });
    onClick(SpeedButton3, [this] { startTraining(false); });
}

void TForm16::FormShow() {
    context.form7->hide();
    WebBrowser1->showFile(context.file(content::workModePage(context.lang)));
}

void TForm16::FormClose() {
    context.form7->close();
}

void TForm16::SpeedButton1Click() {
    hide();
    context.Form10->setWindowTitle(
        QString::fromStdString(context.texts.text(kTextRowLooking, context.lang)));
    context.Form10->show();
}

void TForm16::SpeedButton2Click() {
    hide();
    context.regim->show();
}

void TForm16::startTraining(bool beginning) {
    beg = beginning;
    hide();
    context.Form5->show();
}
