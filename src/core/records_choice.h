#pragma once
// Where the learners' records go: a records folder (core/records_folder.h) or a PostgreSQL server
// a school shares, named by a libpq connection URI. Said by `--records` or by `records=` in the
// configuration file: the user's ($XDG_CONFIG_HOME/coursebook/coursebook.conf, else
// ~/.config/coursebook/coursebook.conf), else the system's (/etc/xdg/coursebook/coursebook.conf),
// so that a school's technician sets every machine once. The command line wins. No widgets.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct RecordsChoice {
    std::optional<std::filesystem::path> folder; // a records folder; nullopt: the default one
    std::optional<std::string> server;           // a connection URI; nullopt: the folder's tables
    bool operator==(const RecordsChoice&) const = default;
};

// True for "postgresql://..." and "postgres://...", the two prefixes of a libpq URI.
bool isServerUri(std::string_view text);

// What a `--records` value or a `records=` setting says: a URI names a server, anything else a
// folder.
RecordsChoice recordsChoiceOf(const std::string& text);

// `records=` of the user's configuration file, else of the system's; nullopt when neither sets a
// non-empty value.
std::optional<std::string> configuredRecords();

// `commandLine` (--records) when given, else `configured`, else the default (both empty).
RecordsChoice chooseRecords(const std::optional<std::filesystem::path>& commandLine,
                            const std::optional<std::string>& configured);
