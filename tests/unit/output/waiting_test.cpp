#include "output/waiting.hpp"

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/test_context.hpp"

namespace harbrix {
namespace waiting_test {
namespace {

using namespace std::chrono_literals;

TEST(WaitingElapsed, RoundsToWholeSecondsThenMinutes) {
    const struct {
        std::chrono::nanoseconds elapsed;
        const char* text;
    } cases[] = {
        {0ns, "0s"},
        {499ms, "0s"},
        {500ms, "1s"},
        {2500ms, "3s"},
        {9s, "9s"},
        {59400ms, "59s"},
        {59500ms, "1m"},
        {60s, "1m"},
        {61s, "1m 01s"},
        {65s, "1m 05s"},
        {119499ms, "1m 59s"},
        {119500ms, "2m"},
        {3600s, "60m"},
        {3661s, "61m 01s"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format_waiting_elapsed(c.elapsed), c.text) << c.text;
    }
}

class WaitingIndicatorTest : public ::testing::Test {
protected:
    void SetUp() override { clock.hold_sleepers(); }

    // Runs before the indicator is released, so that a test that stops half-way (a failed
    // assertion) lets the parked thread end instead of hanging.
    void TearDown() override { clock.freeze(); }

    testing::TestContext test;
    testing::ManualClock& clock = test.clock();
    WaitingIndicator indicator = create_waiting_indicator(test.context());
};

TEST_F(WaitingIndicatorTest, ChangedMessagesShowAtOnceAndRepeatsWaitTenSeconds) {
    EXPECT_EQ(test.err(), "");

    update_waiting_status(indicator, "build 3f2a: queued");
    clock.advance(9900ms);
    update_waiting_status(indicator, "build 3f2a: queued");
    EXPECT_EQ(test.err(), "build 3f2a: queued  (0s)\n");

    clock.advance(100ms);
    update_waiting_status(indicator, "build 3f2a: queued");
    clock.advance(1s);
    update_waiting_status(indicator, "build 3f2a: running");
    update_waiting_status(indicator, "build 3f2a: running");
    clock.advance(500ms);
    update_waiting_status(indicator, "build 3f2a: queued");
    EXPECT_EQ(test.err(),
              "build 3f2a: queued  (0s)\n"
              "build 3f2a: queued  (10s)\n"
              "build 3f2a: running  (11s)\n"
              "build 3f2a: queued  (12s)\n");
    EXPECT_EQ(waiting_status_message(indicator).shown(TextTarget::Bytes), "build 3f2a: queued");
    EXPECT_EQ(test.out(), "");
}

// A line is shown as an answer is: on a terminal a value from the API shows its controls as
// escapes inside the line, so it cannot start a line of its own; a pipe gets it byte for byte.
TEST(WaitingIndicator, AValueStaysInItsLineOnATerminalAndAPipeGetsItByteExact) {
    const std::string status = "\x1b[2Jqueued\r\nFORGED \xc2\x9brow";
    for (const bool terminal : {true, false}) {
        testing::TestContext test({}, terminal);
        WaitingIndicator indicator = create_waiting_indicator(test.context());
        update_waiting_status(indicator, text::format("build 3f2a: {}", status));
        EXPECT_EQ(test.err(), terminal ? "build 3f2a: \\x1b[2Jqueued\\r\\nFORGED \\u009brow  (0s)\n"
                                       : "build 3f2a: " + status + "  (0s)\n");
        // The message kept is the one given, for a handler's own failure text.
        EXPECT_EQ(waiting_status_message(indicator).shown(TextTarget::Bytes), "build 3f2a: " + status);
    }
}

TEST_F(WaitingIndicatorTest, ThreadRepeatsAnUnchangedMessageEveryTenSeconds) {
    update_waiting_status(indicator, "import 7: 10 of 40 files");
    start_waiting_indicator_thread(indicator);

    ASSERT_TRUE(clock.run_sleepers_until(12s));
    update_waiting_status(indicator, "import 7: 25 of 40 files");
    update_waiting_status(indicator, "import 7: 25 of 40 files");
    ASSERT_TRUE(clock.run_sleepers_until(41s));
    EXPECT_EQ(test.err(),
              "import 7: 10 of 40 files  (0s)\n"
              "import 7: 10 of 40 files  (10s)\n"
              "import 7: 25 of 40 files  (12s)\n"
              "import 7: 25 of 40 files  (22s)\n"
              "import 7: 25 of 40 files  (32s)\n");

    clock.freeze();
    stop_waiting_indicator(indicator);
    const std::string shown = test.err();
    clock.advance(60s);
    stop_waiting_indicator(indicator);
    EXPECT_EQ(test.err(), shown);
}

TEST_F(WaitingIndicatorTest, ThreadRepeatsOnlyOnItsTicks) {
    start_waiting_indicator_thread(indicator);
    // The thread ticks at every half second; the message is set between two ticks, once the
    // thread sleeps towards its first.
    ASSERT_TRUE(clock.run_sleepers_until(0s));
    clock.advance(300ms);
    update_waiting_status(indicator, "waiting");
    // Ten seconds have passed at 10.3 s, but the next tick is at 10.5 s.
    ASSERT_TRUE(clock.run_sleepers_until(10400ms));
    EXPECT_EQ(test.err(), "waiting  (0s)\n");
    ASSERT_TRUE(clock.run_sleepers_until(10500ms));
    EXPECT_EQ(test.err(), "waiting  (0s)\nwaiting  (11s)\n");
}

TEST_F(WaitingIndicatorTest, NothingIsWrittenWithoutAMessage) {
    start_waiting_indicator_thread(indicator);
    ASSERT_TRUE(clock.run_sleepers_until(60s));
    clock.freeze();
    stop_waiting_indicator(indicator);
    EXPECT_EQ(test.err(), "");
    EXPECT_TRUE(waiting_status_message(indicator).empty());
}

TEST_F(WaitingIndicatorTest, StartingTwiceRunsOneThread) {
    start_waiting_indicator_thread(indicator);
    start_waiting_indicator_thread(indicator);
    ASSERT_TRUE(clock.run_sleepers_until(5s));
    EXPECT_EQ(clock.sleeping_thread_count(), 1u);
}

TEST_F(WaitingIndicatorTest, ReleasingStopsTheThread) {
    update_waiting_status(indicator, "environment setting up");
    start_waiting_indicator_thread(indicator);
    ASSERT_TRUE(clock.run_sleepers_until(10s));
    clock.freeze();
    {
        // The handler's indicator, moved into a scope it leaves early.
        WaitingIndicator owned = std::move(indicator);
    }
    EXPECT_EQ(test.err(), "environment setting up  (0s)\nenvironment setting up  (10s)\n");
}

// The threads of this process, by their ids.
std::vector<std::string> thread_ids() {
    std::vector<std::string> ids;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        ids.push_back(entry.path().filename().string());
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The signals thread `id` blocks, one bit each (signal n at bit n - 1).
std::uint64_t blocked_signals(const std::string& id) {
    std::ifstream status("/proc/self/task/" + id + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("SigBlk:")) return std::stoull(line.substr(7), nullptr, 16);
    }
    return 0;
}

// The handler of the signals that end the process never runs in the thread, where it could
// read the words an end says while the command's own thread is switching them; the thread that
// starts it still takes them.
TEST_F(WaitingIndicatorTest, TheThreadBlocksTheSignalsThatEndTheProcess) {
    const std::vector<std::string> before = thread_ids();
    start_waiting_indicator_thread(indicator);
    ASSERT_TRUE(clock.run_sleepers_until(0s));
    std::vector<std::string> started;
    for (const std::string& id : thread_ids()) {
        if (!std::binary_search(before.begin(), before.end(), id)) started.push_back(id);
    }
    ASSERT_EQ(started.size(), 1u);
    const std::uint64_t blocked = blocked_signals(started.front());
    sigset_t own;
    ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, nullptr, &own), 0);
    for (const int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        EXPECT_NE(blocked & (std::uint64_t{1} << (number - 1)), 0u) << number;
        EXPECT_EQ(sigismember(&own, number), 0) << number;
    }
}

}  // namespace
}  // namespace waiting_test
}  // namespace harbrix
