// coursebook [--records DIR|URI] [COURSE_DIR]: plays the course folder COURSE_DIR (see
// core/startup.h for the folder used when none is given, and core/records_choice.h and
// core/records_folder.h for where the learners' records go). --help and --version answer before any
// window exists. The run ends when the title screen closes.
#include "app/fallback_fonts.h"
#include "app/program.h"
#include "core/startup.h"
#include "shell/course_chooser.h"
#include "ui/app.h"
#include "ui/course_pages.h"
#include "ui/message_boxes.h"

#include <QApplication>
#include <QFile>
#include <QLocale>

#include <cstdio>

extern const char* const coursebookVersion;

namespace {

// The language of messages shown before a course has said its own: the desktop's.
content::Language desktopLanguage() {
    switch (QLocale::system().language()) {
    case QLocale::Russian:
        return content::Language::Russian;
    case QLocale::Kazakh:
        return content::Language::Kazakh;
    default:
        return content::Language::English;
    }
}

} // namespace

int main(int argc, char* argv[]) {
    // Answered from the bytes of argv, before Qt looks for a display.
    const CommandLine early = readCommandLine(argc, argv);
    if (early.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (early.version) {
        std::printf("coursebook %s\n", coursebookVersion);
        return 0;
    }

    CoursePages::registerUrlScheme();
    QApplication application(argc, argv); // takes Qt's own options (-platform ...) out of argv
    QApplication::setApplicationName(QStringLiteral("coursebook"));
    QApplication::setApplicationVersion(QString::fromLatin1(coursebookVersion));
    QApplication::setQuitOnLastWindowClosed(false);
    useFallbackFontsWithKazakhLetters();

    const CommandLine line = readCommandLine(argc, argv);
    if (!line.error.empty()) {
        std::fprintf(stderr, "coursebook: %s\n%s", line.error.c_str(), usageText().c_str());
        return 2;
    }
    const RecordsChoice records = chooseRecords(line.recordsDir, configuredRecords());
    MessageBoxes messages;
    messages.setLanguage(desktopLanguage());
    std::optional<std::filesystem::path> courseDir = applicationDirectory(
        line.courseDir, QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
    std::unique_ptr<App> app;
    if (courseDir) {
        app = openStartingCourse(*courseDir, messages, records);
        if (!app) {
            return 1;
        }
    }
    // A folder chosen that is no course is told, and the chooser comes back.
    while (!app) {
        messages.setLanguage(desktopLanguage());
        courseDir = chooseCourseFolder(messages.language());
        if (!courseDir) {
            return 0; // the learner closed the chooser
        }
        app = openStartingCourse(*courseDir, messages, records);
    }
    rememberCourseFolder(*courseDir);
    app->start();
    return application.exec();
}
