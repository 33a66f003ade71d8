#include "platform/process.hpp"

#include <gtest/gtest.h>

#include <chrono>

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

TEST(Process, SecretsAreScrubbedFromTheInheritedEnvironment) {
    ::setenv("HARBRIX_TOKEN", "secret-token", 1);
    ::setenv("HARBRIX_SOMETHING_ELSE", "kept", 1);
    ProcessLaunch launch;
    launch.program = "sh";
    launch.args = {"-c", "echo \"${HARBRIX_TOKEN-unset} ${HARBRIX_SOMETHING_ELSE-unset}\""};
    auto result = run_process(launch);
    ::unsetenv("HARBRIX_TOKEN");
    ::unsetenv("HARBRIX_SOMETHING_ELSE");
    EXPECT_EQ(result.out, "unset kept\n");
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

TEST(Process, MissingProgramIsASpawnError) {
    ProcessLaunch launch;
    launch.program = "/nonexistent/harbrix-no-such-program";
    auto result = run_process(launch);
    ASSERT_TRUE(result.spawn_error);
}

}  // namespace
}  // namespace harbrix::platform
