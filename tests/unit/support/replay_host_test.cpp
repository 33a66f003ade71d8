// The host of the forge sweep's runs: a run it forks shows on its terminal, and writes on pipes,
// what a start of the binary of its own does, in the folder, with the environment and the input
// it was given.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/fake_api.hpp"
#include "support/replay_host.hpp"
#include "support/run_harbrix.hpp"
#include "support/terminal_run.hpp"

namespace harbrix::testing {
namespace replay_host_test {
namespace {

TEST(ReplayHost, ARunInTheHostShowsWhatAStartOfItsOwnShows) {
    const TempDir folder;
    const TempDir home;
    std::ofstream(folder.path() / "token") << "from-the-file\n";
    struct Case {
        std::vector<std::string> args;
        RunOptions options;
    };
    FakeApi api;
    api.expect("GET", "/api/v1/me").times(12).respond_json(401, R"({"message":"Unauthenticated."})");
    const Case cases[] = {
        {{"--version"}, {}},
        // A refusal of the command line, on standard error.
        {{"whoami", "--bogus"}, {}},
        // The API's refusal, which names its address.
        {{"--api-url", api.api_url(), "--token", "t", "whoami"}, {}},
        // A relative path read in the run's own folder, and standard input.
        {{"--api-url", api.api_url(), "--token-file", "token", "whoami"}, {.working_directory = folder.str()}},
        {{"--api-url", api.api_url(), "--token-stdin", "whoami"}, {.input = "typed\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const auto environment = child_environment(c.options, home.str());
        const auto host = replay_host_for(c.options, environment);
        ASSERT_TRUE(host.has_value());
        const RunResult own = run_with_terminal_output(harbrix_binary(), c.args, environment, c.options, 100,
                                                       OnTerminal::OutputAndErrors);
        const RunResult hosted = run_with_terminal_output(harbrix_binary(), c.args, environment, c.options, 100,
                                                          OnTerminal::OutputAndErrors, *host);
        EXPECT_EQ(hosted.out, own.out);
        EXPECT_EQ(hosted.status, own.status);
        EXPECT_FALSE(own.out.empty());
        // On pipes, each stream apart, as run_program gives them.
        RunOptions in_home = c.options;
        in_home.config_home = home.str();
        const RunResult piped = run_program(harbrix_binary(), c.args, in_home);
        const RunResult piped_in_host = run_on_pipes(c.args, in_home);
        EXPECT_EQ(piped_in_host.out, piped.out);
        EXPECT_EQ(piped_in_host.err, piped.err);
        EXPECT_EQ(piped_in_host.status, piped.status);
    }
    api.verify();
}

TEST(ReplayHost, ARunThatSetsWhatIsReadAtAStartStartsOnItsOwn) {
    const TempDir home;
    for (const auto& variable : {std::pair<std::string, std::string>{"LD_PRELOAD", "/nonexistent.so"},
                                 {"ASAN_OPTIONS", "detect_leaks=0"}}) {
        RunOptions options;
        options.env.push_back(variable);
        EXPECT_FALSE(replay_host_for(options, child_environment(options, home.str())).has_value()) << variable.first;
    }
    RunOptions launched;
    launched.launcher = {"/usr/bin/env"};
    EXPECT_FALSE(replay_host_for(launched, child_environment(launched, home.str())).has_value());
}

}  // namespace
}  // namespace replay_host_test
}  // namespace harbrix::testing
