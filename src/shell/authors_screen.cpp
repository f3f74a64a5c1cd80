#include "shell/authors_screen.h"

#include "core/scratch.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QFont timesBold(int pixels, bool underline = false) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setBold(true);
    font.setPixelSize(pixels);
    font.setUnderline(underline);
    return font;
}

} // namespace

TForm2::TForm2(App& app) : Screen(app, "TForm2", QSize(1010, 729)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 30, 40, 30);
    const Qt::Alignment left = Qt::AlignLeft;
    const Qt::Alignment right = Qt::AlignRight;
    auto addCaption = [&](const char* name, Qt::Alignment alignment) {
        QLabel* caption = makeLabel(name, QStringLiteral("Programmers:"));
        caption->setFont(timesBold(19, true));
        layout->addWidget(caption, 0, alignment);
        return caption;
    };
    auto addEntry = [&](int firstLabel, Qt::Alignment alignment) {
        const Entry entry = makeEntry(firstLabel, alignment);
        for (QLabel* label : entry) {
            layout->addWidget(label, 0, alignment);
        }
        layout->addSpacing(14);
        return entry;
    };
    // Top to bottom: second group's caption and first entry, first group's caption and first
    // entry, second group's second entry, first group's second entry, second group's third.
    Label5 = addCaption("Label5", right);
    secondGroup_.push_back(addEntry(19, right));
    Label11 = addCaption("Label11", left);
    firstGroup_.push_back(addEntry(13, left));
    secondGroup_.push_back(addEntry(22, right));
    firstGroup_.push_back(addEntry(16, left));
    secondGroup_.push_back(addEntry(25, right));
    layout->addStretch();

    Label13 = firstGroup_[0][0], Label14 = firstGroup_[0][1], Label15 = firstGroup_[0][2];
    Label16 = firstGroup_[1][0], Label17 = firstGroup_[1][1], Label18 = firstGroup_[1][2];
    Label19 = secondGroup_[0][0], Label20 = secondGroup_[0][1], Label21 = secondGroup_[0][2];
    Label22 = secondGroup_[1][0], Label23 = secondGroup_[1][1], Label24 = secondGroup_[1][2];
    Label25 = secondGroup_[2][0], Label26 = secondGroup_[2][1], Label27 = secondGroup_[2][2];
}

TForm2::Entry TForm2::makeEntry(int firstLabel, Qt::Alignment alignment) {
    Entry entry;
    for (int line = 0; line < 3; ++line) {
        const QByteArray name = "Label" + QByteArray::number(firstLabel + line);
        QLabel* label = makeLabel(name.constData(), QString());
        label->setFont(timesBold(line == 0 ? 19 : 17));
        label->setAlignment(alignment);
        if (line == 0) {
            label->setStyleSheet(QStringLiteral("color: navy"));
        }
        entry[line] = label;
    }
    return entry;
}

void TForm2::FormActivate() {
    ensureScratch(context.copyFolder.path());
    for (const auto* group : {&firstGroup_, &secondGroup_}) {
        for (const Entry& entry : *group) {
            for (QLabel* label : entry) {
                label->clear();
            }
        }
    }
    fillGroup(false, Label11, firstGroup_);
    fillGroup(true, Label5, secondGroup_);
}

void TForm2::fillGroup(bool predmet, QLabel* roleCaption, const std::vector<Entry>& entries) {
    const std::vector<coursedb::Credit> credits = context.db.credits(predmet);
    if (credits.empty()) {
        roleCaption->hide();
    }
    for (std::size_t i = 0; i < credits.size() && i < entries.size(); ++i) {
        entries[i][0]->setText(QString::fromStdString(credits[i].fio));
        entries[i][1]->setText(QString::fromStdString(credits[i].rab));
        entries[i][2]->setText(QString::fromStdString(credits[i].dol));
    }
}

void TForm2::FormClose() {
    context.show(ScreenRole::Title);
}
