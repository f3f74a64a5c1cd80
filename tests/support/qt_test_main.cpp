// main() of the test programs that need an application object (pictures, fonts, widgets).
// Without a display the offscreen platform is used, also while CTest lists the tests. Built
// with COURSEBOOK_TEST_PAGES, it also registers the course URL scheme, which page views need
// and which must be registered before the application object exists.
#ifdef COURSEBOOK_TEST_PAGES
#include "ui/course_pages.h"
#endif

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
#ifdef COURSEBOOK_TEST_PAGES
    CoursePages::registerUrlScheme();
#endif
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
