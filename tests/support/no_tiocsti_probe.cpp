// Runs a program where the kernel refuses every request to put input into a terminal (TIOCSTI),
// as in a sandbox that filters such calls:
//   no_tiocsti_probe PROGRAM ARGS...
// PROGRAM, found on PATH, runs in this process's place. 125 when the filter cannot be set or
// PROGRAM cannot be started.

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "support/refuse_tiocsti.hpp"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: no_tiocsti_probe PROGRAM ARGS...\n");
        return 125;
    }
    if (!harbrix::testing::refuse_tiocsti()) {
        std::fprintf(stderr, "no_tiocsti_probe: the filter could not be set: %s\n", std::strerror(errno));
        return 125;
    }
    ::execvp(argv[1], argv + 1);
    std::fprintf(stderr, "no_tiocsti_probe: %s: %s\n", argv[1], std::strerror(errno));
    return 125;
}
