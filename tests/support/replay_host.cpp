#include "support/replay_host.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>

#include "support/run_harbrix.hpp"

extern char** environ;

namespace harbrix::testing {
namespace replay_host {
namespace {

// What the host is started with of the runs' own environment: the variables read only at a
// process's start must be the same in each run it hosts.
bool read_at_start(const std::string& name) {
    return name.starts_with("LD_") || name.ends_with("SAN_OPTIONS");
}

std::vector<std::pair<std::string, std::string>> start_variables() {
    std::vector<std::pair<std::string, std::string>> variables;
    for (auto& entry : child_environment({}, "/")) {
        if (read_at_start(entry.first)) variables.push_back(std::move(entry));
    }
    return variables;
}

class Host {
public:
    ~Host() {
        if (control_ >= 0) ::close(control_);
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    }

    // The control socket of a running host, started if need be; -1 when none can be.
    int control() {
        if (control_ >= 0 || failed_) return control_;
        failed_ = true;
        int pair[2];
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0) return -1;
        std::vector<std::string> environment = {"HARBRIX_TEST_REPLAY_HOST=3",
                                                "LD_PRELOAD=" + preload_into_harbrix(probe_binary("replay_host_preload.so"))};
        const char* path = std::getenv("PATH");
        environment.push_back(std::string("PATH=") + (path != nullptr ? path : "/usr/bin:/bin"));
        for (const auto& [name, value] : start_variables()) environment.push_back(name + "=" + value);
        std::vector<char*> envp;
        for (auto& entry : environment) envp.push_back(entry.data());
        envp.push_back(nullptr);
        std::string program = harbrix_binary();
        char* argv[] = {program.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, pair[1], 3);
        pid_t pid = -1;
        const int failed = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv, envp.data());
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

std::optional<StartedProgram> start(const std::vector<std::string>& command, const std::vector<std::string>& environment,
                                    const std::optional<std::string>& working_directory, const int (&streams)[3]) {
    Host& running = host();
    std::unique_lock lock(running.mutex);
    const int control = running.control();
    // Without a host each run starts on its own, as any other.
    if (control < 0) return spawn_program(command, environment, working_directory, streams);
    std::string request;
    const auto field = [&](const std::string& text) {
        request += text;
        request.push_back('\0');
    };
    std::error_code ignored;
    field(working_directory.value_or(std::filesystem::current_path(ignored).string()));
    field(std::to_string(command.size()));
    for (const auto& arg : command) field(arg);
    field(std::to_string(environment.size()));
    for (const auto& entry : environment) field(entry);
    iovec data{request.data(), request.size()};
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
    if (::sendmsg(control, &message, MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) {
        running.lost();
        return spawn_program(command, environment, working_directory, streams);
    }
    const std::optional<int> pid = running.receive(true);
    if (!pid) return spawn_program(command, environment, working_directory, streams);
    if (*pid < 0) return std::nullopt;
    // The host takes no other run until this one has ended and been reaped.
    auto held = std::make_shared<std::unique_lock<std::mutex>>(std::move(lock));
    return StartedProgram{*pid, [held](bool wait) -> std::optional<int> {
                              if (!held->owns_lock()) return 0;
                              const std::optional<int> status = host().receive(wait);
                              if (status || wait) held->unlock();
                              return wait ? std::optional<int>(status.value_or(0)) : status;
                          }};
}

}  // namespace
}  // namespace replay_host

std::optional<ProgramStarter> replay_host_for(const RunOptions& options,
                                              const std::vector<std::pair<std::string, std::string>>& environment) {
    if (!options.launcher.empty()) return std::nullopt;
    const auto at_start = replay_host::start_variables();
    for (const auto& entry : environment) {
        if (!replay_host::read_at_start(entry.first)) continue;
        if (std::find(at_start.begin(), at_start.end(), entry) == at_start.end()) return std::nullopt;
    }
    for (const auto& entry : at_start) {
        if (std::find(environment.begin(), environment.end(), entry) == environment.end()) return std::nullopt;
    }
    return ProgramStarter(replay_host::start);
}

}  // namespace harbrix::testing
