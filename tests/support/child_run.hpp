#pragma once
// Runs a piece of a test in a child process of its own, for what ends a process (a signal, a
// fault) or changes what a process holds (its signal mask, its handlers).

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace harbrix::testing {

// Runs `body` in a child process, which a signal may end: 128 + the signal, or the exit status.
// A fault's core dump would land in the tests' working folder: none is made.
inline int in_child(const std::function<void()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit no_core{0, 0};
        ::setrlimit(RLIMIT_CORE, &no_core);
        body();
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

}  // namespace harbrix::testing
