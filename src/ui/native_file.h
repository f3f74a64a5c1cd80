#pragma once
// Files named by the system's own path bytes, handed to Qt. A course folder unzipped from a
// Windows archive may have a name that is not valid UTF-8 (cp1251 bytes); a QString cannot
// hold such a name, so every file of a course that Qt reads is opened here by its
// std::filesystem path and given to Qt already open (or read).
#include <QByteArray>

#include <filesystem>
#include <optional>

class QFile;
class QObject;

// The whole file; nullopt when it cannot be read.
std::optional<QByteArray> readNativeFile(const std::filesystem::path& file);

// The file open for reading, owned by `parent`; nullptr when it cannot be opened. Its
// fileName() is empty: name the file by `file` itself.
QFile* openNativeFile(const std::filesystem::path& file, QObject* parent);
