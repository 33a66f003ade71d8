// A process that holds credentials makes no core dump: a SIGQUIT while a token request waits,
// under `ulimit -c unlimited`, leaves nothing in the working folder, and while it waits its core
// size limit is 0 and no other process of the user can read its memory through /proc (which
// is what keeps a core from a collector that the kernel pipes cores to). The programs it starts
// are the user's own and keep the limits the user gave it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "support/callback_port_turn.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/signed_in_profile.hpp"
#include "support/test_files.hpp"
#include "support/tmux_pane.hpp"

namespace harbrix::testing {
namespace no_core_dump_test {
namespace {

namespace fs = std::filesystem;

// The soft limit on the size of a core dump of process `pid`, as /proc shows it ("0",
// "unlimited", a number of bytes).
std::string core_limit_of(int pid) {
    std::ifstream limits("/proc/" + std::to_string(pid) + "/limits");
    for (std::string line; std::getline(limits, line);) {
        const std::string name = "Max core file size";
        if (line.rfind(name, 0) != 0) continue;
        const auto start = line.find_first_not_of(' ', name.size());
        return line.substr(start, line.find(' ', start) - start);
    }
    return "(not shown)";
}

// Whether a process of the same user and no more powers than the one at `pid` (the power to
// trace others given up, as `pid` was started without it) can open /proc/<pid>/mem, as it
// could read the process's memory, or a core of it: 0 opened, 1 refused, 2 the probe itself
// could not give up the power. The probe runs in a child of its own, which is all that gives
// that power up.
int memory_open_by_the_user(int pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/mem";
    const pid_t child = ::fork();
    if (child == 0) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
        if (::syscall(SYS_capget, &header, data) != 0) ::_exit(2);
        data[CAP_TO_INDEX(CAP_SYS_PTRACE)].effective &= ~CAP_TO_MASK(CAP_SYS_PTRACE);
        if (::syscall(SYS_capset, &header, data) != 0) ::_exit(2);
        ::_exit(::open(path.c_str(), O_RDONLY | O_CLOEXEC) >= 0 ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 2;
    return WEXITSTATUS(status);
}

TEST(NoCoreDump, ASigQuitDuringATokenRequestLeavesNoCore) {
    FakeApi api;
    TempDir config;
    TempDir working;
    TempDir scratch;
    write_signed_in_profile(config.str(), {.api_url = api.api_url(), .expires_at = 0});
    api.expect("POST", "/oauth/token")
        .respond_json(200, R"({"access_token":"new-token","expires_in":3600,"refresh_token":"refresh-2"})")
        .held();
    const fs::path pid_file = scratch.path() / "pid";
    // The sanitizers of a test build keep cores off by themselves; here they leave it to the
    // program, as a release build does.
    auto running = start_harbrix(
        {"whoami"},
        {.env = {{"ASAN_OPTIONS", "exitcode=86:abort_on_error=0:detect_leaks=1:disable_coredump=0"}},
         .config_home = config.str(),
         .working_directory = working.str(),
         .launcher = {"/usr/bin/setpriv", "--bounding-set", "-sys_ptrace", "/bin/sh", "-c",
                      "ulimit -c unlimited && exec \"$@\"", "sh"}},
        pid_file);
    ASSERT_TRUE(wait_until([&] { return !api.requests().empty(); })) << running.get().err;
    const int pid = process_id(pid_file);
    EXPECT_EQ(core_limit_of(pid), "0");
    EXPECT_EQ(memory_open_by_the_user(pid), 1);
    ASSERT_EQ(::kill(pid, SIGQUIT), 0);
    const RunResult run = running.get();
    EXPECT_EQ(run.status, 128 + SIGQUIT) << run.err;
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(working.path())) left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{});
    api.release_held();
}

// The programs it starts keep the core limits the user gave it, though it makes none itself:
// the browser that `login` opens, and what that runs, have the soft and hard limit harbrix was
// started with. The browser writes down its child's limits, then goes to the callback.
TEST(NoCoreDump, TheBrowserAndWhatItRunsKeepTheUsersCoreLimits) {
    const CallbackPortTurn turn;
    FakeApi api;
    TempDir files;
    const std::string browser = files.str() + "/browser";
    const std::string limits = files.str() + "/limits";
    std::ofstream(browser)
        << "#!/bin/sh\n"
           "awk '/^Max core file size/ { print $5, $6 }' /proc/self/limits > '" +
               limits +
               "'\n"
               "state=$(printf '%s' \"$1\" | sed -n 's/.*[?&]state=\\([^&]*\\).*/\\1/p')\n"
               "exec curl -sS -o /dev/null "
               "\"http://127.0.0.1:8477/callback?code=the-code&state=$state\"\n";
    fs::permissions(browser, fs::perms::owner_all);
    api.expect("POST", "/oauth/token")
        .respond_json(
            200, R"({"access_token":"access-1","refresh_token":"refresh-1","expires_in":3600})");
    api.expect("GET", "/api/v1/me").respond_json(200, "{}");
    // A start of its own under the limits, with the sanitizers leaving the core limit to the
    // program, as a release build does.
    const RunResult run =
        run_harbrix({"--api-url", api.api_url(), "login", "--client-id", "client-1"},
                    {.env = {{"BROWSER", browser},
                             {"ASAN_OPTIONS",
                              "exitcode=86:abort_on_error=0:detect_leaks=1:disable_coredump=0"}},
                     .launcher = {"/usr/bin/prlimit", "--core=4096000:8192000"}});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(read_file(limits), "4096000 8192000\n");
    api.verify();
}

}  // namespace
}  // namespace no_core_dump_test
}  // namespace harbrix::testing
