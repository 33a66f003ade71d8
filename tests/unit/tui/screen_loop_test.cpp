// The loop every screen runs: the events that have already arrived are all taken before the
// next frame, a screen that stops takes nothing more, and a failure says whether drawing or
// reading failed.

#include "tui/screen.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scripted_events.hpp"

namespace harbrix::tui {
namespace screen_loop_test {
namespace {

using testing::DiscardedScreen;
using testing::ScriptedEvents;

// What the loop did: the characters it took, each frame marked by "|".
struct Log {
    // One string for both keeps their order: "|ab|!" means a frame, two keys, another frame and
    // the stopping key.
    std::string seen;
};

std::optional<ScreenLoopFailure> run_logged(Screen& screen, ScreenEvents& events, Log& log) {
    return run_screen_loop(
        screen, events,
        [&](CellBuffer&) -> std::optional<CursorSpot> {
            log.seen += "|";
            return std::nullopt;
        },
        [&](const TerminalEvent& event) {
            const auto* key = std::get_if<KeyEvent>(&event);
            // An event that is not a key leaves no mark and lets the loop go on.
            if (key == nullptr) return ScreenTurn::Stay;
            // Logged before the stop is decided, so the "!" itself appears in the log. The cast
            // keeps one byte, enough for the ASCII keys used here.
            log.seen += static_cast<char>(key->ch);
            return key->ch == U'!' ? ScreenTurn::Stop : ScreenTurn::Stay;
        });
}

// Each byte becomes one key press, so the text must be ASCII.
std::vector<TerminalEvent> keys(std::string_view typed) {
    std::vector<TerminalEvent> events;
    for (char c : typed) events.emplace_back(make_char_key(static_cast<char32_t>(c)));
    return events;
}

TEST(ScreenLoop, TakesEveryArrivedEventBeforeTheNextFrameAndNothingAfterStopping) {
    struct Case {
        std::string name;
        std::vector<std::string> batches;
        std::string seen;
        std::size_t frames;
        // Events never taken: of the five in "a!bc" and "d", the loop takes two and leaves 3.
        std::size_t left;
    };
    const std::vector<Case> cases = {
        {"one batch", {"abc!"}, "|abc!", 1, 0},
        {"a frame after each batch", {"ab", "c", "de!"}, "|ab|c|de!", 3, 0},
        {"what follows the stop stays unread", {"a!bc", "d"}, "|a!", 1, 3},
        {"a batch of one key each", {"a", "b", "!"}, "|a|b|!", 3, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ScriptedEvents events;
        for (const std::string& batch : test.batches) events.add_batch(keys(batch));
        DiscardedScreen screen;
        Log log;
        EXPECT_FALSE(run_logged(screen.screen(), events, log).has_value());
        EXPECT_EQ(log.seen, test.seen);
        EXPECT_EQ(screen.screen().frames_presented(), test.frames);
        // The loop draws, waits once, then takes the rest of the batch without waiting, so waits
        // and frames match.
        EXPECT_EQ(events.waits(), test.frames);
        EXPECT_EQ(events.events_left(), test.left);
    }
}

TEST(ScreenLoop, AResizeAmongKeysIsTakenInTheSameBatch) {
    ScriptedEvents events;
    // The resize sits between two keys to show that it does not force a frame of its own: the log
    // has "ab" unbroken.
    events.add_batch({make_char_key(U'a'), ResizeEvent{100, 30}, make_char_key(U'b')});
    events.add_batch(keys("!"));
    DiscardedScreen screen;
    Log log;
    EXPECT_FALSE(run_logged(screen.screen(), events, log).has_value());
    EXPECT_EQ(log.seen, "|ab|!");
}

TEST(ScreenLoop, FailuresSayWhetherDrawingOrReadingFailed) {
    {
        ScriptedEvents events;
        // Without a "!" the loop outlasts the script. It draws a second frame before the next read
        // fails, hence the closing "|" in the log.
        events.add_batch(keys("ab"));
        DiscardedScreen screen;
        Log log;
        std::optional<ScreenLoopFailure> failed = run_logged(screen.screen(), events, log);
        ASSERT_TRUE(failed.has_value());
        EXPECT_EQ(failed->kind, ScreenLoopFailure::Kind::Read);
        EXPECT_EQ(failed->cause, "the terminal closed its input");
        EXPECT_EQ(log.seen, "|ab|");
    }
    {
        ScriptedEvents events;
        events.add_batch(keys("a!"));
        // The draw callback still runs and logs its "|", but presenting the frame fails, so the
        // loop ends before its first wait and the keys stay unread.
        DiscardedScreen screen(/*writable=*/false);
        Log log;
        std::optional<ScreenLoopFailure> failed = run_logged(screen.screen(), events, log);
        ASSERT_TRUE(failed.has_value());
        EXPECT_EQ(failed->kind, ScreenLoopFailure::Kind::Draw);
        EXPECT_FALSE(failed->cause.empty());
        EXPECT_EQ(log.seen, "|");
        EXPECT_EQ(events.waits(), 0u);
    }
}

}  // namespace
}  // namespace screen_loop_test
}  // namespace harbrix::tui
