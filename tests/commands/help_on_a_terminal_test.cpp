// Help on a real terminal: the binary runs with its output on a pseudo-terminal of a set width
// and wraps its help to it, while help sent to a pipe stays as it always was.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace {

using namespace std::chrono_literals;

struct TerminalRun {
    std::string out;
    int status = -1;
};

// Runs harbrix with standard output and standard error on a terminal `columns` wide, with the
// same sparse environment as run_harbrix plus `env`.
TerminalRun run_on_terminal(const std::vector<std::string>& args, unsigned short columns,
                            const std::vector<std::string>& env = {}) {
    TerminalRun run;
    int controller = -1;
    int terminal = -1;
    winsize size{};
    size.ws_col = columns;
    size.ws_row = 24;
    if (::openpty(&controller, &terminal, nullptr, nullptr, &size) != 0) {
        ADD_FAILURE() << "no pseudo-terminal: " << std::strerror(errno);
        return run;
    }
    // Line feeds arrive as written, without the carriage returns a terminal adds.
    termios settings{};
    ::tcgetattr(terminal, &settings);
    settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    ::tcsetattr(terminal, TCSANOW, &settings);

    TempDir home;
    const char* path = std::getenv("PATH");
    std::vector<std::string> environment = {
        std::string("PATH=") + (path != nullptr ? path : "/usr/bin:/bin"),
        "HOME=" + home.str(),
        "LANG=C.UTF-8",
        "HARBRIX_CONFIG_HOME=" + home.str(),
        "ASAN_OPTIONS=exitcode=86:abort_on_error=0:detect_leaks=1",
        "UBSAN_OPTIONS=exitcode=86:halt_on_error=1:print_stacktrace=1"};
    environment.insert(environment.end(), env.begin(), env.end());
    std::vector<std::string> argv_text = {harbrix_binary()};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& arg : argv_text) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, terminal, 1);
    posix_spawn_file_actions_adddup2(&actions, terminal, 2);
    posix_spawn_file_actions_addclose(&actions, terminal);
    posix_spawn_file_actions_addclose(&actions, controller);
    pid_t pid = -1;
    int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(terminal);
    if (spawned != 0) {
        ::close(controller);
        ADD_FAILURE() << "harbrix did not start: " << std::strerror(spawned);
        return run;
    }

    // The terminal reads as ended (EIO) once the child has closed its side.
    auto give_up = std::chrono::steady_clock::now() + 30s;
    std::array<char, 4096> buffer{};
    while (std::chrono::steady_clock::now() < give_up) {
        pollfd watched{controller, POLLIN, 0};
        if (::poll(&watched, 1, 100) <= 0) {
            continue;
        }
        ssize_t got = ::read(controller, buffer.data(), buffer.size());
        if (got > 0) {
            run.out.append(buffer.data(), static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(controller);
    int status = 0;
    if (std::chrono::steady_clock::now() >= give_up) {
        ::kill(pid, SIGKILL);
        ADD_FAILURE() << "harbrix did not finish";
    }
    ::waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

std::size_t widest_line(const std::string& text) {
    std::size_t widest = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        widest = std::max(widest, line.size());
    }
    return widest;
}

TEST(HelpOnATerminal, WrapsToTheTerminalWidth) {
    auto run = run_on_terminal({"backups", "-h"}, 60);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "An environment's backup status, and the fresh backups it has\n"
              "asked for\n"
              "\n"
              "Usage: harbrix backups [OPTIONS] [ENVIRONMENT] [COMMAND]\n"
              "\n"
              "Commands:\n"
              "  requests      The fresh backups this environment has asked\n"
              "                for, newest first\n"
              "  request-show  One fresh backup request, with its state and\n"
              "                any actionable failure\n"
              "  request       Ask for a fresh backup of the application\n"
              "                files and managed databases\n"
              "\n"
              "Arguments:\n"
              "  [ENVIRONMENT]  The environment whose backups to report\n"
              "\n"
              "Options:\n"
              "  -h, --help  Print help (see more with '--help')\n"
              "\n"
              "Global options:\n"
              "      --api-url <URL>\n"
              "          The API base URL, including its /api/v1 path [env:\n"
              "          HARBRIX_API_URL]\n"
              "\n"
              "      --token <TOKEN>\n"
              "          A bearer token to use instead of a stored\n"
              "          credential [env: HARBRIX_TOKEN]\n"
              "\n"
              "      --token-file <PATH>\n"
              "          Read the bearer token from a file, so it never\n"
              "          reaches argv\n"
              "\n"
              "      --token-stdin\n"
              "          Read the bearer token from stdin, so it never\n"
              "          reaches argv or the shell history\n"
              "\n"
              "      --company <SLUG>\n"
              "          The company a company-scoped command is about.\n"
              "          Without it: HARBRIX_COMPANY, then the company\n"
              "          `login --company` stored, then the account's only\n"
              "          company\n"
              "\n"
              "      --profile <NAME>\n"
              "          The stored credential profile to use [env:\n"
              "          HARBRIX_PROFILE]\n"
              "\n"
              "      --json\n"
              "          Print the answer as JSON\n"
              "\n"
              "      --dry-run\n"
              "          Describe the change a write would make, and send\n"
              "          nothing\n"
              "\n"
              "      --confirm\n"
              "          Make the change the command described\n");
}

TEST(HelpOnATerminal, ColumnsOverridesTheTerminalWidthWithinTheBounds) {
    auto narrow = run_on_terminal({"environment", "--help"}, 90, {"COLUMNS=50"});
    EXPECT_EQ(narrow.status, 0);
    EXPECT_LE(widest_line(narrow.out), 50u) << narrow.out;
    EXPECT_GT(widest_line(narrow.out), 40u) << narrow.out;

    // A tiny window still gets a readable minimum.
    auto tiny = run_on_terminal({"environment", "-h"}, 90, {"COLUMNS=5"});
    EXPECT_EQ(tiny.status, 0);
    EXPECT_LE(widest_line(tiny.out), 40u) << tiny.out;
    EXPECT_GT(widest_line(tiny.out), 30u) << tiny.out;
}

TEST(HelpOnATerminal, APipeGetsTheSameHelpWhateverColumnsSays) {
    auto plain = run_harbrix({"environment", "--help"});
    auto with_columns = run_harbrix({"environment", "--help"}, {.env = {{"COLUMNS", "50"}}});
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(with_columns.out, plain.out);
    EXPECT_GT(widest_line(plain.out), 100u) << "long lines stay unwrapped in a pipe";
}

}  // namespace
}  // namespace harbrix::testing
