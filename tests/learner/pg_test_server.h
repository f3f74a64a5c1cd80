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

// The URI of `database` on the cluster ("records" or "migration").
inline std::string uri(const std::string& database = "records") {
    std::string text = firstLine(stateFolder() + "/uri-template");
    return text.replace(text.find("DATABASE"), 8, database);
}

// Stops or starts the cluster's server (pg_cluster.sh stop|start); true when it did.
inline bool server(const char* command) {
    const std::string state = stateFolder();
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl("/bin/sh", "sh", PG_CLUSTER_SCRIPT, command, state.c_str(), nullptr);
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace pg_test

#define PG_TEST_SERVER_OR_SKIP()                                                                   \
    do {                                                                                           \
        if (const std::string reason = pg_test::skipReason(); !reason.empty())                     \
            GTEST_SKIP() << reason;                                                                \
    } while (false)
