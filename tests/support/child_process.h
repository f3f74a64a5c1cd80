#pragma once
// Child processes for the tests that run several copies of the program's logic at once.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>

// Runs `body` in a child process and returns its pid. The child ends with _exit (status 1 when
// `body` threw), never returning into the test framework.
template <class Body> pid_t spawn(Body body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        int status = 0;
        try {
            body();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "child: %s\n", error.what());
            status = 1;
        }
        ::_exit(status);
    }
    return pid;
}

// Waits for the child `pid` to end; returns its wait status as waitpid gives it.
inline int waitFor(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}
