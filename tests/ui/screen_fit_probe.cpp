// screen-fit-probe: shows every screen of a fixture course, one after another, on the display
// Qt was started with (QT_QPA_PLATFORM=offscreen:configfile=..., QT_SCALE_FACTOR) and checks
// that each window, frame included, lies inside the display's available area, and that the
// screen was scaled as a whole: its controls and page views inside the window, its pages zoomed
// by the screen's factor, its check boxes drawn whole. The content browser is shown with its
// page beside the tree. Prints one line per screen; exit status 0 when all fit, 1 otherwise.
#include "app/program.h"
#include "core/texts.h"
#include "fixture_course.h"
#include "ui/app.h"
#include "ui/course_pages.h"
#include "ui/message_boxes.h"
#include "ui/page_view.h"
#include "ui/screen.h"

#include <QApplication>
#include <QCheckBox>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

QString where(const QWidget* widget) {
    const QRect placed(widget->mapTo(widget->window(), QPoint()), widget->size());
    return QStringLiteral("%1 at %2,%3 %4x%5")
        .arg(widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                            : widget->objectName())
        .arg(placed.x())
        .arg(placed.y())
        .arg(placed.width())
        .arg(placed.height());
}

// What shows that the screen was not scaled as a whole; empty when nothing does. The controls
// are looked at once the screen's activation has laid them out.
QString scalingFault(const Screen& screen) {
    for (const QWidget* control : screen.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect placed(control->pos(), control->size());
        if (control->isVisibleTo(&screen) && !control->isWindow() &&
            !screen.rect().contains(placed)) {
            return where(control) + QStringLiteral(" reaches outside the window");
        }
    }
    for (const PageView* view : screen.findChildren<PageView*>()) {
        const QRect placed(view->mapTo(&screen, QPoint()), view->size());
        if (view->isVisibleTo(&screen) && !screen.rect().contains(placed)) {
            return where(view) + QStringLiteral(" reaches outside the window");
        }
        if (std::abs(view->scale() - screen.scale()) > 1e-6) {
            return where(view) + QStringLiteral(" zooms its page by %1").arg(view->scale());
        }
    }
    for (const QCheckBox* box : screen.findChildren<QCheckBox*>()) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.rect = box->rect();
        const QRect mark = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        if (!box->rect().contains(mark)) {
            return where(box) + QStringLiteral(" draws its box at %1,%2 %3x%4, cut off")
                                    .arg(mark.x())
                                    .arg(mark.y())
                                    .arg(mark.width())
                                    .arg(mark.height());
        }
    }
    return {};
}

} // namespace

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
        if (static_cast<ScreenRole>(role) == ScreenRole::Browser) {
            screen.setWindowTitle(
                QString::fromStdString(browserCaption(app->texts, app->lang, BrowserMode::Browse)));
        }
        screen.show();
        // Taken while shown: a test screen of this course without questions leaves at once.
        const QRect frame = screen.frameGeometry();
        QApplication::processEvents();
        const bool fits = available.contains(frame);
        const QString fault = scalingFault(screen);
        failures += fits && fault.isEmpty() ? 0 : 1;
        std::printf("%-10s design %4dx%-4d scale %.3f frame %4d,%-4d %4dx%-4d %s %s\n",
                    screen.objectName().toLatin1().constData(), screen.designSize().width(),
                    screen.designSize().height(), screen.scale(), frame.x(), frame.y(),
                    frame.width(), frame.height(), fits ? "fits" : "DOES NOT FIT",
                    fault.toUtf8().constData());
        for (QWidget* shown : app->screens()) {
            shown->hide();
        }
        QApplication::processEvents();
    }
    return failures == 0 ? 0 : 1;
}
