/*
 * Sets up the questions companion page with its own header label names, a right-answers button
 * beside the heading, the page view and a plain-text answer box under it. Each activation sets the
 * button's text in the interface language, empties the answer box, gives it the answer label's
 * text as its accessible name and starts over with the questions page.
 */
#include "lesson/questions_page.h"

#include "content/content_files.h"
#include "ui/page_view.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

TForm4::TForm4(App& app)
    : CompanionPage(app, "TForm4",
                    {{{"Label8", "MODULE", "Label10"},
                      {"Label7", "BLOCK", "Label4"},
                      {"Label5", "LESSON", "Label11"}}},
                    "Label6", "Questions") {
    // The order matches the LineNames above: Label8 and Label10, Label7 and Label4, Label5 and
    // Label11.
    header->bind({&Label8, &Label10, &Label7, &Label4, &Label5, &Label11});
    Label6 = heading;
    SpeedButton1 = addHeadingButton("SpeedButton1", QStringLiteral("Правильные ответы"));
    WebBrowser1 = page;
    WebBrowser1->setMinimumSize(990, 300);
    Label3 = makeLabel("Label3", QStringLiteral("Answer"));
    Label3->setStyleSheet(QStringLiteral("color: navy; font: bold 12pt 'Times New Roman';"));
    RichEdit1 = makeControl<QTextEdit>("RichEdit1");
    RichEdit1->setAcceptRichText(false);
    // Tab moves on to the next control instead of typing a tab into the answer.
    RichEdit1->setTabChangesFocus(true);
    RichEdit1->setFixedHeight(89);
    RichEdit1->setStyleSheet(QStringLiteral("color: navy; font: bold 16px 'Times New Roman';"));
    Label3->setBuddy(RichEdit1);
    column->addWidget(Label3);
    column->addWidget(RichEdit1);

    onClick(SpeedButton1, [this] { showPage(content::questionsAnswersPage); });
}

void TForm4::FormActivate() {
    SpeedButton1->setText(QString::fromUtf8(
        content::inLanguage(context.lang, {"Правильные ответы", "Дұрыс жауап", "Answer"})));
    RichEdit1->clear();
    RichEdit1->setAccessibleName(Label3->text());
    startOver(content::questionsPage);
}

void TForm4::FormClose() {
    context.close(ScreenRole::Registration);
    context.show(ScreenRole::Lesson);
    context.hide(ScreenRole::Title);
}
