// The host of the forge sweep's replays: a run it forks shows on its terminal what a start of
// the binary of its own shows, in the folder, with the environment and the input it was given.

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
    api.expect("GET", "/api/v1/me").times(6).respond_json(401, R"({"message":"Unauthenticated."})");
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
