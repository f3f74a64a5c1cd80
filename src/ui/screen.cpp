#include "ui/screen.h"

#include "ui/page_view.h"
#include "ui/rtf_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMoveEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>

// What scaling changes, as the design made it, so that every scaling starts from the design.
class ScreenDesign {
public:
    explicit ScreenDesign(QWidget* screen) {
        widgets_.push_back(capture(screen));
        for (QWidget* widget : screen->findChildren<QWidget*>()) {
            widgets_.push_back(capture(widget));
        }
        for (QLayout* layout : screen->findChildren<QLayout*>()) {
            layouts_.push_back({layout, layout->contentsMargins(), layout->spacing()});
        }
    }

    void scale(double factor) const {
        const auto by = [factor](int value) { return int(std::lround(value * factor)); };
        for (const Widget& design : widgets_) {
            QWidget* widget = design.widget;
            if (!widget) {
                continue;
            }
            QFont font = design.font;
            if (font.pixelSize() > 0) {
                font.setPixelSize(std::max(1, by(font.pixelSize())));
            } else {
                font.setPointSizeF(font.pointSizeF() * factor);
            }
            if (design.ownFont) {
                widget->setFont(font);
            }
            if (!design.styleSheet.isEmpty()) {
                widget->setStyleSheet(scaledStyleSheet(design.styleSheet, factor));
            }
            widget->setMinimumSize(by(design.minimum.width()), by(design.minimum.height()));
            widget->setMaximumSize(scaledLimit(design.maximum.width(), factor),
                                   scaledLimit(design.maximum.height(), factor));
            if (widget->parentWidget()) {
                widget->setGeometry(by(design.geometry.x()), by(design.geometry.y()),
                                    by(design.geometry.width()), by(design.geometry.height()));
            }
            if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                button->setIconSize(design.iconSize * factor);
            }
        }
        for (const Layout& design : layouts_) {
            if (design.layout) {
                const QMargins m = design.margins;
                design.layout->setContentsMargins(by(m.left()), by(m.top()), by(m.right()),
                                                  by(m.bottom()));
                if (design.spacing >= 0) {
                    design.layout->setSpacing(by(design.spacing));
                }
            }
        }
    }

private:
    struct Widget {
        QPointer<QWidget> widget;
        QRect geometry;
        QSize minimum;
        QSize maximum;
        QFont font;
        bool ownFont;
        QString styleSheet;
        QSize iconSize;
    };
    struct Layout {
        QPointer<QLayout> layout;
        QMargins margins;
        int spacing;
    };

    static Widget capture(QWidget* widget) {
        const auto* button = qobject_cast<QAbstractButton*>(widget);
        // A top-level screen always scales its font, so that the controls that inherit it do.
        const bool ownFont = widget->isWindow() || widget->testAttribute(Qt::WA_SetFont);
        return {widget,
                widget->geometry(),
                widget->minimumSize(),
                widget->maximumSize(),
                widget->font(),
                ownFont,
                widget->styleSheet(),
                button ? button->iconSize() : QSize()};
    }

    static int scaledLimit(int limit, double factor) {
        return limit >= QWIDGETSIZE_MAX ? QWIDGETSIZE_MAX : int(std::lround(limit * factor));
    }

    // Every size in points or pixels ("bold 14pt", "border: 2px") scaled.
    static QString scaledStyleSheet(const QString& sheet, double factor) {
        static const QRegularExpression size(QStringLiteral("(\\d+(?:\\.\\d+)?)(pt|px)\\b"));
        QString scaled;
        qsizetype from = 0;
        for (auto match = size.globalMatch(sheet); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            scaled += sheet.mid(from, found.capturedStart() - from);
            const double value = found.captured(1).toDouble() * factor;
            scaled += QString::number(found.captured(2) == QLatin1String("px")
                                          ? std::max(1.0, std::round(value))
                                          : std::round(value * 10) / 10) +
                      found.captured(2);
            from = found.capturedEnd();
        }
        return scaled + sheet.mid(from);
    }

    std::vector<Widget> widgets_;
    std::vector<Layout> layouts_;
};

Screen::Screen(App& app, const char* className, QSize clientSize)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      context(app) {
    setObjectName(QString::fromLatin1(className));
    setFixedSize(clientSize);
    designSize_ = clientSize;
    // A shortcut of the window rather than a key handler: the keys typed in a page view go to
    // the page, which keeps Escape for itself.
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, [this] { escapePressed(); });
}

Screen::~Screen() = default;

void Screen::showModal() {
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    const auto hidden = connect(this, &Screen::destroyed, &loop, &QEventLoop::quit);
    show();
    struct HideWatcher : QObject {
        QEventLoop* loop;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Hide) {
                loop->quit();
            }
            return false;
        }
    } watcher;
    watcher.loop = &loop;
    installEventFilter(&watcher);
    if (isVisible()) {
        loop.exec();
    }
    removeEventFilter(&watcher);
    disconnect(hidden);
    setWindowModality(Qt::NonModal);
}

QLabel* Screen::makeLabel(const char* name, const QString& text) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QPushButton* Screen::makeButton(const char* name, const QString& text) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setFlat(true);
    return button;
}

PageView* Screen::makePageView(const char* name) {
    auto* view = new PageView(context.pages, this);
    view->setObjectName(QString::fromLatin1(name));
    return view;
}

void Screen::fillWindow(QWidget* widget) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(widget);
}

void Screen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) {
        return;
    }
    fitDisplay();
    leftWhileShown_ = false;
    guard([this] { FormShow(); });
    // Activation follows once the window is up, as it does for a window the learner sees.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isVisible()) {
                guard([this] { FormActivate(); });
            }
        },
        Qt::QueuedConnection);
}

void Screen::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    leftWhileShown_ = false;
}

void Screen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isVisible()) {
        return;
    }
    fitFrame();
    if (!isActiveWindow()) {
        // Only another screen counts as leaving: a message box shown from this screen does not.
        leftWhileShown_ = qobject_cast<Screen*>(QApplication::activeWindow()) != nullptr;
    } else if (leftWhileShown_) {
        leftWhileShown_ = false;
        guard([this] { FormActivate(); });
    }
}

void Screen::closeEvent(QCloseEvent* event) {
    event->accept();
    guard([this] { FormClose(); });
}

QMargins Screen::frameMargins() const {
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (frame.isNull()) {
        return context.screenFrame;
    }
    context.screenFrame = frame;
    return frame;
}

void Screen::fitDisplay() {
    const QScreen* display = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!display || !windowHandle()) {
        return;
    }
    const QRect available = display->availableGeometry();
    const QMargins frame = frameMargins();
    const QSize room = available.size().shrunkBy(frame);
    const double factor = std::min({1.0, double(room.width()) / designSize_.width(),
                                    double(room.height()) / designSize_.height()});
    if (std::abs(factor - scale_) > 1e-6) {
        scaleTo(factor);
    }
    // Centred until the window manager has framed it once; at every showing the whole frame,
    // title bar and close box included, kept inside the available area.
    QRect placed(pos(), size().grownBy(frame));
    if (centring_) {
        placed.moveCenter(available.center());
        centring_ = windowHandle()->frameMargins().isNull();
    }
    placed.moveRight(std::min(placed.right(), available.right()));
    placed.moveBottom(std::min(placed.bottom(), available.bottom()));
    placed.moveLeft(std::max(placed.left(), available.left()));
    placed.moveTop(std::max(placed.top(), available.top()));
    // The client area goes inside the frame's corner (the window keeps its corner where it is
    // put when the window manager frames it).
    windowHandle()->setPosition(placed.topLeft() + QPoint(frame.left(), frame.top()));
    placedWithFrame_ = frame;
}

void Screen::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (event->spontaneous()) {
        fitFrame();
    }
}

void Screen::fitFrame() {
    // Once the window manager has framed the window (it is then moved or activated), or when
    // it has changed the frame, the window is fitted again with the frame drawn.
    if (!isVisible() || !windowHandle()) {
        return;
    }
    const QMargins frame = windowHandle()->frameMargins();
    if (!frame.isNull() && frame != placedWithFrame_) {
        fitDisplay();
    }
}

void Screen::scaleTo(double factor) {
    if (!design_) {
        design_ = std::make_unique<ScreenDesign>(this);
    }
    scale_ = factor;
    design_->scale(factor);
    // Documents and pages are drawn at the screen's scale too: a question keeps its lines beside
    // its marks, a page its size beside the labels.
    for (RtfView* view : findChildren<RtfView*>()) {
        view->setScale(factor);
    }
    for (PageView* view : findChildren<PageView*>()) {
        view->setScale(factor);
    }
    setFixedSize(designSize_ * factor);
    // The style's frames and paddings and the fonts' whole sizes do not shrink in proportion, so
    // a scaled layout may ask for more room than the scaled window has: the page views, which
    // stretch, give it up rather than be cut off at the window's edge.
    if (layout()) {
        layout()->activate();
        const QSize excess = layout()->totalMinimumSize() - size();
        for (PageView* view : findChildren<PageView*>()) {
            view->setMinimumSize(std::max(0, view->minimumWidth() - std::max(0, excess.width())),
                                 std::max(0, view->minimumHeight() - std::max(0, excess.height())));
        }
    }
}

void Screen::setCaption(QLabel* caption, std::initializer_list<QWidget*> controls) {
    captions_.push_back({caption, controls});
    caption->installEventFilter(this);
    nameControlsByCaptions();
}

void Screen::nameControlsByCaptions() {
    for (const Caption& caption : captions_) {
        for (QWidget* control : caption.controls) {
            control->setAccessibleName(caption.label->text());
        }
    }
}

bool Screen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        for (const Caption& caption : captions_) {
            if (caption.label != watched) {
                continue;
            }
            for (QWidget* control : caption.controls) {
                auto* option = qobject_cast<QRadioButton*>(control);
                if (option && option->isVisible() && option->isEnabled()) {
                    option->setFocus(Qt::MouseFocusReason);
                    option->click();
                }
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Screen::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // As in a dialog: a focused push button is pressed itself (Enter on Forward steps
        // forward); elsewhere (a field, a check box) Enter presses the main button.
        QAbstractButton* button = qobject_cast<QPushButton*>(focusWidget());
        if (!button) {
            button = mainButton_ ? mainButton_ : qobject_cast<QAbstractButton*>(focusWidget());
        }
        if (button && button->isVisible() && button->isEnabled()) {
            button->click();
            return;
        }
        break;
    }
    case Qt::Key_Escape:
        // A key sent to a window that is not the active one passes the window's shortcuts by.
        escapePressed();
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void Screen::escapePressed() {
    if (windowFlags().testFlag(Qt::WindowCloseButtonHint)) {
        close();
    }
}
