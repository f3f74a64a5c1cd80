#include "shell/title_screen.h"

#include "content/content_files.h"
#include "shell/apply_texts.h"
#include "ui/native_file.h"

#include <QBuffer>
#include <QDebug>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>

namespace {

const QColor kNavy(0, 0, 128);
const QColor kTitleColour(249, 111, 74);
constexpr int kTitleLeft = 11;
constexpr int kFirstLineTop = 150;
constexpr int kSecondLineTop = 250;

QFont timesBold(int pixels) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setBold(true);
    font.setPixelSize(pixels);
    return font;
}

const QString kEmblemWord = QStringLiteral("coursebook");
constexpr int kEmblemWordLeft = 118;

// The screen's own emblem: an open book on a navy shield, and the program's name beside it,
// as wide as the name needs in the font the machine has (297 x 113 at least).
QPixmap emblem() {
    const QFont font = timesBold(30);
    const int wordWidth = QFontMetrics(font).horizontalAdvance(kEmblemWord);
    QPixmap picture(std::max(297, kEmblemWordLeft + wordWidth + 8), 113);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(kNavy);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(8, 8, 97, 97), 14, 14);
    painter.setBrush(Qt::white);
    QPainterPath left;
    left.moveTo(56, 36);
    left.cubicTo(44, 28, 30, 28, 20, 32);
    left.lineTo(20, 80);
    left.cubicTo(30, 76, 44, 76, 56, 84);
    left.closeSubpath();
    painter.drawPath(left);
    painter.drawPath(QTransform(-1, 0, 0, 1, 113, 0).map(left));
    painter.setPen(QPen(kTitleColour, 3));
    painter.drawLine(QPointF(56.5, 36), QPointF(56.5, 84));
    painter.setPen(kNavy);
    painter.setFont(font);
    painter.drawText(QRectF(kEmblemWordLeft, 8, wordWidth + 4, 97),
                     Qt::AlignVCenter | Qt::AlignLeft, kEmblemWord);
    return picture;
}

// The bytes of a course file; empty when it cannot be read, as a missing picture or font shows
// nothing.
QByteArray fileBytes(const std::filesystem::path& file) {
    return readNativeFile(file).value_or(QByteArray());
}

} // namespace

Tform7::Tform7(App& app) : Screen(app, "Tform7", QSize(1008, 729)) {
    Image1 = makeLabel("Image1", QString());
    Image1->setGeometry(rect());
    Image1->setScaledContents(true);
    Image2 = makeLabel("Image2", QString());
    const QPixmap picture = emblem();
    Image2->setGeometry(QRect(QPoint(0, 0), picture.size()));
    Image2->setScaledContents(true); // it shrinks with the screen on a small display
    Image2->setPixmap(picture);

    // The navy copy of each line lies under its coloured copy, offset by 3 pixels across and
    // 1 pixel up: line 1 navy right of and above the coloured, line 2 the coloured right of
    // and above the navy.
    Label1 = makeTitleLabel("Label1", {kTitleLeft + 3, kFirstLineTop - 1}, kNavy);
    Label2 = makeTitleLabel("Label2", {kTitleLeft, kFirstLineTop}, kTitleColour);
    Label3 = makeTitleLabel("Label3", {kTitleLeft, kSecondLineTop}, kNavy);
    Label4 = makeTitleLabel("Label4", {kTitleLeft + 3, kSecondLineTop - 1}, kTitleColour);

    SpeedButton1 = makeButton("SpeedButton1", QStringLiteral("Authors"));
    SpeedButton2 = makeButton("SpeedButton2", QStringLiteral("Abstract"));
    SpeedButton3 = makeButton("SpeedButton3", QStringLiteral("List"));
    SpeedButton4 = makeButton("SpeedButton4", QStringLiteral("Content"));
    SpeedButton5 = makeButton("SpeedButton5", QStringLiteral("Help"));
    auto* row = new QWidget(this);
    row->setGeometry(20, 600, 968, 60);
    auto* layout = new QHBoxLayout(row);
    QWidget* previous = nullptr;
    // Left to right, which is also the keyboard's order.
    for (QPushButton* button :
         {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton5, SpeedButton4}) {
        button->setParent(row);
        button->setFont(timesBold(27));
        button->setStyleSheet(
            QStringLiteral("QPushButton { color: navy; border: 2px solid transparent; }"
                           "QPushButton:focus { border-color: navy; }"));
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(button);
        if (previous) {
            setTabOrder(previous, button);
        }
        previous = button;
    }

    onClick(SpeedButton1, [this] { SpeedButton1Click(); });
    onClick(SpeedButton2, [this] { SpeedButton2Click(); });
    onClick(SpeedButton3, [this] { SpeedButton3Click(); });
    onClick(SpeedButton4, [this] { SpeedButton4Click(); });
    onClick(SpeedButton5, [this] { SpeedButton5Click(); });
}

QLabel* Tform7::makeTitleLabel(const char* name, QPoint position, const QColor& colour) {
    QLabel* label = makeLabel(name, QStringLiteral("Заголовок учебника"));
    label->setGeometry(QRect(position, QSize(985, 90)));
    label->setAlignment(Qt::AlignCenter);
    label->setFont(timesBold(47));
    label->setAttribute(Qt::WA_TranslucentBackground);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

void Tform7::FormShow() {
    registerFont();
    // The picture is a BMP, which Qt reads itself; only another format, under that name,
    // sends Qt to its image plugins, each a library to load.
    QByteArray bytes = fileBytes(context.path(content::titleBackground));
    QBuffer buffer(&bytes);
    QImageReader bmp(&buffer, "BMP");
    bmp.setAutoDetectImageFormat(false);
    QImage picture = bmp.read();
    if (picture.isNull()) {
        picture = QImage::fromData(bytes);
    }
    const QPixmap background = QPixmap::fromImage(std::move(picture));
    Image1->setPixmap(background);

    const coursedb::CourseRecord record = context.db.courseRecord();
    Label1->setText(QString::fromStdString(record.zagolovok));
    Label2->setText(Label1->text());
    Label3->setText(QString::fromStdString(record.zagolovok2));
    Label4->setText(Label3->text());

    context.texts.open(context.path(content::interfaceTextTable));

    const bool endsRun = !record.base.value_or(false);
    if (endsRun) {
        unregisterFont();
    }
    context.lang = content::languageOfKazFlag(record.kaz);
    context.pages.setLanguage(context.lang);
    context.messages.setLanguage(context.lang);
    if (endsRun) {
        // The run ends once the texts are on the screens; no other screen is shown. The
        // reason goes to standard error, so a teacher can tell a switched-off course from a
        // damaged course database.
        qWarning().noquote() << QString::fromStdString(
                                    context.path(content::courseDatabase).string())
                             << ":"
                             << (record.base ? "the course record's \"base\" is false: the "
                                               "course is switched off, so the program ends"
                                             : "the course record's \"base\" has no value (the "
                                               "course database may be damaged), so the "
                                               "program ends");
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
    applyAllTexts(context);
}

void Tform7::FormClose() {
    unregisterFont();
    context.endRun();
}

void Tform7::registerFont() {
    if (fontId_ < 0) {
        fontId_ =
            QFontDatabase::addApplicationFontFromData(fileBytes(context.path(content::courseFont)));
    }
}

void Tform7::unregisterFont() {
    if (fontId_ >= 0) {
        QFontDatabase::removeApplicationFont(fontId_);
        fontId_ = -1;
    }
}

void Tform7::SpeedButton1Click() {
    hide();
    context.show(ScreenRole::Authors);
}

void Tform7::SpeedButton2Click() {
    hide();
    context.show(ScreenRole::Abstract);
}

void Tform7::SpeedButton3Click() {
    hide();
    context.screen(ScreenRole::Browser)
        .setWindowTitle(
            QString::fromStdString(browserCaption(context.texts, context.lang, BrowserMode::List)));
    context.showModal(ScreenRole::Browser);
}

void Tform7::SpeedButton4Click() {
    hide();
    context.show(ScreenRole::WorkMode);
}

void Tform7::SpeedButton5Click() {
    hide();
    context.session.helpPage = HelpPage::HelpFile;
    context.show(ScreenRole::Help);
}
