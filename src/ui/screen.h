#pragma once
// Screen: the base of the 21 screens. A screen is a top-level window with only a close box,
// centred on the display, with a fixed client area; its objectName is its class name, and its
// controls are children named as the screen's members.
//
// Fitting the display: the client area given at construction is the design size, and the
// controls are laid out for it. When the display's available area (less the window frame) is
// smaller, as on a small or scaled display, the whole screen is scaled down to fit: the window,
// every control's place and size limits, fonts (style sheet sizes included), icons and layout
// spacing, uniformly, so the layout stays the design's; page views zoom their pages by the same
// factor. The window is placed by its frame: centred on the display, and at every showing kept,
// title bar and close box included, inside the display's available area. The frame is known
// once the window manager has framed the window; until then the last screen's frame stands in,
// and the screen is fitted again when the real one arrives.
//
// Keyboard: Enter (Return) presses the focused push button; elsewhere (a field, a check box) it
// presses the screen's main button when it has one (setMainButton), else the focused button
// (a check box, an option button). Escape, wherever the focus is in the window (a page view
// included), runs escapePressed(), which closes the screen when it has a close box. A caption label
// named by setCaption() gives its text, whenever the interface texts change, as the accessible name
// of the controls it stands for, and a click on it selects the option (radio button) among them.
//
// The handlers FormShow (each time the screen is shown), FormActivate (each time it becomes the
// active window: when it is shown, and when the learner returns to it from another window) and
// FormClose (the learner or another screen closes it) run through the error guard. Closing a
// screen only hides it; screens live as long as the App that created them.
#include "ui/app.h"
#include "ui/guard.h"

#include <QWidget>

#include <initializer_list>
#include <memory>
#include <vector>

class PageView;
class QAbstractButton;
class QLabel;
class QPushButton;

class Screen : public QWidget {
    Q_OBJECT
public:
    Screen(App& app, const char* className, QSize clientSize);
    ~Screen() override;

    // Shows the screen as a modal window and returns when it is hidden again.
    void showModal();

    // The client area the screen was designed for, and the factor it is shown at (1 when it
    // fits the display, less when it was scaled down to fit).
    QSize designSize() const { return designSize_; }
    double scale() const { return scale_; }

    // Gives each caption's text to the controls it stands for as their accessible name.
    void nameControlsByCaptions();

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
    // Enter presses `button` unless a push button has the focus (nullptr: the focused button).
    void setMainButton(QAbstractButton* button) { mainButton_ = button; }
    // `caption` names `controls` (accessible name) and selects the option among them on a
    // click.
    void setCaption(QLabel* caption, std::initializer_list<QWidget*> controls);
    // Escape: closes the screen when it has a close box and Escape closes it.
    virtual void escapePressed();

    // Lays `widget` over the whole client area.
    void fillWindow(QWidget* widget);

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    App& context;

private:
    struct Caption {
        QLabel* label;
        std::vector<QWidget*> controls;
    };
    // Scales the screen to `factor` of its design (1: the design itself).
    void scaleTo(double factor);
    // Fits the display and keeps the window, frame included, inside its available area.
    void fitDisplay();
    // The window manager's frame around this window, or around the last one it framed while
    // this one is not framed yet.
    QMargins frameMargins() const;
    // Fits the display again when the window manager's frame differs from the one the window
    // was placed with.
    void fitFrame();

    QSize designSize_;
    double scale_ = 1.0;
    std::unique_ptr<class ScreenDesign> design_; // the design values, kept once scaled
    QAbstractButton* mainButton_ = nullptr;
    std::vector<Caption> captions_;
    QMargins placedWithFrame_; // the frame the window was last placed with
    bool centring_ = true;     // until the window manager has framed the window
    bool leftWhileShown_ = false;
};

#include <QPushButton>

template <class Handler> void Screen::onClick(QPushButton* button, Handler handler) {
    connectGuarded(button, &QPushButton::clicked, this, context.messages, handler);
}
