/*
 * Draws the button pictures from embedded SVG text onto transparent pixmaps of the size asked for,
 * and lays out the picture-button screens around them. svgOf picks one drawing per ButtonPicture
 * value, and buttonPicture renders it into an icon. layOutPictureButtonScreen gives each button
 * its hint, focus frame, size and icon, and places the buttons down a grid's first column beside
 * the page view.
 */
#include "learner/button_pictures.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSvgRenderer>

namespace {

// Every drawing uses the same 100 by 100 viewBox, so the renderer scales each one to fill the
// whole pixmap, whatever its size.
const char* svgOf(ButtonPicture picture) {
    switch (picture) {
    case ButtonPicture::Looking:
        return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
<rect x="4" y="4" width="92" height="92" rx="14" fill="#1f4e8c"/>
<path d="M12 50 Q50 14 88 50 Q50 86 12 50 Z" fill="#fff"/>
<circle cx="50" cy="50" r="16" fill="#1f4e8c"/><circle cx="50" cy="50" r="7" fill="#fff"/></svg>)";
    case ButtonPicture::Testing:
        return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
<rect x="4" y="4" width="92" height="92" rx="14" fill="#8c1f3d"/>
<rect x="22" y="16" width="56" height="70" rx="4" fill="#fff"/>
<path d="M30 32 l5 5 l9 -10 M30 52 l5 5 l9 -10 M30 72 l5 5 l9 -10" stroke="#2a8c1f" stroke-width="4" fill="none"/>
<path d="M50 34 h20 M50 54 h20 M50 74 h20" stroke="#444" stroke-width="4"/></svg>)";
    case ButtonPicture::Beginning:
        return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
<rect x="4" y="4" width="92" height="92" rx="14" fill="#2a8c1f"/>
<path d="M36 24 L74 50 L36 76 Z" fill="#fff"/></svg>)";
    case ButtonPicture::Continuation:
        return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
<rect x="4" y="4" width="92" height="92" rx="14" fill="#c77a12"/>
<path d="M20 26 L48 50 L20 74 Z M50 26 L78 50 L50 74 Z" fill="#fff"/></svg>)";
    case ButtonPicture::ManualChoice:
        return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
<rect x="4" y="4" width="92" height="92" rx="14" fill="#1f6f8c"/>
<rect x="18" y="20" width="12" height="12" fill="#fff"/><rect x="18" y="44" width="12" height="12" fill="#fff"/>
<rect x="18" y="68" width="12" height="12" fill="#fff"/>
<path d="M20 50 l4 4 l6 -8 M20 74 l4 4 l6 -8" stroke="#1f6f8c" stroke-width="3" fill="none"/>
<path d="M38 26 h42 M38 50 h42 M38 74 h42" stroke="#fff" stroke-width="6"/></svg>)";
    case ButtonPicture::TestChoice:
        return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
<rect x="4" y="4" width="92" height="92" rx="14" fill="#6b1f8c"/>
<path d="M34 38 Q34 20 50 20 Q66 20 66 36 Q66 46 54 52 Q50 55 50 64" stroke="#fff" stroke-width="9" fill="none" stroke-linecap="round"/>
<circle cx="50" cy="79" r="6" fill="#fff"/></svg>)";
    case ButtonPicture::FullChoice:
        return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
<rect x="4" y="4" width="92" height="92" rx="14" fill="#2a6b3c"/>
<rect x="20" y="18" width="60" height="14" rx="3" fill="#fff"/><rect x="20" y="40" width="60" height="14" rx="3" fill="#fff"/>
<rect x="20" y="62" width="60" height="14" rx="3" fill="#fff"/></svg>)";
    case ButtonPicture::Add:
        return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
<circle cx="50" cy="50" r="44" fill="#2a8c1f"/><path d="M50 24 V76 M24 50 H76" stroke="#fff" stroke-width="14"/></svg>)";
    case ButtonPicture::Delete:
        return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
<circle cx="50" cy="50" r="44" fill="#b3261e"/><path d="M24 50 H76" stroke="#fff" stroke-width="14"/></svg>)";
    }
    return "";
}

} // namespace

QIcon buttonPicture(ButtonPicture picture, QSize size) {
    QSvgRenderer renderer(QByteArray(svgOf(picture)));
    // A new QPixmap holds undefined content, so it is cleared to transparent first; the areas
    // outside the rounded shapes then show the button beneath.
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return QIcon(pixmap);
}

void layOutPictureButtonScreen(QWidget* screen, QLabel* heading,
                               std::initializer_list<PictureButton> buttons, QWidget* page) {
    // The picture is 12 pixels smaller each way than the button, 128 by 128, leaving 6 pixels per
    // side around it for the 3-pixel focus border.
    const QSize buttonSize(140, 140);
    const QSize pictureSize = buttonSize - QSize(12, 12);
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("color: navy; font: bold 16pt 'Times New Roman';"));
    // Constructing the grid on `screen` makes it that widget's layout, and it reparents every
    // widget added to it.
    auto* layout = new QGridLayout(screen);
    // The heading spans both columns of row 0.
    layout->addWidget(heading, 0, 0, 1, 2);
    int row = 1;
    for (const auto& b : buttons) {
        // Hints are read as Latin-1 text.
        b.button->setToolTip(QString::fromLatin1(b.hint));
        // The accessible name reuses the tooltip just set, so it carries the same hint.
        b.button->setAccessibleName(b.button->toolTip());
        // StrongFocus lets both Tab and a click give a button the keyboard focus.
        b.button->setFocusPolicy(Qt::StrongFocus);
        // A flat picture button draws no focus of its own: a frame shows where the keyboard is.
        b.button->setStyleSheet(
            QStringLiteral("QPushButton { border: 3px solid transparent; border-radius: 8px; }"
                           "QPushButton:focus { border-color: #f96f4a; }"));
        b.button->setFixedSize(buttonSize);
        b.button->setIcon(buttonPicture(b.picture, pictureSize));
        b.button->setIconSize(pictureSize);
        // Buttons fill rows 1, 2, … in the order given; with three buttons, row ends at 4.
        layout->addWidget(b.button, row++, 0);
    }
    page->setMinimumSize(833, 625);
    // The page starts at row 1 in column 1 and spans `row` rows: with three buttons, rows 1 to 4.
    // It therefore reaches the empty row below the buttons.
    layout->addWidget(page, 1, 1, row, 1);
    // Extra height goes to that last row, which keeps the buttons packed at the top while the page
    // grows.
    layout->setRowStretch(row, 1);
}
