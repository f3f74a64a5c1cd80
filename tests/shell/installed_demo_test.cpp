// Started without a course folder, an installed program finds the demo course installed beside
// it, in the desktop's language first.
#include "core/startup.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

TEST(Startup, InstalledProgramFindsTheDemoInTheDesktopsLanguage) {
    const fs::path prefix = fs::temp_directory_path() / "installed_demo_test_prefix";
    fs::remove_all(prefix);
    const fs::path bin = prefix / "bin";
    const fs::path share = prefix / "share" / "coursebook";
    fs::create_directories(bin);
    EXPECT_EQ(applicationDirectory(std::nullopt, bin, QLocale::Kazakh), std::nullopt);
    for (const char* language : {"kazakh", "russian", "english"}) {
        fs::create_directories(share / (std::string("demo-") + language));
        std::ofstream(share / (std::string("demo-") + language) / "unit.mdb") << "";
    }
    EXPECT_EQ(applicationDirectory(std::nullopt, bin, QLocale::Kazakh), share / "demo-kazakh");
    EXPECT_EQ(applicationDirectory(std::nullopt, bin, QLocale::Russian), share / "demo-russian");
    EXPECT_EQ(applicationDirectory(std::nullopt, bin, QLocale::German), share / "demo-english");
    // A language not installed gives way to the others.
    fs::remove_all(share / "demo-kazakh");
    EXPECT_EQ(applicationDirectory(std::nullopt, bin, QLocale::Kazakh), share / "demo-russian");
    // A course shipped with the program in its own folder still comes first.
    std::ofstream(bin / "unit.mdb") << "";
    EXPECT_EQ(applicationDirectory(std::nullopt, bin, QLocale::Kazakh), bin);
    fs::remove_all(prefix);
}
