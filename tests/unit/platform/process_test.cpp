#include "platform/process.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "support/run_harbrix.hpp"

namespace harbrix::platform {
namespace {

TEST(Process, FeedsStandardInputAndCapturesBothStreams) {
    ProcessLaunch launch;
    launch.program = "sh";
    launch.args = {"-c", "cat; echo oops >&2; exit 3"};
    launch.stdin_mode = StreamMode::Pipe;
    launch.input = std::string(300000, 'x');  // more than a pipe holds
    auto result = run_process(launch);
    ASSERT_FALSE(result.spawn_error);
    EXPECT_EQ(result.exit_code, 3);
    EXPECT_EQ(result.out.size(), 300000u);
    EXPECT_EQ(result.err, "oops\n");
}

TEST(Process, ArgumentsReachTheChildUnchangedWithoutAShell) {
    ProcessLaunch launch;
    launch.program = "printf";
    launch.args = {"%s|", "a b", "$HOME", ";rm -rf /", ""};
    auto result = run_process(launch);
    EXPECT_EQ(result.out, "a b|$HOME|;rm -rf /||");
}

// Lines of `env` output naming one of the program's secrets.
std::vector<std::string> secret_lines(const std::string& env_output) {
    std::vector<std::string> found;
    std::size_t start = 0;
    while (start < env_output.size()) {
        auto end = env_output.find('\n', start);
        if (end == std::string::npos) end = env_output.size();
        std::string line = env_output.substr(start, end - start);
        if (is_secret_variable(line.substr(0, line.find('=')))) found.push_back(line);
        start = end + 1;
    }
    return found;
}

TEST(Process, SecretsNeverReachAChildWhetherInheritedOrGiven) {
    const std::vector<std::string> secrets = {"HARBRIX_TOKEN", "HARBRIX_REGISTRY_CREDENTIAL",
                                              "HARBRIX_EMAIL_SENDING_TOKEN", "HARBRIX_BING_API_KEY"};
    for (const auto& name : secrets) ::setenv(name.c_str(), "secret-value", 1);
    ::setenv("HARBRIX_SOMETHING_ELSE", "kept", 1);

    ProcessLaunch inherited;
    inherited.program = "/usr/bin/env";
    auto from_inherited = run_process(inherited);

    ProcessLaunch given;
    given.program = "/usr/bin/env";
    given.environment = std::vector<std::string>{"OTHER=kept"};
    for (const auto& name : secrets) given.environment->push_back(name + "=secret-value");
    auto from_given = run_process(given);
    // Handing one on by name passes that one alone.
    given.handed_secrets = {"HARBRIX_TOKEN"};
    auto from_handed = run_process(given);

    for (const auto& name : secrets) ::unsetenv(name.c_str());
    ::unsetenv("HARBRIX_SOMETHING_ELSE");

    ASSERT_EQ(from_inherited.exit_code, 0) << from_inherited.err;
    EXPECT_EQ(secret_lines(from_inherited.out), std::vector<std::string>{});
    EXPECT_NE(from_inherited.out.find("HARBRIX_SOMETHING_ELSE=kept\n"), std::string::npos);
    EXPECT_EQ(from_inherited.out.find("secret-value"), std::string::npos);

    ASSERT_EQ(from_given.exit_code, 0) << from_given.err;
    EXPECT_EQ(from_given.out, "OTHER=kept\n");
    EXPECT_EQ(from_handed.out, "OTHER=kept\nHARBRIX_TOKEN=secret-value\n");
}

TEST(Process, ExplicitEnvironmentAndWorkingDirectory) {
    harbrix::testing::TempDir folder;
    ProcessLaunch launch;
    launch.program = "/bin/sh";
    launch.args = {"-c", "pwd; echo \"$ONLY\""};
    launch.environment = std::vector<std::string>{"ONLY=this"};
    launch.working_directory = folder.str();
    auto result = run_process(launch);
    EXPECT_EQ(result.out, folder.str() + "\nthis\n");
}

TEST(Process, DeadlineKillsTheWholeProcessGroup) {
    ProcessLaunch launch;
    launch.program = "sh";
    // The grandchild keeps the output pipe open; the group kill must end it too.
    launch.args = {"-c", "sleep 30 & sleep 30"};
    launch.deadline = std::chrono::milliseconds(200);
    auto started = std::chrono::steady_clock::now();
    auto result = run_process(launch);
    EXPECT_TRUE(result.timed_out);
    EXPECT_EQ(result.signal, SIGKILL);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST(Process, CaptureLimitTruncates) {
    ProcessLaunch launch;
    launch.program = "head";
    launch.args = {"-c", "100000", "/dev/zero"};
    launch.capture_limit = 1000;
    auto result = run_process(launch);
    EXPECT_EQ(result.out.size(), 1000u);
    EXPECT_TRUE(result.truncated);
    EXPECT_EQ(result.exit_code, 0);
}

TEST(Process, StandardErrorCanJoinStandardOutputInTheOrderWritten) {
    ProcessLaunch launch;
    launch.program = "sh";
    launch.args = {"-c", "echo one; echo two >&2; echo three; echo four >&2"};
    launch.stderr_mode = StreamMode::ToOutput;
    const auto result = run_process(launch);
    ASSERT_FALSE(result.spawn_error);
    EXPECT_EQ(result.out, "one\ntwo\nthree\nfour\n");
    EXPECT_EQ(result.err, "");
}

TEST(Process, MissingProgramIsASpawnError) {
    ProcessLaunch launch;
    launch.program = "/nonexistent/harbrix-no-such-program";
    auto result = run_process(launch);
    ASSERT_TRUE(result.spawn_error);
}


TEST(Process, AStartedChildIsWatchedWithoutBlockingAndKilledWithItsGroup) {
    ProcessLaunch launch;
    launch.program = "sh";
    launch.args = {"-c", "sleep 30"};
    auto started = start_process(launch);
    ASSERT_TRUE(std::holds_alternative<StartedProcess>(started));
    auto& child = std::get<StartedProcess>(started);
    EXPECT_FALSE(try_wait_process(child));
    kill_process_group(child);
    ProcessEnd end = wait_process(child);
    EXPECT_EQ(end.signal, SIGKILL);
    EXPECT_FALSE(end.wait_failed);

    launch.args = {"-c", "exit 7"};
    auto quick = start_process(launch);
    auto& done = std::get<StartedProcess>(quick);
    std::optional<ProcessEnd> ended;
    for (int i = 0; i < 500 && !(ended = try_wait_process(done)); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->exit_code, 7);
    EXPECT_TRUE(try_wait_process(done)->wait_failed);  // reaped already

    EXPECT_TRUE(std::holds_alternative<std::string>(start_process({.program = "/nonexistent/harbrix-no-such"})));
}

TEST(Process, AChildSharingOurGroupStaysInIt) {
    ProcessLaunch launch;
    launch.program = "sh";
    launch.args = {"-c", "ps -o pgid= $$"};
    launch.own_process_group = false;
    auto result = run_process(launch);
    EXPECT_EQ(std::stol(result.out), static_cast<long>(::getpgrp()));
    launch.own_process_group = true;
    result = run_process(launch);
    EXPECT_NE(std::stol(result.out), static_cast<long>(::getpgrp()));
}

}  // namespace
}  // namespace harbrix::platform
