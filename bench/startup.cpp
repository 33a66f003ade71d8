// Start-up cost of harbrix as whole processes, the way a shell sees it: each case is started
// with posix_spawn from a small launcher (bench_startup_spawner, so that no large parent weighs
// on the spawn or on the child's peak memory) and reaped with wait4, whose resource use gives
// the child's CPU time and peak memory. The cases run interleaved, one of each per round,
// so that a machine whose load changes during the run weighs on all of them alike, and each is
// reported as medians and as ratios against `curl --version` (the floor of any program that
// loads libcurl), `/bin/true`, and curl making whoami's two requests to the same loopback server.
//
// bench_startup [--rounds=N] [--harbrix=PATH]...: with several --harbrix, every harbrix case
// runs for each binary in the same rounds (a release before and after a change, say).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

struct Case {
    std::string label;
    std::vector<std::string> argv;
    bool expect_success = true;
    std::vector<double> wall_us;
    std::vector<double> cpu_us;
    long peak_kib = 0;
};

// Runs every case `rounds` times through the launcher and files each run under its case.
// Returns false when a run could not start or ended with a status it should not have.
bool run_cases(std::vector<Case>& cases, int rounds, char** env) {
    std::vector<std::string> argv = {BENCH_SPAWNER, std::to_string(rounds)};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (i > 0) argv.push_back("--");
        argv.insert(argv.end(), cases[i].argv.begin(), cases[i].argv.end());
    }
    std::vector<char*> pointers;
    for (auto& arg : argv) pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    pid_t launcher = 0;
    int failed = posix_spawn(&launcher, pointers[0], &actions, nullptr, pointers.data(), env);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_ends[1]);
    if (failed != 0) {
        close(pipe_ends[0]);
        std::fprintf(stderr, "bench_startup: cannot start %s: %s\n", pointers[0], std::strerror(failed));
        return false;
    }
    bool ok = true;
    FILE* lines = fdopen(pipe_ends[0], "r");
    std::size_t index = 0;
    double wall = 0;
    double cpu = 0;
    long peak = 0;
    int status = 0;
    while (std::fscanf(lines, "%zu %lf %lf %ld %d", &index, &wall, &cpu, &peak, &status) == 5) {
        Case& one = cases.at(index);
        if ((status == 0) != one.expect_success) {
            std::fprintf(stderr, "bench_startup: %s ended with status %d\n", one.label.c_str(), status);
            ok = false;
        }
        one.wall_us.push_back(wall);
        one.cpu_us.push_back(cpu);
        one.peak_kib = std::max(one.peak_kib, peak);
    }
    std::fclose(lines);
    int launcher_status = 0;
    while (waitpid(launcher, &launcher_status, 0) < 0 && errno == EINTR) {
    }
    return ok && WIFEXITED(launcher_status) && WEXITSTATUS(launcher_status) == 0;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

const Case* find(const std::vector<Case>& cases, const std::string& label) {
    for (const auto& one : cases) {
        if (one.label == label) return &one;
    }
    return nullptr;
}

// whoami's two reads, each answered in one write on a connection kept open. Our own few lines
// rather than a server library: a head and a body written apart meet the client's delayed
// acknowledgement and add tens of milliseconds to every request, which would bury what is
// measured here.
class LoopbackApi {
public:
    LoopbackApi() {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            listen(listener_, 64) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            std::perror("bench_startup: loopback server");
            std::exit(1);
        }
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] { accept_all(); });
    }
    ~LoopbackApi() {
        shutdown(listener_, SHUT_RDWR);
        acceptor_.join();
        close(listener_);
    }
    [[nodiscard]] int port() const { return port_; }

private:
    void accept_all() {
        for (;;) {
            int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) return;
            std::thread([connection] { answer(connection); }).detach();
        }
    }

    static void answer(int connection) {
        std::string pending;
        char buffer[4096];
        for (;;) {
            auto head_end = pending.find("\r\n\r\n");
            if (head_end == std::string::npos) {
                ssize_t got = read(connection, buffer, sizeof buffer);
                if (got <= 0) break;
                pending.append(buffer, static_cast<std::size_t>(got));
                continue;
            }
            bool capabilities = pending.starts_with("GET /api/v1/me/capabilities ");
            pending.erase(0, head_end + 4);
            std::string body = capabilities
                                   ? R"({"platformRoles":[],"platformPermissions":[],"companies":[]})"
                                   : R"({"name":"Ada","email":"ada@example.test","uuid":"u-1"})";
            std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                                 std::to_string(body.size()) + "\r\n\r\n" + body;
            if (write(connection, answer.data(), answer.size()) != static_cast<ssize_t>(answer.size())) break;
        }
        close(connection);
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread acceptor_;
};

}  // namespace

int main(int argc, char** argv) {
    int rounds = 200;
    std::vector<std::string> binaries;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg.starts_with("--rounds=")) {
            rounds = std::max(1, std::atoi(arg.c_str() + 9));
        } else if (arg.starts_with("--harbrix=")) {
            binaries.push_back(arg.substr(10));
        }
        // Anything else is meant for the Google Benchmark binaries beside this one.
    }
    if (binaries.empty()) binaries.push_back(HARBRIX_BINARY);

    LoopbackApi server;
    std::string api = "http://127.0.0.1:" + std::to_string(server.port()) + "/api/v1";

    // A fresh configuration folder: no stored credential, nothing the user has set up.
    std::filesystem::path home = std::filesystem::temp_directory_path() /
                                 ("harbrix-bench-startup-" + std::to_string(getpid()));
    std::filesystem::create_directories(home);
    std::vector<std::string> env_text = {"PATH=/usr/bin:/bin", "HOME=" + home.string(),
                                         "HARBRIX_CONFIG_HOME=" + home.string(), "LANG=C.UTF-8"};
    std::vector<char*> env;
    for (auto& entry : env_text) env.push_back(entry.data());
    env.push_back(nullptr);

    std::vector<Case> cases = {
        {"/bin/true", {"/bin/true"}},
        {"curl --version", {"/usr/bin/curl", "--version"}},
        {"curl whoami reads",
         {"/usr/bin/curl", "-sS", "-H", "Authorization: Bearer t", "-H", "Accept: application/json",
          "-o", "/dev/null", "-o", "/dev/null", api + "/me", api + "/me/capabilities"}},
    };
    for (std::size_t b = 0; b < binaries.size(); ++b) {
        std::string suffix = binaries.size() == 1 ? "" : " [" + std::to_string(b + 1) + "]";
        const std::string& binary = binaries[b];
        cases.push_back({"harbrix --version" + suffix, {binary, "--version"}});
        // Refused before anything is sent: no token anywhere.
        cases.push_back({"harbrix whoami, no token" + suffix, {binary, "whoami"}, false});
        cases.push_back({"harbrix environment --help" + suffix, {binary, "environment", "--help"}});
        cases.push_back({"harbrix billing invoice --help" + suffix, {binary, "billing", "invoice", "--help"}});
        cases.push_back({"harbrix whoami" + suffix, {binary, "--api-url", api, "--token", "t", "whoami"}});
    }

    bool ran = run_cases(cases, rounds, env.data());
    std::filesystem::remove_all(home);
    if (!ran) return 1;

    const Case* curl_version = find(cases, "curl --version");
    const Case* curl_reads = find(cases, "curl whoami reads");
    const Case* truth = find(cases, "/bin/true");
    std::printf("start-up, %d interleaved rounds, medians per process\n", rounds);
    std::printf("%-36s %9s %9s %9s %10s %10s %10s\n", "case", "wall us", "cpu us", "peak MiB",
                "cpu/curl", "wall/curl", "wall/true");
    for (const auto& one : cases) {
        bool reads = one.label.starts_with("harbrix whoami") && one.expect_success;
        const Case* floor = reads ? curl_reads : curl_version;
        std::printf("%-36s %9.0f %9.0f %9.1f %10.2f %10.2f %10.2f%s\n", one.label.c_str(),
                    median(one.wall_us), median(one.cpu_us), one.peak_kib / 1024.0,
                    median(one.cpu_us) / median(floor->cpu_us),
                    median(one.wall_us) / median(floor->wall_us),
                    median(one.wall_us) / median(truth->wall_us),
                    reads ? "  (against curl whoami reads)" : "");
    }
    return 0;
}
