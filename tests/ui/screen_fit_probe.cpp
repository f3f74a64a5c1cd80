// screen-fit-probe: shows every screen of a fixture course, one after another, on the display
// Qt was started with (QT_QPA_PLATFORM=offscreen:configfile=..., QT_SCALE_FACTOR) and checks
// that each window, frame included, lies inside the display's available area. Prints one line
// per screen; exit status 0 when all fit, 1 otherwise.
#include "app/program.h"
#include "fixture_course.h"
#include "ui/app.h"
#include "ui/course_pages.h"
#include "ui/message_boxes.h"
#include "ui/screen.h"

#include <QApplication>
#include <QScreen>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: screen-fit-probe WORK_DIR\n");
        return 2;
    }
    CoursePages::registerUrlScheme();
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "course";
    std::filesystem::remove_all(folder);
    FixtureCourse course;
    course.kaz = false;
    writeFixtureCourse(folder, course);
    MessageBoxes messages;
    messages.setObserver([&messages](const QString&) { messages.dismiss(); });
    const auto app = openCourse(folder, messages);
    if (!app) {
        return 2;
    }
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    std::printf("display %dx%d at scale %s: available %dx%d\n",
                QGuiApplication::primaryScreen()->size().width(),
                QGuiApplication::primaryScreen()->size().height(),
                qgetenv("QT_SCALE_FACTOR").constData(), available.width(), available.height());
    int failures = 0;
    for (std::size_t role = 0; role < kScreenCount; ++role) {
        Screen& screen = app->screen(static_cast<ScreenRole>(role));
        screen.show();
        // Taken while shown: a test screen of this course without questions leaves at once.
        const QRect frame = screen.frameGeometry();
        QApplication::processEvents();
        const bool fits = available.contains(frame);
        failures += fits ? 0 : 1;
        std::printf("%-10s design %4dx%-4d scale %.3f frame %4d,%-4d %4dx%-4d %s\n",
                    screen.objectName().toLatin1().constData(), screen.designSize().width(),
                    screen.designSize().height(), screen.scale(), frame.x(), frame.y(),
                    frame.width(), frame.height(), fits ? "fits" : "DOES NOT FIT");
        for (QWidget* shown : app->screens()) {
            shown->hide();
        }
        QApplication::processEvents();
    }
    return failures == 0 ? 0 : 1;
}
