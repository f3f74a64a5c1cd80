/*
 * Gives each test its own temporary folder, named from the process id and a per-process atomic
 * counter so no two ScratchDirs in one process share a name. The destructor deletes the whole
 * tree. readFile and writeFile move whole files as raw bytes.
 */
#include "scratch_dir.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

ScratchDir::ScratchDir() {
    static std::atomic<unsigned> counter{0};
    path_ = fs::temp_directory_path() /
            ("coursebook-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(path_); // left by an earlier process with the same number
    fs::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    // The error_code overload reports failure through `ignored` instead of throwing, so a folder
    // that cannot be removed never makes the destructor throw.
    fs::remove_all(path_, ignored);
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, std::string_view bytes) {
    // A bare file name has no parent path, so no folder is created for it.
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path());
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
