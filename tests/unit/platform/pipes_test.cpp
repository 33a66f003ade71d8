// Reading a child's two pipes as they come, on real children.

#include "platform/pipes.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>
#include <variant>

#include "platform/process.hpp"

namespace harbrix::platform {
namespace {

StartedProcess start_shell(const char* script) {
    ProcessLaunch launch;
    launch.program = "sh";
    launch.args = {"-c", script};
    auto started = start_process(launch);
    EXPECT_TRUE(std::holds_alternative<StartedProcess>(started));
    return std::move(std::get<StartedProcess>(started));
}

TEST(Pipes, EachChunkComesWithItsStreamUntilBothEnd) {
    StartedProcess child = start_shell("printf one; printf two >&2; exec >&-; printf three >&2");
    std::string streams[2];
    const int error = read_as_they_come({child.output.get(), child.error.get()},
                                        [&](std::size_t stream, std::string_view chunk) {
                                            streams[stream].append(chunk);
                                            return true;
                                        });
    EXPECT_EQ(error, 0);
    EXPECT_EQ(streams[0], "one");
    EXPECT_EQ(streams[1], "twothree");
    EXPECT_EQ(wait_process(child).exit_code, 0);
}

TEST(Pipes, ATakerThatStopsEndsTheReadingWhileTheStreamsAreStillOpen) {
    // The child never ends by itself: only a reading that stops at once lets the test go on.
    StartedProcess child = start_shell("printf first; exec sleep 600");
    std::size_t chunks = 0;
    const int error = read_as_they_come({child.output.get(), child.error.get()},
                                        [&](std::size_t, std::string_view) { return ++chunks, false; });
    EXPECT_EQ(error, 0);
    EXPECT_EQ(chunks, 1u);
    kill_process_group(child);
    EXPECT_EQ(wait_process(child).signal, SIGKILL);
}

TEST(Pipes, AFailedReadIsItsErrno) {
    StartedProcess child = start_shell("exit 0");
    const int closed = child.output.get();
    child.output.reset();
    const int error = read_as_they_come({closed}, [](std::size_t, std::string_view) { return true; });
    EXPECT_EQ(error, EBADF);
    (void)wait_process(child);
}

// The reading ends with the child: a helper it left running, holding both pipes, keeps no one
// waiting, and what the child wrote before it ended is all taken.
TEST(Pipes, ReadingUntilTheChildEndsTakesAllItWroteThoughAHelperHoldsThePipes) {
    StartedProcess child = start_shell("printf one; sleep 30 & printf '%s' \"$!\" >&2; printf three; exit 4");
    std::string streams[2];
    const auto started = std::chrono::steady_clock::now();
    const ProcessEnd end = read_until_child_ends(
        child, [&](std::size_t stream, std::string_view chunk) { streams[stream].append(chunk); });
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_EQ(end.exit_code, 4);
    EXPECT_EQ(streams[0], "onethree");
    ASSERT_FALSE(streams[1].empty());
    ::kill(std::stoi(streams[1]), SIGKILL);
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
}  // namespace harbrix::platform
