#include "shell/course_chooser.h"

#include "core/path_on_disk.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSettings>
#include <QUrl>

#include <algorithm>

namespace fs = std::filesystem;

namespace {

const QString kRecentKey = QStringLiteral("recentCourses");
constexpr int kRecentLimit = 10;

QSettings settings() {
    return QSettings(QStringLiteral("coursebook"), QStringLiteral("coursebook"));
}

} // namespace

std::vector<fs::path> recentCourseFolders() {
    std::vector<fs::path> folders;
    for (const QVariant& entry : settings().value(kRecentKey).toList()) {
        folders.emplace_back(entry.toByteArray().toStdString());
    }
    return folders;
}

void rememberCourseFolder(const fs::path& courseDir) {
    std::vector<fs::path> folders = recentCourseFolders();
    std::erase(folders, courseDir);
    folders.insert(folders.begin(), courseDir);
    QVariantList entries;
    for (std::size_t i = 0; i < folders.size() && i < kRecentLimit; ++i) {
        entries.append(QByteArray::fromStdString(folders[i].native()));
    }
    settings().setValue(kRecentKey, entries);
}

std::optional<fs::path> chooseCourseFolder(content::Language language) {
    const std::vector<fs::path> recent = recentCourseFolders();
    QFileDialog dialog(nullptr, QString::fromUtf8(content::inLanguage(
                                    language, {"Выберите папку курса (в ней есть unit.mdb)",
                                               "Курс бумасын таңдаңыз (онда unit.mdb бар)",
                                               "Choose a course folder (it holds unit.mdb)"})));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setOption(QFileDialog::DontUseNativeDialog); // the recent courses show in its sidebar
    QList<QUrl> sidebar;
    QStringList history;
    for (const fs::path& folder : recent) {
        const QString shown = QFile::decodeName(QByteArray::fromStdString(folder.native()));
        sidebar.append(QUrl::fromLocalFile(shown));
        history.append(shown);
    }
    sidebar.append(QUrl::fromLocalFile(QDir::homePath()));
    dialog.setSidebarUrls(sidebar);
    dialog.setHistory(history);
    if (!recent.empty()) {
        dialog.setDirectory(history.first());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return pathOnDisk(dialog.selectedFiles().first());
}
