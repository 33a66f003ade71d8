#include "platform/process.hpp"

#include <gtest/gtest.h>

#include <chrono>

#include "support/run_harbrix.hpp"

namespace harbrix::platform {
namespace {

TEST(Process, FeedsStandardInputAndCapturesBothStreams) {
    ProcessSpec spec;
    spec.program = "sh";
    spec.args = {"-c", "cat; echo oops >&2; exit 3"};
    spec.stdin_mode = StreamMode::Pipe;
    spec.input = std::string(300000, 'x');  // more than a pipe holds
    auto result = run_process(spec);
    ASSERT_FALSE(result.spawn_error);
    EXPECT_EQ(result.exit_code, 3);
    EXPECT_EQ(result.out.size(), 300000u);
    EXPECT_EQ(result.err, "oops\n");
}

TEST(Process, ArgumentsReachTheChildUnchangedWithoutAShell) {
    ProcessSpec spec;
    spec.program = "printf";
    spec.args = {"%s|", "a b", "$HOME", ";rm -rf /", ""};
    auto result = run_process(spec);
    EXPECT_EQ(result.out, "a b|$HOME|;rm -rf /||");
}

TEST(Process, SecretsAreScrubbedFromTheInheritedEnvironment) {
    ::setenv("HARBRIX_TOKEN", "secret-token", 1);
    ::setenv("HARBRIX_SOMETHING_ELSE", "kept", 1);
    ProcessSpec spec;
    spec.program = "sh";
    spec.args = {"-c", "echo \"${HARBRIX_TOKEN-unset} ${HARBRIX_SOMETHING_ELSE-unset}\""};
    auto result = run_process(spec);
    ::unsetenv("HARBRIX_TOKEN");
    ::unsetenv("HARBRIX_SOMETHING_ELSE");
    EXPECT_EQ(result.out, "unset kept\n");
}

TEST(Process, ExplicitEnvironmentAndWorkingDirectory) {
    harbrix::testing::TempDir folder;
    ProcessSpec spec;
    spec.program = "/bin/sh";
    spec.args = {"-c", "pwd; echo \"$ONLY\""};
    spec.environment = std::vector<std::string>{"ONLY=this"};
    spec.working_directory = folder.str();
    auto result = run_process(spec);
    EXPECT_EQ(result.out, folder.str() + "\nthis\n");
}

TEST(Process, DeadlineKillsTheWholeProcessGroup) {
    ProcessSpec spec;
    spec.program = "sh";
    // The grandchild keeps the output pipe open; the group kill must end it too.
    spec.args = {"-c", "sleep 30 & sleep 30"};
    spec.deadline = std::chrono::milliseconds(200);
    auto started = std::chrono::steady_clock::now();
    auto result = run_process(spec);
    EXPECT_TRUE(result.timed_out);
    EXPECT_EQ(result.signal, SIGKILL);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST(Process, CaptureLimitTruncates) {
    ProcessSpec spec;
    spec.program = "head";
    spec.args = {"-c", "100000", "/dev/zero"};
    spec.capture_limit = 1000;
    auto result = run_process(spec);
    EXPECT_EQ(result.out.size(), 1000u);
    EXPECT_TRUE(result.truncated);
    EXPECT_EQ(result.exit_code, 0);
}

TEST(Process, MissingProgramIsASpawnError) {
    ProcessSpec spec;
    spec.program = "/nonexistent/harbrix-no-such-program";
    auto result = run_process(spec);
    ASSERT_TRUE(result.spawn_error);
}

}  // namespace
}  // namespace harbrix::platform
