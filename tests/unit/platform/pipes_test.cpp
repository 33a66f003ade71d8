// Reading a child's two pipes as they come, and stopping it when it is cancelled, on real children.

#include "platform/pipes.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>
#include <variant>
#include <vector>

#include "platform/io.hpp"
#include "platform/process.hpp"

namespace harbrix::platform {
namespace pipes_test {
namespace {

StartedProcess start_shell(const char* script) {
    ProcessLaunch launch;
    launch.program = "sh";
    launch.args = {"-c", script};
    auto started = start_process(launch);
    EXPECT_TRUE(std::holds_alternative<StartedProcess>(started));
    return std::move(std::get<StartedProcess>(started));
}

// Each reading of the clock moves it a second on, so the run's watch can be followed wake by
// wake while the child runs for real.
class SecondPerReadingClock final : public Clock {
public:
    [[nodiscard]] std::chrono::system_clock::time_point system_now() const override { return {}; }
    [[nodiscard]] std::chrono::steady_clock::time_point steady_now() const override {
        return std::chrono::steady_clock::time_point{} + std::chrono::seconds{readings_++};
    }
    void sleep_for(std::chrono::nanoseconds /*duration*/) override {}
    [[nodiscard]] int readings() const { return readings_; }

private:
    mutable std::atomic<int> readings_{0};
};

StreamingRun shell_run(const char* script) {
    StreamingRun run;
    run.launch.program = "sh";
    run.launch.args = {"-c", script};
    return run;
}

TEST(StreamingRun, EachStreamIsHandedOnAsItComesOrLineByLine) {
    StreamingRun run = shell_run("printf 'one\\ntw'; printf 'a\\nb\\r\\n' >&2; printf o; printf c >&2; exit 3");
    std::string output;
    std::vector<std::string> lines;
    run.output.take = [&](std::string_view chunk) { output.append(chunk); };
    run.error.delivery = Delivery::ByLine;
    run.error.take = [&](std::string_view line) { lines.emplace_back(line); };
    const auto ran = run_streaming_child(run);
    ASSERT_TRUE(std::holds_alternative<StreamingRunEnd>(ran));
    const auto& ended = std::get<StreamingRunEnd>(ran);
    EXPECT_EQ(exit_status(ended.end), 3);
    EXPECT_FALSE(ended.over_cap);
    EXPECT_EQ(ended.read_error, 0);
    EXPECT_EQ(output, "one\ntwo");
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b\r", "c"}));
}

TEST(StreamingRun, TheInputIsWrittenThenClosed) {
    StreamingRun run;
    run.launch.program = "cat";
    run.launch.stdin_mode = StreamMode::Pipe;
    run.input = "typed\n";
    std::string output;
    run.output.take = [&](std::string_view chunk) { output.append(chunk); };
    const auto ran = run_streaming_child(run);
    ASSERT_TRUE(std::holds_alternative<StreamingRunEnd>(ran));
    EXPECT_EQ(exit_status(std::get<StreamingRunEnd>(ran).end), 0);
    EXPECT_EQ(output, "typed\n");
}

// Far more than a pipe holds, so that the write is still going when the child has ended.
TEST(StreamingRun, InputTheChildEndsWithoutReadingIsNoFailure) {
    ignore_broken_pipes();
    StreamingRun run = shell_run("exit 4");
    run.launch.stdin_mode = StreamMode::Pipe;
    const std::string input(4 * 1024 * 1024, 'x');
    run.input = input;
    const auto ran = run_streaming_child(run);
    ASSERT_TRUE(std::holds_alternative<StreamingRunEnd>(ran));
    const auto& ended = std::get<StreamingRunEnd>(ran);
    EXPECT_EQ(ended.input_failed, std::nullopt);
    EXPECT_EQ(exit_status(ended.end), 4);
}

// The child never ends by itself: only a run that stops at its cap lets the test go on.
TEST(StreamingRun, AStreamPastItsCapKillsTheChildAndHandsNothingMoreOn) {
    StreamingRun run = shell_run("printf 0123456789 >&2; exec sleep 600");
    run.stream_cap = 4;
    std::string taken;
    run.error.delivery = Delivery::ByLine;
    run.error.take = [&](std::string_view line) { taken.append(line); };
    const auto ran = run_streaming_child(run);
    ASSERT_TRUE(std::holds_alternative<StreamingRunEnd>(ran));
    const auto& ended = std::get<StreamingRunEnd>(ran);
    EXPECT_EQ(ended.over_cap, std::optional<std::size_t>{1});
    EXPECT_EQ(ended.end.signal, SIGKILL);
    EXPECT_EQ(taken, "");
}

TEST(StreamingRun, AProgramThatCannotStartIsItsError) {
    const auto ran = run_streaming_child({.launch = {.program = "/nonexistent/harbrix-no-such"}});
    EXPECT_TRUE(std::holds_alternative<std::string>(ran));
}

// A cancelled child has its grace on the given clock before SIGTERM, and SIGKILL once the
// longer limit passes should it ignore SIGTERM; the readings say how far the clock had moved.
TEST(StreamingRun, ACancelledChildThatLingersIsTerminatedThenKilledOnTheClock) {
    const struct {
        const char* script;
        int signal;
        int fewest_readings;
        int most_readings;
    } cases[] = {
        // The first reading starts the grace; the eleventh is past nine seconds.
        {"exec sleep 600", SIGTERM, 11, 14},
        {"trap '' TERM; exec sleep 600", SIGKILL, 16, 20},
    };
    for (const auto& c : cases) {
        SecondPerReadingClock clock;
        StreamingRun run = shell_run(c.script);
        run.cancel = ChildCancel{[] { return true; }, &clock, std::chrono::seconds{9}, std::chrono::seconds{14}};
        const auto ran = run_streaming_child(run);
        ASSERT_TRUE(std::holds_alternative<StreamingRunEnd>(ran)) << c.script;
        EXPECT_EQ(std::get<StreamingRunEnd>(ran).end.signal, c.signal) << c.script;
        EXPECT_GE(clock.readings(), c.fewest_readings) << c.script;
        EXPECT_LE(clock.readings(), c.most_readings) << c.script;
    }
}

TEST(StreamingRun, AChildThatIsNotCancelledIsLeftToItsEnd) {
    SecondPerReadingClock clock;
    StreamingRun run = shell_run("sleep 0.3; exit 5");
    run.cancel = ChildCancel{[] { return false; }, &clock, std::chrono::seconds{0}, std::chrono::seconds{0}};
    const auto ran = run_streaming_child(run);
    ASSERT_TRUE(std::holds_alternative<StreamingRunEnd>(ran));
    EXPECT_EQ(exit_status(std::get<StreamingRunEnd>(ran).end), 5);
    EXPECT_EQ(clock.readings(), 0);
}

// A reader whose first read fails as a broken device would; those after it read for real.
StreamReader failing_first_read(std::atomic<int>& reads) {
    return [&reads](int fd, char* buffer, std::size_t size) -> long {
        if (reads++ == 0) {
            errno = EIO;
            return -1;
        }
        return ::read(fd, buffer, size);
    };
}

// Left alone the child would sleep for a while and then end by itself: ended at once by SIGKILL,
// it was the run that killed it, and a run that no longer does fails here within seconds.
TEST(StreamingRun, AFailedReadKillsTheChild) {
    StreamingRun run = shell_run("printf before; exec sleep 10");
    std::atomic<int> reads{0};
    run.read = failing_first_read(reads);
    std::string taken;
    run.output.take = [&](std::string_view chunk) { taken.append(chunk); };
    const auto ran = run_streaming_child(run);
    ASSERT_TRUE(std::holds_alternative<StreamingRunEnd>(ran));
    const auto& ended = std::get<StreamingRunEnd>(ran);
    EXPECT_EQ(ended.read_error, EIO);
    EXPECT_EQ(ended.end.signal, SIGKILL);
    EXPECT_EQ(taken, "");
}

// Far more than a pipe holds comes after the failed read: the child ends by itself only if the
// stream is still drained, and the other stream is handed on as before.
TEST(StreamingRun, ARunThatDrainsLetsTheChildEndAfterAFailedRead) {
    StreamingRun run = shell_run("printf one; sleep 0.2; head -c 1000000 /dev/zero; printf two >&2; exit 5");
    run.on_read_failure = ReadFailure::DrainsTheStream;
    std::atomic<int> reads{0};
    run.read = failing_first_read(reads);
    std::string streams[2];
    run.output.take = [&](std::string_view chunk) { streams[0].append(chunk); };
    run.error.take = [&](std::string_view chunk) { streams[1].append(chunk); };
    const auto ran = run_streaming_child(run);
    ASSERT_TRUE(std::holds_alternative<StreamingRunEnd>(ran));
    const auto& ended = std::get<StreamingRunEnd>(ran);
    EXPECT_EQ(ended.read_error, EIO);
    EXPECT_EQ(exit_status(ended.end), 5);
    EXPECT_EQ(streams[0], "");
    EXPECT_EQ(streams[1], "two");
}

// The reading ends with the child: a helper it left running, holding both pipes, keeps no one
// waiting, and what the child wrote before it ended is all taken.
TEST(Pipes, ReadingUntilTheChildEndsTakesAllItWroteThoughAHelperHoldsThePipes) {
    StartedProcess child = start_shell("printf one; sleep 30 & printf '%s' \"$!\" >&2; printf three; exit 4");
    std::string streams[2];
    const ProcessEnd end = read_until_child_ends(
        child, [&](std::size_t stream, std::string_view chunk) { streams[stream].append(chunk); });
    EXPECT_EQ(end.exit_code, 4);
    EXPECT_EQ(streams[0], "onethree");
    ASSERT_FALSE(streams[1].empty());
    // The helper still runs, so the reading did not wait for it (it would have, for 30 s).
    const pid_t helper = std::stoi(streams[1]);
    EXPECT_EQ(::kill(helper, 0), 0) << "the reading waited for the helper to end";
    ::kill(helper, SIGKILL);
}

TEST(Pipes, ReadingUntilTheChildEndsTakesTheStreamsItHas) {
    ProcessLaunch launch;
    launch.program = "sh";
    launch.args = {"-c", "printf one; printf two >&2; kill -TERM $$"};
    launch.stderr_mode = StreamMode::ToOutput;
    auto started = start_process(launch);
    ASSERT_TRUE(std::holds_alternative<StartedProcess>(started));
    std::string streams[2];
    const ProcessEnd end = read_until_child_ends(
        std::get<StartedProcess>(started),
        [&](std::size_t stream, std::string_view chunk) { streams[stream].append(chunk); });
    EXPECT_EQ(end.signal, SIGTERM);
    EXPECT_EQ(streams[0], "onetwo");
    EXPECT_EQ(streams[1], "");
}

}  // namespace
}  // namespace pipes_test
}  // namespace harbrix::platform
