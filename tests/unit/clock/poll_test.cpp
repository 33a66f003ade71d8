/*
 * Checks when polls with a deadline run their steps and when they stop, on a clock moved by hand.
 * A step that never yields a value is handed to the poll, and a trace keeps the second of each
 * step and of the end. One test covers the four pairings of pause and give-up rule; the other
 * passes in a pause of its own that tells the poll whether to go on.
 */
#include "clock/deadline.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "support/manual_clock.hpp"

namespace harbrix {
namespace poll_test {
namespace {

using std::chrono::seconds;

// Seconds since `start` at which each step of a poll that never finishes ran, and when it ended.
struct Trace {
    std::vector<long> steps;
    long ended = 0;
};

template <class Poll>
Trace trace_never_done(testing::ManualClock& clock, Poll&& poll) {
    const auto start = clock.steady_now();
    const auto at = [&] {
        return static_cast<long>(std::chrono::duration_cast<seconds>(clock.steady_now() - start).count());
    };
    Trace trace;
    // An empty optional inside a successful result means "not done yet", so the poll goes on. The
    // check after it rules out both a failure and a value.
    Result<std::optional<int>> seen = poll([&]() -> Result<std::optional<int>> {
        trace.steps.push_back(at());
        return std::optional<int>();
    });
    EXPECT_TRUE(seen && !*seen) << "the poll should end with nothing";
    trace.ended = at();
    return trace;
}

// After the step at 9 s one second is left. A pause cut at the deadline gives a last step at 10, a
// whole one a last step at 12, and giving up with less than 3 s left ends at 9 whichever pause is
// set.
TEST(PollUntilDeadline, EachPaceHasItsPausesAndItsLastStep) {
    struct Case {
        PollPause pause;
        PollGiveUp give_up;
        std::vector<long> steps;
        long ended;
    };
    // A deadline 10 s away, a step every 3 s.
    const Case cases[] = {
        {PollPause::EndsAtDeadline, PollGiveUp::OnceDeadlinePassed, {0, 3, 6, 9, 10}, 10},
        {PollPause::WholeInterval, PollGiveUp::OnceDeadlinePassed, {0, 3, 6, 9, 12}, 12},
        {PollPause::WholeInterval, PollGiveUp::WhenLessThanIntervalLeft, {0, 3, 6, 9}, 9},
        {PollPause::EndsAtDeadline, PollGiveUp::WhenLessThanIntervalLeft, {0, 3, 6, 9}, 9},
    };
    for (const Case& c : cases) {
        testing::ManualClock clock;
        const auto deadline = Deadline::after(clock, 10);
        ASSERT_TRUE(deadline);
        const Trace trace = trace_never_done(clock, [&](auto step) {
            return poll_until_deadline<int>(clock, *deadline, PollPace{seconds(3), c.pause, c.give_up}, step);
        });
        EXPECT_EQ(trace.steps, c.steps) << static_cast<int>(c.pause) << "/" << static_cast<int>(c.give_up);
        EXPECT_EQ(trace.ended, c.ended) << static_cast<int>(c.pause) << "/" << static_cast<int>(c.give_up);
    }
}

TEST(PollUntilDeadline, APauseThatFindsTheDeadlineReachedEndsTheWaitWithoutAnotherStep) {
    testing::ManualClock clock;
    const auto deadline = Deadline::after(clock, 10);
    ASSERT_TRUE(deadline);
    // Pauses that end at the deadline and then say whether time is left, as a run's do.
    const auto pause = [&] {
        deadline->sleep_within(clock, seconds(3));
        // False ends the poll at once: the pause begun at 9 s is cut to end at 10, the deadline
        // has then passed, and no step runs at 10, unlike in the first row of the table above.
        return !deadline->passed(clock);
    };
    const Trace trace = trace_never_done(clock, [&](auto step) {
        return poll_with_pause<int>(clock, *deadline, PollGiveUp::OnceDeadlinePassed, seconds(3), step, pause);
    });
    EXPECT_EQ(trace.steps, (std::vector<long>{0, 3, 6, 9}));
    EXPECT_EQ(trace.ended, 10);

}

}  // namespace
}  // namespace poll_test
}  // namespace harbrix
