/*
 * Sends test runs to one long-lived host process over a socket pair and falls back to a separate
 * start when the host cannot serve them. A request carries the run's settings and its three
 * standard streams; the answers are two numbers, first the run's pid and later its wait status.
 * One mutex, locked before the request and released once the status is read, keeps the answers of
 * different runs apart. A caller therefore has to reap each started run before the same thread
 * starts another through the host.
 */
#include "support/replay_host.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>

#include "platform/fd.hpp"
#include "support/run_harbrix.hpp"

extern char** environ;

namespace harbrix::testing {
namespace replay_host {
namespace {

// The exit status the sanitizers are told to use in the child, as in run_harbrix.
constexpr int kSanitizerExit = 86;

// What the host is started with of the runs' own environment: the variables read only at a
// process's start must be the same in each run it hosts.
bool read_at_start(const std::string& name) {
    // Matches LD_PRELOAD and ASAN_OPTIONS, for example, but not PATH.
    return name.starts_with("LD_") || name.ends_with("SAN_OPTIONS");
}

// Builds the child environment from default options and keeps only the variables a process reads
// at its start. Both the host's own start and the check in replay_host_for use this list, so they
// agree on what a hosted run may have.
std::vector<std::pair<std::string, std::string>> start_variables() {
    std::vector<std::pair<std::string, std::string>> variables;
    for (auto& entry : child_environment({}, "/")) {
        if (read_at_start(entry.first)) variables.push_back(std::move(entry));
    }
    return variables;
}

// Owns the host process and this side of its socket. The methods take no lock themselves: callers
// hold `mutex` around them.
class Host {
public:
    // The socket is closed before the wait, because waitpid blocks until the host exits and the
    // host should see its connection end first. A host given up by lost() is still reaped here,
    // since its pid is kept.
    ~Host() {
        if (control_ >= 0) ::close(control_);
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    }

    // The control socket of a running host, started if need be; -1 when none can be.
    int control() {
        if (control_ >= 0 || failed_) return control_;
        // Set ahead of the work so that each early return below leaves it set, and a start that
        // failed once is not tried again. Only a successful spawn clears it.
        failed_ = true;
        int pair[2];
        // SOCK_SEQPACKET keeps message boundaries, so a request or a number arrives as one unit
        // and needs no length in front.
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0) return -1;
        std::vector<std::string> environment = {"HARBRIX_TEST_REPLAY_HOST=3",
                                                "LD_PRELOAD=" + preload_into_harbrix(probe_binary("replay_host_preload.so"))};
        const char* path = std::getenv("PATH");
        environment.push_back(std::string("PATH=") + (path != nullptr ? path : "/usr/bin:/bin"));
        for (const auto& [name, value] : start_variables()) environment.push_back(name + "=" + value);
        std::vector<char*> envp;
        // The pointers lead into the strings of `environment`, which must not grow or change from
        // here until the spawn.
        for (auto& entry : environment) envp.push_back(entry.data());
        envp.push_back(nullptr);
        std::string program = harbrix_binary();
        char* argv[] = {program.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        // The duplicate at 3 does not carry close-on-exec, so it outlives the exec, while both
        // original ends close there. The 3 in HARBRIX_TEST_REPLAY_HOST is the same number.
        posix_spawn_file_actions_adddup2(&actions, pair[1], 3);
        // The signal handling a run of its own starts with (platform::run_process), whatever
        // this process ignores: each run the host forks keeps it.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (const int number : {SIGPIPE, SIGXFSZ, SIGINT, SIGTERM}) sigaddset(&defaults, number);
        sigset_t no_mask;
        sigemptyset(&no_mask);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setsigmask(&attributes, &no_mask);
        pid_t pid = -1;
        const int failed = ::posix_spawn(&pid, argv[0], &actions, &attributes, argv, envp.data());
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pair[1]);
        if (failed != 0) {
            ::close(pair[0]);
            return -1;
        }
        pid_ = pid;
        control_ = pair[0];
        failed_ = false;
        return control_;
    }

    // A number the host sent, or nothing when it is gone (or, without `wait`, has sent none yet).
    std::optional<int> receive(bool wait) {
        // An empty result has two meanings: no number yet, with the socket still open, or a closed
        // or broken connection, after which lost() has set control_ to -1. A further call after
        // that fails on the descriptor -1 and is empty again.
        int value = 0;
        for (;;) {
            const ssize_t got = ::recv(control_, &value, sizeof value, wait ? 0 : MSG_DONTWAIT);
            if (got == static_cast<ssize_t>(sizeof value)) return value;
            if (got < 0 && errno == EINTR) continue;
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return std::nullopt;
            lost();
            return std::nullopt;
        }
    }

    // The host went away: later runs start on their own.
    void lost() {
        if (control_ >= 0) ::close(control_);
        control_ = -1;
        failed_ = true;
    }

    // Public because a run holds it across several calls, from control() to the receive of its
    // status.
    std::mutex mutex;

private:
    int control_ = -1;
    pid_t pid_ = -1;
    bool failed_ = false;
};

Host& host() {
    static Host the_host;
    return the_host;
}

// The umask this process runs under, which a start of its own would inherit.
mode_t current_umask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // For a line "Umask:", a tab and "0022", the offset 6 skips the label, strtoul skips the
        // tab, and base 8 gives 022. Reading it here leaves the mask alone, which other threads
        // share.
        if (line.starts_with("Umask:")) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    }
    // Without /proc: read it by setting it, and set it back at once.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// Starts the run in the host, whose lock `lock` holds; `own_group` puts it in a process group of
// its own, as platform::run_process does.
std::optional<StartedProgram> start(std::unique_lock<std::mutex> lock, const std::vector<std::string>& command,
                                    const std::vector<std::string>& environment,
                                    const std::optional<std::string>& working_directory, const int (&streams)[3],
                                    bool own_group) {
    Host& running = host();
    const int control = running.control();
    // Without a host each run starts on its own, as any other.
    if (control < 0) return spawn_program(command, environment, working_directory, streams);
    // Each field ends in a NUL, and each list has its count in front. Own group, umask 022, folder
    // /tmp, command {harbrix, x} and environment {A=b} become the fields 1, 22, /tmp, 2, harbrix,
    // x, 1, A=b. The order is part of the protocol with the host.
    std::string request;
    const auto field = [&](const std::string& text) {
        request += text;
        request.push_back('\0');
    };
    std::error_code ignored;
    field(own_group ? "1" : "0");
    field(fmt::format("{:o}", current_umask()));
    field(working_directory.value_or(std::filesystem::current_path(ignored).string()));
    field(std::to_string(command.size()));
    for (const auto& arg : command) field(arg);
    field(std::to_string(environment.size()));
    for (const auto& entry : environment) field(entry);
    iovec data{request.data(), request.size()};
    // CMSG_SPACE counts the padding after the three descriptors and sizes the buffer; CMSG_LEN
    // below leaves it out. The alignment lets the buffer be used as a cmsghdr.
    alignas(cmsghdr) char space[CMSG_SPACE(sizeof streams)];
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = space;
    message.msg_controllen = sizeof space;
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof streams);
    std::memcpy(CMSG_DATA(header), streams, sizeof streams);
    // SCM_RIGHTS gives the receiver its own duplicates, so the caller may close its streams once
    // start returns. MSG_NOSIGNAL turns a vanished host into an error here instead of a SIGPIPE
    // that could end the test process.
    if (::sendmsg(control, &message, MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) {
        running.lost();
        return spawn_program(command, environment, working_directory, streams);
    }
    const std::optional<int> pid = running.receive(true);
    if (!pid) return spawn_program(command, environment, working_directory, streams);
    // A negative number means the host answered but has no run to offer, so there is no second try
    // on its own.
    if (*pid < 0) return std::nullopt;
    // The host takes no other run until this one has ended and been reaped.
    auto held = std::make_shared<std::unique_lock<std::mutex>>(std::move(lock));
    // A unique_lock can only be moved, so the shared pointer is what makes this function copyable.
    // Call it on the thread that took the lock, as a std::mutex must be unlocked by its owner, and
    // call it until the run has ended: a status left unread would be taken for the next run's pid.
    return StartedProgram{*pid, [held](bool wait) -> std::optional<int> {
                              // The lock is given up with the status, so a repeated call returns 0
                              // rather than reading an answer that belongs to another run.
                              if (!held->owns_lock()) return 0;
                              const std::optional<int> status = host().receive(wait);
                              if (status || wait) held->unlock();
                              return wait ? std::optional<int>(status.value_or(0)) : status;
                          }};
}

// On failure both descriptors stay as they were and errno tells why.
bool make_pipe(platform::Fd& read, platform::Fd& write) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return false;
    read.reset(ends[0]);
    write.reset(ends[1]);
    return true;
}

}  // namespace
}  // namespace replay_host

RunResult run_on_pipes(const std::vector<std::string>& args, const RunOptions& options, WhileHostIsBusy busy) {
    using namespace replay_host;
    const RunConfigHome config_home(options);
    const auto environment = child_environment(options, config_home.path());
    std::unique_lock lock(host().mutex, std::defer_lock);
    if (busy == WhileHostIsBusy::Wait) {
        lock.lock();
    } else {
        lock.try_lock();
    }
    // Only the yes or no of replay_host_for counts here. The starter it returns would lock the
    // mutex this thread already holds, so start is called directly below with the lock handed
    // over.
    if (!lock.owns_lock() || !replay_host_for(options, environment)) {
        // Released first, so that other threads can use the host while this run goes on by itself.
        if (lock.owns_lock()) lock.unlock();
        return run_program(harbrix_binary(), args, options);
    }

    // As platform::run_process gives them: standard input a pipe that holds the input (/dev/null
    // without one), standard output and error pipes.
    platform::Fd input_read, input_write, out_read, out_write, err_read, err_write;
    if (options.input) {
        make_pipe(input_read, input_write);
    } else {
        input_read.reset(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    }
    // A failed input pipe shows up here too, as input_read is then still negative.
    if (input_read.get() < 0 || !make_pipe(out_read, out_write) || !make_pipe(err_read, err_write)) {
        ADD_FAILURE() << "no pipes for a run of harbrix: " << std::strerror(errno);
        return {};
    }
    std::vector<std::string> environment_text;
    for (const auto& [name, value] : environment) environment_text.push_back(name + "=" + value);
    const int streams[3] = {input_read.get(), out_write.get(), err_write.get()};
    const auto started = start(std::move(lock), launched_command(harbrix_binary(), args, options), environment_text,
                               options.working_directory, streams, true);
    // With these copies open, the output pipes would never reach their end, since this process
    // would itself still be a writer.
    input_read.reset();
    out_write.reset();
    err_write.reset();
    if (!started) {
        ADD_FAILURE() << "could not start " << harbrix_binary();
        return {};
    }
    const std::string input = options.input.value_or("");
    std::size_t written = 0;
    // Closing the write end at once lets the run read end of file instead of waiting for input.
    if (input.empty()) input_write.reset();
    // Poll only promises some room in the pipe. A blocking write of a larger input could hang
    // while the run itself waits for its output to be read.
    if (input_write.get() >= 0) ::fcntl(input_write.get(), F_SETFL, O_NONBLOCK);

    // Both streams are read to their ends, as run_process reads them; the time limit kills the
    // run's process group.
    RunResult result;
    bool timed_out = false;
    // Fixed once, so steady output does not extend the limit.
    const auto give_up = std::chrono::steady_clock::now() + options.timeout;
    std::array<char, 65536> buffer{};
    while (input_write.get() >= 0 || out_read.get() >= 0 || err_read.get() >= 0) {
        std::array<pollfd, 3> watched{};
        nfds_t count = 0;
        // Closed streams are left out, so an entry's index does not tell which stream it is; the
        // loop below compares descriptors instead.
        if (input_write.get() >= 0) watched[count++] = {input_write.get(), POLLOUT, 0};
        if (out_read.get() >= 0) watched[count++] = {out_read.get(), POLLIN, 0};
        if (err_read.get() >= 0) watched[count++] = {err_read.get(), POLLIN, 0};
        // The cast drops fractions: with 0.4 ms left the count is 0 and the run is timed out.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(give_up - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timed_out = true;
            // Its group, and the run itself where it could not start in the host.
            ::kill(-started->pid, SIGKILL);
            ::kill(started->pid, SIGKILL);
            break;
        }
        const int ready = ::poll(watched.data(), count, static_cast<int>(left.count()));
        // After EINTR the entries hold no results, so the loop below is skipped by its `ready > 0`
        // and the next pass polls again.
        if (ready < 0 && errno != EINTR) break;
        for (nfds_t i = 0; i < count && ready > 0; ++i) {
            if (watched[i].revents == 0) continue;
            if (watched[i].fd == input_write.get()) {
                // Continues where the last write stopped: with 65536 of 100000 bytes sent, the
                // next try offers 34464. Once all is written, or the write fails for good, the end
                // is closed.
                const ssize_t sent = ::write(input_write.get(), input.data() + written, input.size() - written);
                if (sent > 0) written += static_cast<std::size_t>(sent);
                if ((sent < 0 && errno != EAGAIN && errno != EINTR) || written == input.size()) input_write.reset();
                continue;
            }
            platform::Fd& stream = watched[i].fd == out_read.get() ? out_read : err_read;
            const ssize_t got = ::read(stream.get(), buffer.data(), buffer.size());
            if (got > 0) {
                (&stream == &out_read ? result.out : result.err).append(buffer.data(), static_cast<std::size_t>(got));
            } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
                stream.reset();
            }
        }
    }
    // Reached after a timeout as well, because reaping is also what frees the host for the next
    // run.
    const int status = started->reap(true).value_or(0);
    // An exit with 3 gives 3; a death by SIGKILL, signal 9, gives 137, as a shell reports it.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (timed_out) {
        ADD_FAILURE() << harbrix_binary() << " did not finish within " << options.timeout.count() << " ms";
    }
    if (result.status == kSanitizerExit) {
        ADD_FAILURE() << harbrix_binary() << " ended with a sanitizer report:\n" << result.err;
    }
    return result;
}

std::optional<ProgramStarter> replay_host_for(const RunOptions& options,
                                              const std::vector<std::pair<std::string, std::string>>& environment) {
    if (!options.launcher.empty()) return std::nullopt;
    const auto at_start = replay_host::start_variables();
    for (const auto& entry : environment) {
        if (!replay_host::read_at_start(entry.first)) continue;
        // Name and value must both match, so a different ASAN_OPTIONS value rules the host out.
        if (std::find(at_start.begin(), at_start.end(), entry) == at_start.end()) return std::nullopt;
    }
    // The other direction: a variable the host has but this run lacks rules it out as well.
    for (const auto& entry : at_start) {
        if (std::find(environment.begin(), environment.end(), entry) == environment.end()) return std::nullopt;
    }
    return ProgramStarter([](const std::vector<std::string>& command, const std::vector<std::string>& environment,
                             const std::optional<std::string>& working_directory, const int (&streams)[3]) {
        // Waits for the host while another thread's run holds it. The run gets no process group of
        // its own from the host, unlike those of run_on_pipes, which kills by group.
        return replay_host::start(std::unique_lock(replay_host::host().mutex), command, environment, working_directory,
                                  streams, false);
    });
}

}  // namespace harbrix::testing
