// coursebook [COURSE_DIR]: plays the course folder COURSE_DIR (see shell/startup.h for the
// folder used when none is given). The run ends when the title screen closes.
#include "app/program.h"
#include "core/startup.h"
#include "ui/app.h"
#include "ui/course_pages.h"
#include "ui/message_boxes.h"

#include <QApplication>
#include <QCommandLineParser>

extern const char* const coursebookVersion;

int main(int argc, char* argv[]) {
    CoursePages::registerUrlScheme();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("coursebook"));
    QApplication::setApplicationVersion(QString::fromLatin1(coursebookVersion));
    QApplication::setQuitOnLastWindowClosed(false);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Plays an electronic course book."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("COURSE_DIR"),
                                 QStringLiteral("The course folder (holds unit.mdb)."));
    parser.process(application);

    std::optional<std::string> courseDir;
    if (!parser.positionalArguments().isEmpty()) {
        courseDir = parser.positionalArguments().first().toStdString();
    }
    MessageBoxes messages;
    const auto appDir =
        applicationDirectory(courseDir, QCoreApplication::applicationDirPath().toStdString());
    if (!appDir) {
        messages.show(QStringLiteral("No course folder: give one on the command line "
                                     "(coursebook COURSE_DIR)."));
        return 2;
    }
    const std::unique_ptr<App> app = openCourse(*appDir, messages);
    if (!app) {
        return 1;
    }
    app->start();
    return application.exec();
}
