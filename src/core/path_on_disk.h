#pragma once
// The folder on disk that a path from a Qt file dialog stands for. Qt shows a file name that is
// not valid UTF-8 (cp1251 bytes of a folder unzipped from a Windows archive) with U+FFFD in
// place of its bytes, and hands the chosen path back that way; turned into bytes again it names
// no file. Each such part of the path is matched here against the entries of its folder, as Qt
// would show them, to find the real bytes. No widgets.
#include <QString>

#include <filesystem>

// `chosen` as bytes on disk: where a part does not exist as spelled, the one entry of its
// folder that Qt would show with the same name takes its place. A part no entry matches, or
// that two entries match, stays as spelled (opening it then reports the missing folder).
std::filesystem::path pathOnDisk(const QString& chosen);
