#pragma once
// One monotonic instant that a long command stops at, and the polling loop that runs against
// it. Calls are synchronous, so the deadline is handed down rather than raced: a request's time
// limit shrinks to the time left, a sleep ends at the deadline, and a step that finds it passed
// stops. Everything reads the Context's clock, so tests move time by hand.
//
//   auto deadline = Deadline::after(clock, 600);
//   auto ready = poll_until_deadline<Environment>(clock, *deadline, 3s, [&]() -> Result<std::optional<Environment>> {
//       ... read; return the value when done, std::nullopt to read again ...
//   });
//   if (!ready) return ready.failure();        // a step's failure
//   if (!*ready) ... the deadline passed first ...

#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>

#include "core/result.hpp"
#include "platform/clock.hpp"

namespace harbrix {

// The least time a request is given, however little is left before a deadline: enough for a
// real exchange (a connection and a round trip or two) to succeed. A shorter limit would only
// make sure that it fails.
inline constexpr std::chrono::milliseconds kShortestRequest{1000};

class Deadline {
public:
    using Instant = std::chrono::steady_clock::time_point;

    explicit Deadline(Instant at) : at_(at) {}

    // Now plus `seconds`; nothing when that instant cannot be represented.
    static std::optional<Deadline> after(const platform::Clock& clock, std::uint64_t seconds);

    [[nodiscard]] Instant at() const { return at_; }
    [[nodiscard]] bool passed(const platform::Clock& clock) const;
    // Zero once passed.
    [[nodiscard]] std::chrono::nanoseconds remaining(const platform::Clock& clock) const;
    // The time a request that starts now may take: the time left, but never less than
    // kShortestRequest (so never zero, which would read as "no limit").
    [[nodiscard]] std::chrono::milliseconds left_for_request(const platform::Clock& clock) const;
    // The limit of a request that starts now: left_for_request(), but never more than `usual`
    // (itself at least 1 ms, so that a limit never reads as "no limit"). Whether a request may
    // start at all is its caller's rule.
    [[nodiscard]] std::chrono::milliseconds request_limit(const platform::Clock& clock,
                                                          std::chrono::milliseconds usual) const;
    // Sleeps `step`, or only until the deadline when that comes first.
    void sleep_within(platform::Clock& clock, std::chrono::nanoseconds step) const;

private:
    Instant at_;
};

// How a poll spends the time between two steps. The usual pause ends at the deadline; a
// wait that has always slept its whole interval keeps doing so. The usual poll gives up once
// the deadline has passed; one that must never start a step past the deadline gives up as
// soon as less than one interval is left.
enum class PollPause { EndsAtDeadline, WholeInterval };
enum class PollGiveUp { OnceDeadlinePassed, WhenLessThanIntervalLeft };

struct PollPace {
    std::chrono::nanoseconds interval;
    PollPause pause = PollPause::EndsAtDeadline;
    PollGiveUp give_up = PollGiveUp::OnceDeadlinePassed;
};

// Sleeps the pause between two steps of a poll at `pace`: until the deadline when that comes
// first, or the whole interval for a wait that always sleeps it whole.
void sleep_poll_pause(platform::Clock& clock, const Deadline& deadline, PollPace pace);

// The one polling loop. Runs `step` at once and again after every pause until it gives a value
// or a failure. A step that gives nothing (not done yet) is followed by `pause()` unless the
// loop gives up first; a pause that answers false (its owner found the deadline reached) ends
// the loop too. Either way the loop ends with nothing and the caller words its own time-out,
// from what its last step saw. A step that already holds its first answer (the one a write
// returned, say) simply reads nothing on its first call.
template <class T, class Step, class Pause>
Result<std::optional<T>> poll_with_pause(platform::Clock& clock, const Deadline& deadline, PollGiveUp give_up,
                                         std::chrono::nanoseconds interval, Step&& step, Pause&& pause) {
    for (;;) {
        Result<std::optional<T>> seen = step();
        if (!seen) return seen.failure();
        if (*seen) return std::move(*seen);
        if (deadline.passed(clock)) return std::optional<T>();
        if (give_up == PollGiveUp::WhenLessThanIntervalLeft && deadline.remaining(clock) < interval) {
            return std::optional<T>();
        }
        if (!pause()) return std::optional<T>();
    }
}

// The loop with the pauses `pace` names, slept on `clock`.
template <class T, class Step>
Result<std::optional<T>> poll_until_deadline(platform::Clock& clock, const Deadline& deadline, PollPace pace,
                                             Step&& step) {
    return poll_with_pause<T>(clock, deadline, pace.give_up, pace.interval, std::forward<Step>(step), [&] {
        sleep_poll_pause(clock, deadline, pace);
        return true;
    });
}

template <class T, class Step>
Result<std::optional<T>> poll_until_deadline(platform::Clock& clock, const Deadline& deadline,
                                             std::chrono::nanoseconds interval, Step&& step) {
    return poll_until_deadline<T>(clock, deadline, PollPace{interval}, std::forward<Step>(step));
}

}  // namespace harbrix
