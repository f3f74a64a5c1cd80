/*
 * Installs on a screen an event filter that closes that screen on a plain Escape key press and
 * swallows the key; the filter is the screen's child, so it goes when the screen goes.
 */
#include "lesson/escape_closes.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {

class EscapeCloses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only Escape with no modifier closes; Shift+Escape or Ctrl+Escape passes on.
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
            static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
            static_cast<QWidget*>(watched)->close();
            return true;
        }
        return false;
    }
};

} // namespace

void closeOnEscape(QWidget& screen) {
    screen.installEventFilter(new EscapeCloses(&screen));
}
