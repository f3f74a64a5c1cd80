// The toolkit floor of start-up: a Qt Widgets + WebEngine program and nothing else. It registers
// a URL scheme with WebEngine before the application object exists (as a program that shows its
// own pages must), shows one 1009 x 729 window and ends the way coursebook-replay ends a
// one-step scenario: the step runs 10 ms after the event loop starts, the end comes 10 ms later,
// with _exit. Timed against coursebook-replay, the difference is the program's own start-up.
#include <QApplication>
#include <QTimer>
#include <QWebEngineUrlScheme>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

int main(int argc, char* argv[]) {
    QWebEngineUrlScheme scheme("floor");
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    QWebEngineUrlScheme::registerScheme(scheme);
    QApplication application(argc, argv);
    QWidget window;
    window.resize(1009, 729);
    window.show();
    constexpr int kStepDelayMs = 10;
    QTimer::singleShot(kStepDelayMs, [&window] {
        const int status = window.isVisible() ? 0 : 1;
        QTimer::singleShot(kStepDelayMs, [status] {
            std::fflush(stdout);
            ::_exit(status);
        });
    });
    return application.exec();
}
