#pragma once
// The throw-away PostgreSQL cluster the CTest fixture `pg_cluster` starts for the server store's
// tests (tests/learner/pg_cluster.sh): its state folder comes in COURSEBOOK_PG_STATE. A test that
// needs it calls PG_TEST_SERVER_OR_SKIP(), which skips with the reason when no cluster runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace pg_test {

inline std::string stateFolder() {
    const char* state = std::getenv("COURSEBOOK_PG_STATE");
    return state != nullptr ? state : "";
}

inline std::string firstLine(const std::string& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// Why there is no server, or empty when there is one.
inline std::string skipReason() {
    if (stateFolder().empty())
        return "COURSEBOOK_PG_STATE is not set: run through ctest, whose fixture starts a cluster";
    const std::string reason = firstLine(stateFolder() + "/skip");
    if (!reason.empty())
        return reason;
    if (firstLine(stateFolder() + "/uri").empty())
        return "the test cluster has not started (" + stateFolder() + ")";
    return "";
}

// The URI of `database` on the cluster ("records", "migration" or one freshDatabase() made).
inline std::string uri(const std::string& database = "records") {
    std::string text = firstLine(stateFolder() + "/uri-template");
    return text.replace(text.find("DATABASE"), 8, database);
}

// Runs pg_cluster.sh `command` on the cluster, with `name` after it when given; true when it
// ended well.
inline bool cluster(const char* command, const std::string& name = "") {
    const std::string state = stateFolder();
    const pid_t child = ::fork();
    if (child == 0) {
        if (name.empty())
            ::execl("/bin/sh", "sh", PG_CLUSTER_SCRIPT, command, state.c_str(), nullptr);
        else
            ::execl("/bin/sh", "sh", PG_CLUSTER_SCRIPT, command, state.c_str(), name.c_str(),
                    nullptr);
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Stops or starts the cluster's server; true when it did.
inline bool server(const char* command) {
    return cluster(command);
}

// Makes the database `name` afresh (empty) on the cluster; true when it did.
inline bool freshDatabase(const std::string& name) {
    return cluster("database", name);
}

} // namespace pg_test

#define PG_TEST_SERVER_OR_SKIP()                                                                   \
    do {                                                                                           \
        if (const std::string reason = pg_test::skipReason(); !reason.empty())                     \
            GTEST_SKIP() << reason;                                                                \
    } while (false)
