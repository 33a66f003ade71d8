/*
 * Runs programs whose output is a pseudo-terminal and collects what they write there, with their
 * exit status. One runner starts harbrix with a fresh home and both output streams on the
 * terminal; the other takes any program, environment and starter, and can keep the errors apart in
 * a file. Both follow the same path: open the pair, start the child on the terminal side, close
 * the test's own copy of that side, read the controller until it ends, then work out the status. A
 * sanitizer's exit status fails the test in both.
 */
#include "support/terminal_run.hpp"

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
#include <fstream>
#include <iterator>

#include "support/run_harbrix.hpp"

namespace harbrix::testing {

namespace {

using namespace std::chrono_literals;

// The exit status the sanitizers are told to use in the child, as in run_harbrix.
constexpr int kSanitizerExit = 86;

// A pseudo-terminal of `columns` by 24 whose line feeds arrive as written, without the carriage
// returns a terminal adds; false (and the test fails) when none can be had.
bool open_terminal(unsigned short columns, int& controller, int& terminal) {
    winsize size{};
    // Set as the pair is opened, so the child finds this width the first time it asks.
    size.ws_col = columns;
    size.ws_row = 24;
    if (::openpty(&controller, &terminal, nullptr, nullptr, &size) != 0) {
        ADD_FAILURE() << "no pseudo-terminal: " << std::strerror(errno);
        return false;
    }
    // Neither side reaches a program by itself: each child is given the terminal as its streams.
    ::fcntl(controller, F_SETFD, FD_CLOEXEC);
    ::fcntl(terminal, F_SETFD, FD_CLOEXEC);
    termios settings{};
    ::tcgetattr(terminal, &settings);
    // With OPOST on, "a\n" would arrive at the controller as "a\r\n". The settings are read first
    // so that this flag alone changes.
    settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    ::tcsetattr(terminal, TCSANOW, &settings);
    return true;
}

// The null-ended array of C strings posix_spawn takes, over `texts`, which outlive it.
std::vector<char*> c_strings(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    // The pointers lead into the strings themselves, and a short string keeps its text inside its
    // own object: adding to `texts` or changing it afterwards could leave them dangling.
    for (auto& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

std::optional<StartedProgram> spawn_program(const std::vector<std::string>& command, const std::vector<std::string>& environment,
                                      const std::optional<std::string>& working_directory, const int (&streams)[3]) {
    // posix_spawn takes pointers to non-const characters, so the command and the environment are
    // copied into strings of this call.
    std::vector<std::string> argv_text = command;
    std::vector<char*> argv = c_strings(argv_text);
    std::vector<std::string> environment_text = environment;
    std::vector<char*> envp = c_strings(environment_text);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the order they are added and before the program is executed, so a
    // relative program path is looked up from the new folder.
    if (working_directory) posix_spawn_file_actions_addchdir_np(&actions, working_directory->c_str());
    // dup2 clears close-on-exec on the copy, which is how descriptors opened with that flag reach
    // the child as 0, 1 and 2. The copies are made in turn, so no stream may sit in an earlier
    // slot: with {5, 0, 6}, descriptor 0 would be replaced by 5 before it is copied to 1.
    for (int fd = 0; fd < 3; ++fd) posix_spawn_file_actions_adddup2(&actions, streams[fd], fd);
    pid_t pid = -1;
    // posix_spawn does not search PATH, so the command's first word must be a path. It returns its
    // error number, which is why the message uses `failed` and not errno.
    const int failed = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        ADD_FAILURE() << "could not start " << command.front() << ": " << std::strerror(failed);
        return std::nullopt;
    }
    // Called with false, it gives nothing while the child still runs; called with true, it blocks
    // until the end and always has a value, 0 if the wait itself fails. After it has given a
    // status the child is gone, so it is not to be called again.
    return StartedProgram{pid, [pid](bool wait) -> std::optional<int> {
                              int status = 0;
                              if (::waitpid(pid, &status, wait ? 0 : WNOHANG) == pid) return status;
                              return wait ? std::optional<int>(0) : std::nullopt;
                          }};
}

TerminalRun run_on_terminal(const std::vector<std::string>& args, unsigned short columns,
                            const std::vector<std::string>& env) {
    TerminalRun run;
    int controller = -1;
    int terminal = -1;
    if (!open_terminal(columns, controller, terminal)) return run;

    // Lives until this function returns, which is after the child has been waited for.
    TempDir home;
    const char* path = std::getenv("PATH");
    // Built from nothing: PATH is the one value taken from the test's own environment.
    std::vector<std::string> environment = {
        std::string("PATH=") + (path != nullptr ? path : "/usr/bin:/bin"),
        "HOME=" + home.str(),
        "LANG=C.UTF-8",
        "HARBRIX_CONFIG_HOME=" + home.str(),
        "ASAN_OPTIONS=exitcode=86:abort_on_error=0:detect_leaks=1",
        "UBSAN_OPTIONS=exitcode=86:halt_on_error=1:print_stacktrace=1"};
    // A given entry takes the place of the default of its name: the program would read the first.
    for (const std::string& entry : env) {
        // The '=' belongs to the name compared: "HOME=/x" replaces the default "HOME=..." but
        // would leave a "HOMEPAGE=..." alone. Of two given entries with one name, the later stays.
        const std::string name = entry.substr(0, entry.find('=')) + '=';
        std::erase_if(environment, [&](const std::string& default_entry) { return default_entry.starts_with(name); });
        environment.push_back(entry);
    }
    std::vector<std::string> argv_text = {harbrix_binary()};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv = c_strings(argv_text);
    std::vector<char*> envp = c_strings(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Input ends at once and is no terminal, unlike the two output streams.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, terminal, 1);
    posix_spawn_file_actions_adddup2(&actions, terminal, 2);
    posix_spawn_file_actions_addclose(&actions, terminal);
    posix_spawn_file_actions_addclose(&actions, controller);
    pid_t pid = -1;
    int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(terminal);
    // The test's copy of the terminal side is closed by now. While it stayed open, the controller
    // would not read as ended when the child exits, and the loop below would run to its deadline.
    if (spawned != 0) {
        ::close(controller);
        ADD_FAILURE() << "harbrix did not start: " << std::strerror(spawned);
        return run;
    }

    // The terminal reads as ended (EIO) once the child has closed its side. The bound only ends
    // a hang, within the minute a test may take at most.
    auto give_up = std::chrono::steady_clock::now() + 60s;
    std::array<char, 4096> buffer{};
    while (std::chrono::steady_clock::now() < give_up) {
        pollfd watched{controller, POLLIN, 0};
        // Waits a tenth of a second at most, so that the deadline is checked while the child is
        // silent.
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
    // The kill comes before the wait below, which would otherwise block on a child that hangs.
    if (std::chrono::steady_clock::now() >= give_up) {
        ::kill(pid, SIGKILL);
        ADD_FAILURE() << "harbrix did not finish";
    }
    ::waitpid(pid, &status, 0);
    // A death by signal is given as a shell gives it: SIGKILL, 9, becomes 137.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // The status alone decides, so a program that ended with 86 of its own accord would count as a
    // report too.
    if (run.status == kSanitizerExit) {
        ADD_FAILURE() << "harbrix ended with a sanitizer report:\n" << run.out;
    }
    return run;
}

}  // namespace harbrix::testing

namespace harbrix::testing {

RunResult run_with_terminal_output(const std::string& program, const std::vector<std::string>& args,
                                   const std::vector<std::pair<std::string, std::string>>& environment,
                                   const RunOptions& options, unsigned short columns,
                                   OnTerminal on_terminal) {
    // The default starter makes the program a direct child of the test.
    return run_with_terminal_output(program, args, environment, options, columns, on_terminal, spawn_program);
}

RunResult run_with_terminal_output(const std::string& program, const std::vector<std::string>& args,
                                   const std::vector<std::pair<std::string, std::string>>& environment,
                                   const RunOptions& options, unsigned short columns, OnTerminal on_terminal,
                                   const ProgramStarter& start) {
    // The loop has two things to watch, the terminal and the child, and either may end first.
    // Output goes first: the child's end is looked for when nothing is waiting to be read.
    RunResult run;
    int controller = -1;
    int terminal = -1;
    if (!open_terminal(columns, controller, terminal)) return run;

    // Input and errors go through files: with one stream to watch, nothing can fill a pipe
    // while the other is read.
    TempDir streams;
    const std::string input_path = options.input ? (streams.path() / "input").string() : "/dev/null";
    // The stream is a temporary, closed at the end of the statement, so the input is whole before
    // it is opened for reading.
    if (options.input) std::ofstream(input_path, std::ios::binary) << *options.input;
    const std::string error_path = (streams.path() / "error").string();
    const int input = ::open(input_path.c_str(), O_RDONLY | O_CLOEXEC);
    // For OutputAndErrors this is the terminal's own descriptor, which is why the closing below
    // compares the two: it must be closed just once.
    const int errors = on_terminal == OnTerminal::OutputAndErrors
                           ? terminal
                           : ::open(error_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    std::vector<std::string> environment_text;
    for (const auto& [name, value] : environment) environment_text.push_back(name + "=" + value);
    std::optional<StartedProgram> started;
    // If either file could not be opened nothing is started, and the failure is reported below as
    // a program that did not start.
    if (input >= 0 && errors >= 0) {
        const int descriptors[3] = {input, terminal, errors};
        started = start(launched_command(program, args, options), environment_text, options.working_directory,
                        descriptors);
    }
    if (input >= 0) ::close(input);
    if (errors >= 0 && errors != terminal) ::close(errors);
    ::close(terminal);
    if (!started) {
        ::close(controller);
        ADD_FAILURE() << "could not start " << program;
        return run;
    }
    const int pid = started->pid;

    // The terminal reads as ended (EIO) once every holder of its other side has closed it; a
    // child that left a process of its own holding it ends the read at its own end.
    const auto give_up = std::chrono::steady_clock::now() + options.timeout;
    std::array<char, 4096> buffer{};
    int status = 0;
    bool ended = false;
    bool timed_out = false;
    for (;;) {
        pollfd watched{controller, POLLIN, 0};
        // Once the child has ended, the poll does not wait: it just asks whether output is left.
        const int ready = ::poll(&watched, 1, ended ? 0 : 50);
        if (ready > 0) {
            ssize_t got = ::read(controller, buffer.data(), buffer.size());
            if (got > 0) {
                run.out.append(buffer.data(), static_cast<std::size_t>(got));
                continue;
            }
            if (got < 0 && errno == EINTR) continue;
            break;
        }
        if (ready < 0 && errno == EINTR) continue;
        // The child has been reaped and nothing more is waiting, so the read ends here even if
        // another process still holds the terminal.
        if (ended) break;
        if (const auto reaped = started->reap(false)) {
            status = *reaped;
            // The loop goes round again instead of stopping, to collect what the child wrote just
            // before it ended.
            ended = true;
        } else if (std::chrono::steady_clock::now() >= give_up) {
            ::kill(pid, SIGKILL);
            // Just a mark: the loop goes on until the killed child is reaped or the terminal ends,
            // and the failure is reported after that.
            timed_out = true;
        }
    }
    ::close(controller);
    // The terminal can end before the child does, when it closes its streams early; its status is
    // then still to be waited for. A child reaped in the loop must not be waited for twice.
    if (!ended) status = started->reap(true).value_or(0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // With the errors on the terminal this file was never made; the stream then fails to open and
    // `err` stays empty.
    std::ifstream error(error_path, std::ios::binary);
    run.err.assign(std::istreambuf_iterator<char>(error), std::istreambuf_iterator<char>());
    if (timed_out) {
        ADD_FAILURE() << program << " did not finish within " << options.timeout.count() << " ms";
    }
    if (run.status == kSanitizerExit) {
        ADD_FAILURE() << program << " ended with a sanitizer report:\n"
                      << (on_terminal == OnTerminal::OutputAndErrors ? run.out : run.err);
    }
    return run;
}

}  // namespace harbrix::testing
