#include "ui/app.h"

#include "common/data_error.h"
#include "content/course_path.h"
#include "ui/screen.h"

#include <QCoreApplication>
#include <QTimer>

App::App(content::CourseDir course, content::RecordsDir records, CopyFolder copy,
         std::unique_ptr<learner::RecordsStore> store, coursedb::CourseDb courseDb,
         MessageBoxes& messageBoxes)
    : courseDir(std::move(course)), recordsDir(std::move(records)), copyFolder(std::move(copy)),
      records(std::move(store)), messages(messageBoxes), db(std::move(courseDb)),
      pages(courseDir.path()) {}

App::~App() {
    // Screens go first, while everything they use still exists.
    while (!owned_.empty()) {
        owned_.pop_back();
    }
}

void App::add(ScreenRole role, std::unique_ptr<Screen> screen) {
    Screen*& slot = byRole_[static_cast<std::size_t>(role)];
    if (slot != nullptr || screens_.size() != static_cast<std::size_t>(role)) {
        throw std::logic_error("screens are added once each, in role order");
    }
    slot = screen.get();
    screens_.push_back(screen.get());
    owned_.push_back(std::move(screen));
}

Screen& App::screen(ScreenRole role) const {
    Screen* found = byRole_[static_cast<std::size_t>(role)];
    if (found == nullptr) {
        throw std::logic_error("no screen for the role " + std::string(screenClassName(role)));
    }
    return *found;
}

void App::show(ScreenRole role) const {
    screen(role).show();
}
void App::hide(ScreenRole role) const {
    screen(role).hide();
}
void App::close(ScreenRole role) const {
    screen(role).close();
}
void App::showModal(ScreenRole role) const {
    screen(role).showModal();
}

std::filesystem::path App::path(std::string_view fragment) const {
    return content::resolveCoursePath(courseDir.path(), fragment);
}

void App::start() {
    QTimer::singleShot(0, &screen(ScreenRole::Title), [this] { show(ScreenRole::Title); });
}

void App::endRun() {
    runEnded_ = true;
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

QWidget* App::screen(std::string_view className) const {
    for (QWidget* screen : screens_) {
        if (screen->objectName() == QLatin1String(className.data(), qsizetype(className.size()))) {
            return screen;
        }
    }
    return nullptr;
}
