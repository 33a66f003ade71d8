// The launcher of the start-up benchmark: `bench_startup_spawner ROUNDS ARGV... [-- ARGV...]...`
// starts each command once per round, in rotating order, with posix_spawn and reaps it with
// wait4, and prints one line per run: "<case> <wall us> <cpu us> <peak KiB> <status>".
//
// It is its own program, linked statically and using nothing but the C library, because a
// child's peak memory as wait4 reports it is never below the size of the process that started
// it (the kernel counts the parent's pages at the fork and again at the exec), and a small
// parent is also what a shell is.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {

double microseconds(const timeval& time) { return time.tv_sec * 1e6 + time.tv_usec; }

double now_us() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

// Runs one command with standard input, output and error on /dev/null and prints its line.
bool run_once(int index, char** argv) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd = 0; fd <= 2; ++fd) {
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    }
    double start = now_us();
    pid_t child = 0;
    int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        std::fprintf(stderr, "bench_startup: cannot start %s: %s\n", argv[0], std::strerror(failed));
        return false;
    }
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR) return false;
    }
    double wall = now_us() - start;
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::printf("%d %.0f %.0f %ld %d\n", index, wall, microseconds(usage.ru_utime) + microseconds(usage.ru_stime),
                usage.ru_maxrss, code);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_startup_spawner ROUNDS ARGV... [-- ARGV...]...\n");
        return 2;
    }
    int rounds = std::atoi(argv[1]);
    // Each case's argument vector, cut out of ours in place: every "--" becomes its end.
    auto** cases = static_cast<char***>(std::calloc(static_cast<std::size_t>(argc), sizeof(char**)));
    int count = 0;
    cases[count++] = argv + 2;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            argv[i] = nullptr;
            cases[count++] = argv + i + 1;
        }
    }
    for (int round = 0; round < rounds; ++round) {
        for (int i = 0; i < count; ++i) {
            int index = (i + round) % count;
            if (!run_once(index, cases[index])) return 1;
        }
    }
    return 0;
}
