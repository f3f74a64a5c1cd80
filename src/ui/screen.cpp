#include "ui/screen.h"

#include "ui/page_view.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

Screen::Screen(App& app, const char* className, QSize clientSize)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      context(app) {
    setObjectName(QString::fromLatin1(className));
    setFixedSize(clientSize);
}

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

void Screen::stackVertically(std::initializer_list<QWidget*> widgets) {
    auto* layout = new QVBoxLayout(this);
    for (QWidget* widget : widgets) {
        layout->addWidget(widget);
    }
}

void Screen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) {
        return;
    }
    if (!centred_) {
        if (const QScreen* display = QGuiApplication::primaryScreen()) {
            move(display->availableGeometry().center() - rect().center());
        }
        centred_ = true;
    }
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
