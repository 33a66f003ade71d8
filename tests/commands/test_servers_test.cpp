// The servers a test starts (the SFTP server, an SSH agent, a tmux server) end with the test
// process that started them, however it ends: one killed before its TearDown leaves none of them
// running.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process.hpp"
#include "support/run_harbrix.hpp"
#include "support/sftp_engine.hpp"
#include "support/test_files.hpp"
#include "support/tmux_pane.hpp"

namespace harbrix::testing {
namespace test_servers_test {
namespace {

namespace fs = std::filesystem;

// Set, the test below is the child test process the test starts: the file it names its servers in.
constexpr std::string_view kServersFile = "HARBRIX_TEST_SERVERS_FILE";

// When `pid` started, in clock ticks since boot (its stat line's 22nd field), or nothing once it
// has ended: a process id given to another process later comes with another start.
std::optional<std::string> started_at(int pid) {
    std::error_code error;
    if (!fs::exists("/proc/" + std::to_string(pid) + "/stat", error)) return std::nullopt;
    const std::string stat = read_file("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t name_end = stat.rfind(')');
    if (name_end == std::string::npos) return std::nullopt;
    std::istringstream fields(stat.substr(name_end + 2));
    std::string state;
    fields >> state;
    if (state == "Z" || state == "X") return std::nullopt;
    // The state is the third field; the start time the 22nd.
    std::string field;
    for (int index = 4; index <= 22 && fields >> field; ++index) {
    }
    return field;
}

class TestServers : public SftpEngineTest {};

TEST_F(TestServers, EndWithTheTestProcessThatStartedThem) {
    if (const char* servers_file = std::getenv(std::string(kServersFile).c_str())) {
        // The child: its SFTP server runs (SetUp), an agent and a tmux server join it, and it
        // waits to be killed once it has named them.
        TempDir agent_folder;
        const platform::StartedProcess agent = start_ssh_agent(agent_folder.path() / "agent");
        TmuxPane pane("exec sleep 600");
        const std::string tmux = pane.tmux({"display-message", "-p", "#{pid}"}).out;
        const std::string named = fmt::format("{} {} {}", server_pid(), agent.pid, tmux);
        write_file(std::string(servers_file) + ".part", named);
        fs::rename(std::string(servers_file) + ".part", servers_file);
        for (;;) ::pause();
    }

    TempDir scratch;
    const fs::path servers_file = scratch.path() / "servers";
    // Only this test, wherever the runner shares the tests out, and its temporary folders in the
    // scratch, which outlives it.
    std::vector<std::string> environment;
    for (const std::string& entry : platform::scrubbed_environment()) {
        if (entry.rfind("GTEST_", 0) != 0 && entry.rfind("TMPDIR=", 0) != 0) environment.push_back(entry);
    }
    environment.push_back(std::string(kServersFile) + "=" + servers_file.string());
    environment.push_back("TMPDIR=" + scratch.str());
    const std::vector<std::string> command = dying_with_the_test(
        fs::read_symlink("/proc/self/exe").string(), {"--gtest_filter=TestServers.EndWithTheTestProcessThatStartedThem"});
    platform::ProcessLaunch launch;
    launch.program = command.front();
    launch.args.assign(command.begin() + 1, command.end());
    launch.environment = environment;
    launch.handed_variables = {std::string(kServersFile)};
    launch.stdout_mode = platform::StreamMode::Null;
    launch.stderr_mode = platform::StreamMode::Null;
    auto started = platform::start_process(launch);
    ASSERT_TRUE(std::holds_alternative<platform::StartedProcess>(started)) << std::get<std::string>(started);
    platform::StartedProcess child = std::move(std::get<platform::StartedProcess>(started));
    std::optional<platform::ProcessEnd> early;
    ASSERT_TRUE(wait_until([&] { return fs::exists(servers_file) || (early = platform::try_wait_process(child)); }));
    ASSERT_FALSE(early) << "the child test process ended with " << platform::exit_status(*early);

    std::istringstream named(read_file(servers_file));
    std::vector<std::pair<std::string, int>> servers{{"the SFTP server", 0}, {"the SSH agent", 0}, {"tmux", 0}};
    for (auto& [name, pid] : servers) named >> pid;
    std::vector<std::optional<std::string>> starts;
    for (const auto& [name, pid] : servers) {
        starts.push_back(started_at(pid));
        ASSERT_TRUE(starts.back()) << name << " is not running";
    }
    ASSERT_EQ(::kill(child.pid, SIGKILL), 0);
    EXPECT_EQ(platform::wait_process(child).signal, SIGKILL);
    const auto running = [&](std::size_t index) { return started_at(servers[index].second) == starts[index]; };
    wait_until([&] {
        for (std::size_t index = 0; index < servers.size(); ++index) {
            if (running(index)) return false;
        }
        return true;
    });
    for (std::size_t index = 0; index < servers.size(); ++index) {
        if (!running(index)) continue;
        ADD_FAILURE() << servers[index].first << " outlived its test";
        ::kill(servers[index].second, SIGKILL);
    }
}

}  // namespace
}  // namespace test_servers_test
}  // namespace harbrix::testing
