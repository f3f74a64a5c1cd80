#pragma once
// ScratchDir: a fresh, empty folder for one test, under the system's temporary folder, named
// after the process and a counter so that tests running in parallel processes never share
// one; removed with everything in it when the ScratchDir goes.
#include <filesystem>
#include <string>
#include <string_view>

class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// The whole file as bytes; empty when it cannot be read.
std::string readFile(const std::filesystem::path& path);
// Writes `bytes` as the whole file, creating its folder when missing.
void writeFile(const std::filesystem::path& path, std::string_view bytes);
