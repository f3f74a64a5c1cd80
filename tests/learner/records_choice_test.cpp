// Where the learners' records go: --records DIR or URI, else records= in the configuration file,
// else the default folder.
#include "core/records_choice.h"

#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

TEST(RecordsChoice, TheCommandLineWinsAndAUriNamesAServer) {
    const std::string uri = "postgresql://records.school.lan/school";
    const struct {
        std::optional<std::filesystem::path> commandLine;
        std::optional<std::string> configured;
        RecordsChoice chosen;
    } cases[] = {
        {std::nullopt, std::nullopt, {}},
        {"/srv/share", uri, {"/srv/share", std::nullopt}},
        {std::filesystem::path(uri), "/srv/share", {std::nullopt, uri}},
        {std::nullopt, uri, {std::nullopt, uri}},
        {std::nullopt, "postgres://db/school", {std::nullopt, "postgres://db/school"}},
        {std::nullopt, "/srv/share", {"/srv/share", std::nullopt}},
        // Only the two URI prefixes name a server: a folder may be called anything else.
        {std::nullopt, "postgresql:relative", {"postgresql:relative", std::nullopt}},
        {std::nullopt, "mysql://db/school", {"mysql://db/school", std::nullopt}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chooseRecords(c.commandLine, c.configured), c.chosen)
            << c.configured.value_or("-");
    }
}

TEST(RecordsChoice, TheUsersConfigurationFileIsRead) {
    ScratchDir config;
    std::filesystem::create_directories(config / "coursebook");
    std::ofstream(config / "coursebook" / "coursebook.conf")
        << "[General]\nrecords = postgresql:///school?host=/run/postgresql\n";
    ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    EXPECT_EQ(configuredRecords(), "postgresql:///school?host=/run/postgresql");
}
