#include "platform/process.hpp"

#include "platform/fd.hpp"
#include "platform/files.hpp"
#include "platform/interrupt_hold.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>

extern char** environ;

namespace harbrix::platform {
namespace platform_process {
namespace {

constexpr std::string_view kOwnVariablePrefix = "HARBRIX_";

// Where a program is looked up when our PATH is not set, as the C library's own lookup does.
constexpr std::string_view kDefaultSearchPath = "/bin:/usr/bin";

// The descriptor a program handed on its own descriptor runs from in the child: the first after
// the standard streams, so that every one above it can be closed.
constexpr int kChildProgramFd = 3;

// The children started and not yet reaped, which a signal that ends this process ends first.
// Each slot holds what kill(2) is given for the child: its process id, or that id negated for a
// child that leads a process group of its own, so that the whole group is reached; 0 for a
// free slot. The handler reads nothing else and allocates nothing.
constexpr std::size_t kChildSlots = 32;
std::array<std::atomic<int>, kChildSlots> child_slots{};
static_assert(std::atomic<int>::is_always_lock_free);

// How long the children have to end after SIGTERM before they are killed, as the process ends,
// and how long their end is then waited for after SIGKILL.
constexpr long kChildGraceNanoseconds = 2'000'000'000;
constexpr long kChildKilledNanoseconds = 1'000'000'000;

void list_child(pid_t pid, bool own_group) {
    for (auto& slot : child_slots) {
        int expected = 0;
        if (slot.compare_exchange_strong(expected, own_group ? -pid : pid)) return;
    }
}

void unlist_child(pid_t pid) {
    for (auto& slot : child_slots) {
        const int target = slot.load();
        if (target == pid || target == -pid) {
            int expected = target;
            slot.compare_exchange_strong(expected, 0);
        }
    }
}

// Reaps the child once it has ended, waiting for that when `block`, and takes it off the list in
// the same step, with the signals held: the list never names a process id that the system may
// have given to another process since. What waitpid(2) says.
pid_t reap_child(pid_t pid, int& status, bool block) {
    if (block) {
        siginfo_t info{};
        while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
        }
    }
    const InterruptHold hold;
    pid_t done = 0;
    do {
        done = ::waitpid(pid, &status, WNOHANG);
    } while (done < 0 && errno == EINTR);
    if (done == pid || (done < 0 && errno == ECHILD)) unlist_child(pid);
    return done;
}

std::int64_t monotonic_nanoseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Whether the listed child is gone: reaped here (as the process ends, no one else will), and
// for a group, no process left in it. Async-signal-safe.
bool child_gone(int target) {
    const pid_t pid = target < 0 ? -target : target;
    const pid_t done = ::waitpid(pid, nullptr, WNOHANG);
    if (done == 0) return false;
    return target > 0 || ::kill(target, 0) != 0;
}

// Waits, in steps of 10 ms, until every listed child is gone or `budget` has passed; true when
// all are gone. Async-signal-safe.
bool wait_for_children(long budget) {
    const std::int64_t until = monotonic_nanoseconds() + budget;
    for (;;) {
        bool all_gone = true;
        for (auto& slot : child_slots) {
            const int target = slot.load();
            if (target == 0) continue;
            if (child_gone(target)) {
                slot.store(0);
            } else {
                all_gone = false;
            }
        }
        if (all_gone || monotonic_nanoseconds() >= until) return all_gone;
        const timespec step{0, 10'000'000};
        ::nanosleep(&step, nullptr);
    }
}

void signal_children(int number) {
    for (auto& slot : child_slots) {
        const int target = slot.load();
        if (target == 0) continue;
        ::kill(target, number);
        // A stopped child takes its SIGTERM only once it runs again.
        if (number == SIGTERM) ::kill(target, SIGCONT);
    }
}

// The soft core size limit the user gave this process, which lower_own_core_limit took down to
// 0 and every child gets back; nothing while this process's own limit is the user's. Set once
// at start, before any thread or child.
std::optional<rlim_t> users_core_limit;

// The user's soft core size limit, given back for the time of one spawn: posix_spawn cannot set
// a child's limits, and the child takes a copy of ours as it is made. This process stays marked
// not dumpable meanwhile (make_no_core_dumps), which alone keeps a core of it from being written
// to a file; the child's exec makes it dumpable again, with the user's limit. One spawn at a
// time, so that no thread takes the limit back to 0 in the middle of another's.
class UsersCoreLimit {
public:
    UsersCoreLimit() : hold_(spawn_lock()) {
        if (users_core_limit && *users_core_limit != 0) {
            raised_ = set_soft_core_limit(*users_core_limit);
        }
    }
    ~UsersCoreLimit() {
        if (raised_) set_soft_core_limit(0);
    }
    UsersCoreLimit(const UsersCoreLimit&) = delete;
    UsersCoreLimit& operator=(const UsersCoreLimit&) = delete;

private:
    static std::mutex& spawn_lock() {
        static std::mutex lock;
        return lock;
    }
    // The hard limit stays as it is.
    static bool set_soft_core_limit(rlim_t soft) {
        struct rlimit limit {};
        if (::getrlimit(RLIMIT_CORE, &limit) != 0) return false;
        limit.rlim_cur = soft;
        return ::setrlimit(RLIMIT_CORE, &limit) == 0;
    }

    std::lock_guard<std::mutex> hold_;
    bool raised_ = false;
};

struct Pipe {
    Fd read;
    Fd write;
};

bool make_pipe(Pipe& pipe) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        return false;
    }
    pipe.read.reset(fds[0]);
    pipe.write.reset(fds[1]);
    return true;
}

std::string errno_text(int error) { return std::strerror(error); }

class SpawnActions {
public:
    SpawnActions() { ::posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { ::posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

class SpawnAttributes {
public:
    SpawnAttributes() { ::posix_spawnattr_init(&attributes_); }
    ~SpawnAttributes() { ::posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    posix_spawnattr_t* get() { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
};

// Wires one standard stream of the child; `pipe` is made when the mode is Pipe.
int wire_stream(SpawnActions& actions, StreamMode mode, int target, Pipe& pipe, bool child_reads) {
    switch (mode) {
        case StreamMode::Inherit:
            return 0;
        case StreamMode::Null:
            return ::posix_spawn_file_actions_addopen(actions.get(), target, "/dev/null",
                                                      child_reads ? O_RDONLY : O_WRONLY, 0);
        case StreamMode::Pipe:
            if (!make_pipe(pipe)) {
                return errno;
            }
            return ::posix_spawn_file_actions_adddup2(
                actions.get(), child_reads ? pipe.read.get() : pipe.write.get(), target);
        case StreamMode::ToOutput:
            // Standard output is wired before standard error.
            return ::posix_spawn_file_actions_adddup2(actions.get(), STDOUT_FILENO, target);
    }
    return 0;
}

}  // namespace
}  // namespace platform_process

void set_nonblocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

bool is_own_variable(std::string_view name) {
    using namespace platform_process;
    return name.starts_with(kOwnVariablePrefix);
}

std::vector<std::string> absolute_search_folders(std::string_view search_path) {
    std::vector<std::string> folders;
    for (;;) {
        const std::size_t cut = search_path.find(':');
        const std::string_view entry = search_path.substr(0, cut);
        if (entry.starts_with('/')) {
            folders.emplace_back(entry);
        }
        if (cut == std::string_view::npos) {
            break;
        }
        search_path.remove_prefix(cut + 1);
    }
    return folders;
}

std::optional<std::string> find_on_search_path(std::string_view search_path, std::string_view name) {
    if (name.empty()) {
        return std::nullopt;
    }
    for (std::string folder : absolute_search_folders(search_path)) {
        if (!folder.ends_with('/')) {
            folder += '/';
        }
        folder += name;
        if (is_executable_file(folder)) {
            return folder;
        }
    }
    return std::nullopt;
}

std::vector<std::string> scrubbed_environment() {
    std::vector<std::string> inherited;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        inherited.emplace_back(*entry);
    }
    return scrubbed_environment(inherited);
}

std::vector<std::string> scrubbed_environment(const std::vector<std::string>& entries,
                                              const std::vector<std::string>& handed) {
    std::vector<std::string> result;
    for (const auto& text : entries) {
        std::string_view name = std::string_view(text).substr(0, text.find('='));
        bool handed_on = std::find(handed.begin(), handed.end(), name) != handed.end();
        if (!is_own_variable(name) || handed_on) {
            result.push_back(text);
        }
    }
    return result;
}

namespace platform_process {
namespace {

// Starts the child with its streams wired as `launch` asks; the pipes made are left in
// `in_pipe`, `out_pipe` and `err_pipe`, the child's ends still open. The error text when it
// could not be started.
std::optional<std::string> spawn_child(const ProcessLaunch& launch, Pipe& in_pipe, Pipe& out_pipe,
                                       Pipe& err_pipe, pid_t& pid) {
    SpawnActions actions;
    SpawnAttributes attributes;

    int error = wire_stream(actions, launch.stdin_mode, STDIN_FILENO, in_pipe, true);
    if (error == 0) {
        error = wire_stream(actions, launch.stdout_mode, STDOUT_FILENO, out_pipe, false);
    }
    if (error == 0) {
        error = wire_stream(actions, launch.stderr_mode, STDERR_FILENO, err_pipe, false);
    }
    // The child runs the very file open on this descriptor: it is moved to the first descriptor
    // past the standard streams, open across the exec (dup2 leaves close-on-exec off), so that a
    // script's interpreter can open it by the same name.
    std::string program = launch.program;
    int first_closed = kChildProgramFd;
    if (error == 0 && launch.program_fd) {
        error = ::posix_spawn_file_actions_adddup2(actions.get(), *launch.program_fd, kChildProgramFd);
        program = "/proc/self/fd/" + std::to_string(kChildProgramFd);
        first_closed = kChildProgramFd + 1;
    } else if (error == 0 && program.find('/') == std::string::npos) {
        // Our own lookup rather than posix_spawnp's, which would also try the relative entries
        // of PATH inside whatever folder the child starts in.
        const char* search_path = std::getenv("PATH");
        std::optional<std::string> found =
            find_on_search_path(search_path != nullptr ? search_path : kDefaultSearchPath, program);
        if (!found) {
            return errno_text(ENOENT);
        }
        program = std::move(*found);
    }
    // Nothing else of ours reaches the child: descriptors opened without close-on-exec (the
    // HTTP library's sockets among them) would hand it a live connection to the API.
    if (error == 0) {
        error = ::posix_spawn_file_actions_addclosefrom_np(actions.get(), first_closed);
    }
    if (error == 0 && launch.working_directory) {
        error = ::posix_spawn_file_actions_addchdir_np(actions.get(),
                                                        launch.working_directory->c_str());
    }
    // Normally its own process group, so that a deadline kills the child and everything it
    // started; default signal handling, whatever this process ignores.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGXFSZ);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    sigset_t no_mask;
    sigemptyset(&no_mask);
    short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
    if (launch.own_process_group) {
        flags |= POSIX_SPAWN_SETPGROUP;
    }
    ::posix_spawnattr_setflags(attributes.get(), flags);
    ::posix_spawnattr_setpgroup(attributes.get(), 0);
    ::posix_spawnattr_setsigdefault(attributes.get(), &defaults);
    ::posix_spawnattr_setsigmask(attributes.get(), &no_mask);
    if (error != 0) {
        return errno_text(error);
    }

    std::vector<std::string> argv_text;
    argv_text.push_back(launch.program);
    argv_text.insert(argv_text.end(), launch.args.begin(), launch.args.end());
    std::vector<char*> argv;
    for (auto& arg : argv_text) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    // A caller that builds the child's environment from ours must not hand our variables on
    // either.
    std::vector<std::string> env_text =
        launch.environment ? scrubbed_environment(*launch.environment, launch.handed_variables)
                           : scrubbed_environment();
    std::vector<char*> envp;
    for (auto& entry : env_text) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    // Started and listed with the signals held, so that no signal can end this process between
    // the two and leave the child running.
    const InterruptHold hold;
    const UsersCoreLimit core_limit;
    error = ::posix_spawn(&pid, program.c_str(), actions.get(), attributes.get(),
                          argv.data(), envp.data());
    if (error != 0) {
        return errno_text(error);
    }
    list_child(pid, launch.own_process_group);
    return std::nullopt;
}

ProcessEnd end_of(int status) {
    ProcessEnd end;
    if (WIFEXITED(status)) {
        end.exit_code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        end.signal = WTERMSIG(status);
    }
    return end;
}

}  // namespace
}  // namespace platform_process

std::variant<StartedProcess, std::string> start_process(const ProcessLaunch& launch) {
    using namespace platform_process;
    Pipe in_pipe;
    Pipe out_pipe;
    Pipe err_pipe;
    pid_t pid = 0;
    if (auto error = spawn_child(launch, in_pipe, out_pipe, err_pipe, pid)) {
        return *error;
    }
    StartedProcess started;
    started.pid = pid;
    started.input = std::move(in_pipe.write);
    started.output = std::move(out_pipe.read);
    started.error = std::move(err_pipe.read);
    return started;
}

std::optional<ProcessEnd> try_wait_process(StartedProcess& process) {
    using namespace platform_process;
    if (process.pid <= 0) {
        return ProcessEnd{.wait_failed = true};
    }
    int status = 0;
    const pid_t done = reap_child(process.pid, status, false);
    if (done == 0) {
        return std::nullopt;
    }
    process.pid = -1;
    if (done < 0) {
        return ProcessEnd{.wait_failed = true};
    }
    return end_of(status);
}

ProcessEnd wait_process(StartedProcess& process) {
    using namespace platform_process;
    if (process.pid <= 0) {
        return ProcessEnd{.wait_failed = true};
    }
    int status = 0;
    const pid_t done = reap_child(process.pid, status, true);
    process.pid = -1;
    if (done < 0) {
        return ProcessEnd{.wait_failed = true};
    }
    return end_of(status);
}

int exit_status(const ProcessEnd& end) { return end.signal != 0 ? 128 + end.signal : end.exit_code; }

void release_process(StartedProcess& process) {
    using namespace platform_process;
    if (process.pid > 0) unlist_child(process.pid);
}

void end_started_children_now() {
    using namespace platform_process;
    signal_children(SIGTERM);
    if (wait_for_children(kChildGraceNanoseconds)) return;
    signal_children(SIGKILL);
    wait_for_children(kChildKilledNanoseconds);
}

void kill_process_group(const StartedProcess& process) {
    if (process.pid > 0) {
        ::kill(-process.pid, SIGKILL);
    }
}

void terminate_process(int pid) {
    if (pid > 0) {
        ::kill(pid, SIGTERM);
    }
}

void kill_process(int pid) {
    if (pid > 0) {
        ::kill(pid, SIGKILL);
    }
}

ProcessResult run_process(const ProcessLaunch& launch) {
    using namespace platform_process;
    ProcessResult result;
    Pipe in_pipe;
    Pipe out_pipe;
    Pipe err_pipe;
    pid_t pid = 0;
    if (auto error = spawn_child(launch, in_pipe, out_pipe, err_pipe, pid)) {
        result.spawn_error = std::move(*error);
        return result;
    }

    // The child holds its own ends now.
    in_pipe.read.reset();
    out_pipe.write.reset();
    err_pipe.write.reset();
    if (in_pipe.write.get() >= 0) {
        set_nonblocking(in_pipe.write.get());
    }

    auto started = std::chrono::steady_clock::now();
    std::size_t input_offset = 0;
    if (launch.input.empty()) {
        in_pipe.write.reset();
    }
    std::array<char, 65536> buffer{};
    auto capture = [&](Fd& fd, std::string& into) {
        ssize_t got = ::read(fd.get(), buffer.data(), buffer.size());
        if (got > 0) {
            std::size_t room = launch.capture_limit > into.size() ? launch.capture_limit - into.size() : 0;
            std::size_t keep = std::min(room, static_cast<std::size_t>(got));
            into.append(buffer.data(), keep);
            if (keep < static_cast<std::size_t>(got)) {
                result.truncated = true;
            }
        } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
            fd.reset();
        }
    };

    while (in_pipe.write.get() >= 0 || out_pipe.read.get() >= 0 || err_pipe.read.get() >= 0) {
        std::array<pollfd, 3> fds{};
        nfds_t count = 0;
        auto add = [&](const Fd& fd, short events) {
            if (fd.get() >= 0) {
                fds[count++] = pollfd{fd.get(), events, 0};
            }
        };
        add(in_pipe.write, POLLOUT);
        add(out_pipe.read, POLLIN);
        add(err_pipe.read, POLLIN);

        int timeout_ms = -1;
        if (launch.deadline) {
            auto left = *launch.deadline - std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::steady_clock::now() - started);
            if (left.count() <= 0) {
                result.timed_out = true;
                ::kill(launch.own_process_group ? -pid : pid, SIGKILL);
                break;
            }
            timeout_ms = static_cast<int>(left.count());
        }
        int ready = ::poll(fds.data(), count, timeout_ms);
        if (ready < 0 && errno != EINTR) {
            break;
        }
        for (nfds_t i = 0; i < count && ready > 0; ++i) {
            if (fds[i].revents == 0) {
                continue;
            }
            if (fds[i].fd == in_pipe.write.get()) {
                ssize_t written = ::write(in_pipe.write.get(), launch.input.data() + input_offset,
                                          launch.input.size() - input_offset);
                if (written > 0) {
                    input_offset += static_cast<std::size_t>(written);
                }
                if ((written < 0 && errno != EAGAIN && errno != EINTR) ||
                    input_offset == launch.input.size()) {
                    in_pipe.write.reset();
                }
            } else if (fds[i].fd == out_pipe.read.get()) {
                capture(out_pipe.read, result.out);
            } else if (fds[i].fd == err_pipe.read.get()) {
                capture(err_pipe.read, result.err);
            }
        }
    }

    // The child may have closed its streams without ending: the deadline still holds.
    int status = 0;
    for (;;) {
        const pid_t done = reap_child(pid, status, !launch.deadline || result.timed_out);
        if (done == pid || done < 0) {
            break;
        }
        if (done == 0) {
            if (std::chrono::steady_clock::now() - started >= *launch.deadline) {
                result.timed_out = true;
                ::kill(launch.own_process_group ? -pid : pid, SIGKILL);
            } else {
                ::usleep(5000);
            }
        }
    }
    if (WIFEXITED(status)) {
        result.exit_code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    return result;
}

void lower_own_core_limit() {
    using namespace platform_process;
    struct rlimit given {};
    if (::getrlimit(RLIMIT_CORE, &given) != 0) {
        // Unknown limits: none at all, for this process and its children alike.
        const struct rlimit none {0, 0};
        ::setrlimit(RLIMIT_CORE, &none);
        return;
    }
    const struct rlimit lowered {0, given.rlim_max};
    if (::setrlimit(RLIMIT_CORE, &lowered) == 0) users_core_limit = given.rlim_cur;
}

int current_process_id() { return static_cast<int>(::getpid()); }

}  // namespace harbrix::platform
