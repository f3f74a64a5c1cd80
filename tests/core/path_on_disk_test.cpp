#include "core/path_on_disk.h"

#include "scratch_dir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// What a Qt file dialog hands back for a path: its bytes as Qt shows them.
QString shownByQt(const fs::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

TEST(PathOnDisk, FindsTheBytesOfFolderNamesQtCannotShow) {
    const ScratchDir root;
    const fs::path cp1251 =
        root.path() / "\xCF\xF0\xE8\xEC\xE5\xF0" / "\xCA\xF3\xF0\xF1"; // Пример/Курс
    const fs::path utf8 = root.path() / "Пример" / "Курс";
    fs::create_directories(cp1251);
    fs::create_directories(utf8);
    // Two names that Qt shows alike ("\xCF\xF1" and "\xCF\xF2" both as two U+FFFD).
    fs::create_directories(root.path() / "twins" / "\xCF\xF1");
    fs::create_directories(root.path() / "twins" / "\xCF\xF2");

    EXPECT_EQ(pathOnDisk(shownByQt(cp1251)), cp1251);
    EXPECT_EQ(pathOnDisk(shownByQt(utf8)), utf8);
    const fs::path missing = root.path() / "missing" / "folder";
    EXPECT_EQ(pathOnDisk(shownByQt(missing)), missing);
    // Ambiguous: the name stays as Qt spelled it, and opening it reports the missing folder.
    const QString twin = shownByQt(root.path() / "twins" / "\xCF\xF1");
    EXPECT_FALSE(fs::exists(pathOnDisk(twin)));
}

} // namespace
