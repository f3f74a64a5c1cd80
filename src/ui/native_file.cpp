/*
 * Opens files with the system's open() on the path's own bytes and wraps the descriptor in a QFile
 * that then closes it. readNativeFile() uses openNativeFile() with no parent and frees the QFile
 * itself.
 */
#include "ui/native_file.h"

#include <QFile>

#include <memory>

#include <fcntl.h>
#include <unistd.h>

QFile* openNativeFile(const std::filesystem::path& file, QObject* parent) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return nullptr;
    }
    auto* opened = new QFile(parent);
    // A QFile that failed to open has not taken the descriptor, so it is closed here.
    if (!opened->open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        delete opened;
        return nullptr;
    }
    return opened;
}

std::optional<QByteArray> readNativeFile(const std::filesystem::path& file) {
    const std::unique_ptr<QFile> opened(openNativeFile(file, nullptr));
    if (!opened) {
        return std::nullopt;
    }
    QByteArray bytes = opened->readAll();
    if (opened->error() != QFileDevice::NoError) {
        return std::nullopt; // a folder, or a read that failed part way
    }
    return bytes;
}
