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

void App::setScreenMaker(ScreenMaker maker) {
    maker_ = std::move(maker);
}

void App::whenScreenMade(std::function<void(Screen&, ScreenRole)> made) {
    madeListeners_.push_back(std::move(made));
}

Screen& App::screen(ScreenRole role) const {
    Screen*& slot = byRole_[static_cast<std::size_t>(role)];
    if (slot != nullptr) {
        return *slot;
    }
    if (!maker_) {
        throw std::logic_error("no screen maker for the role " +
                               std::string(screenClassName(role)));
    }
    // The App hands itself to the screens it makes; screens reach it as their context.
    App& self = const_cast<App&>(*this);
    std::unique_ptr<Screen> made = maker_(self, role);
    slot = made.get();
    owned_.push_back(std::move(made));
    for (const auto& listener : madeListeners_) {
        listener(*slot, role);
    }
    return *slot;
}

const std::vector<QWidget*>& App::screens() const {
    if (screens_.size() != kScreenCount) {
        std::vector<QWidget*> all;
        for (std::size_t role = 0; role < kScreenCount; ++role) {
            all.push_back(&screen(static_cast<ScreenRole>(role)));
        }
        screens_ = std::move(all);
    }
    return screens_;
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
    for (std::size_t role = 0; role < kScreenCount; ++role) {
        if (screenClassName(static_cast<ScreenRole>(role)) == className) {
            return &screen(static_cast<ScreenRole>(role));
        }
    }
    return nullptr;
}
