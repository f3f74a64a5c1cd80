#pragma once
// Screen: the base of the 21 screens. A screen is a top-level window with only a close box,
// centred on the display, with a fixed client area; its objectName is its class name, and its
// controls are children named as the screen's members.
//
// The handlers FormShow (each time the screen is shown), FormActivate (each time it becomes the
// active window: when it is shown, and when the learner returns to it from another window) and
// FormClose (the learner or another screen closes it) run through the error guard. Closing a
// screen only hides it; screens live as long as the App that created them.
#include "ui/app.h"
#include "ui/guard.h"

#include <QWidget>

#include <initializer_list>

class PageView;
class QLabel;
class QPushButton;

class Screen : public QWidget {
    Q_OBJECT
public:
    Screen(App& app, const char* className, QSize clientSize);

    // Shows the screen as a modal window and returns when it is hidden again.
    void showModal();

protected:
    virtual void FormShow() {}
    virtual void FormActivate() {}
    virtual void FormClose() {}

    // Runs a handler through the error guard.
    template <class Handler> void guard(Handler&& handler) {
        guarded(context.messages, std::forward<Handler>(handler));
    }
    // Connects a button's click to a handler run through the guard.
    template <class Handler> void onClick(QPushButton* button, Handler handler);

    // A child label or flat button named `name` with its design text.
    QLabel* makeLabel(const char* name, const QString& text);
    QPushButton* makeButton(const char* name, const QString& text);
    PageView* makePageView(const char* name);
    template <class Control> Control* makeControl(const char* name) {
        auto* control = new Control(this);
        control->setObjectName(QString::fromLatin1(name));
        return control;
    }
    // Lays the widgets out from top to bottom.
    void stackVertically(std::initializer_list<QWidget*> widgets);
    // Lays `widget` over the whole client area.
    void fillWindow(QWidget* widget);

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    App& context;

private:
    bool centred_ = false;
    bool leftWhileShown_ = false;
};

#include <QPushButton>

template <class Handler> void Screen::onClick(QPushButton* button, Handler handler) {
    connectGuarded(button, &QPushButton::clicked, this, context.messages, handler);
}
