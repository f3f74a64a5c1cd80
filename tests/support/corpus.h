#pragma once
// The public test corpus (RTF, dBASE and Access files with reference outputs made by
// independent tools). It lives outside the repository; its folder is the CMake cache variable
// COURSEBOOK_CORPUS_DIR, empty when the configure step found none. Tests that need it skip,
// saying why, when it is absent.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

// The corpus's subfolder `name` ("rtf", "dbf", "mdb"); empty when there is no corpus.
inline std::filesystem::path corpusFolder(const std::string& name) {
    const std::filesystem::path root = COURSEBOOK_CORPUS_DIR;
    if (root.empty() || !std::filesystem::is_directory(root / name)) {
        return {};
    }
    return root / name;
}

// Skips the test when the corpus subfolder `name` is absent, and names the reason.
#define SKIP_WITHOUT_CORPUS(name)                                                                  \
    if (corpusFolder(name).empty())                                                                \
    GTEST_SKIP() << "the test corpus (" << (name) << ") is not here: configure with "              \
                 << "-DCOURSEBOOK_CORPUS_DIR=<folder> to run this test"
