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

#include "core/result.hpp"
#include "platform/clock.hpp"

namespace harbrix {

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
    // The usual limit of one request, shortened to the time left (at least 1 ms, so that a
    // limit never reads as "no limit").
    [[nodiscard]] std::chrono::milliseconds request_limit(const platform::Clock& clock,
                                                          std::chrono::milliseconds usual) const;
    // Sleeps `step`, or only until the deadline when that comes first.
    void sleep_within(platform::Clock& clock, std::chrono::nanoseconds step) const;

private:
    Instant at_;
};

// Runs `step` at once and again every `interval` until it gives a value or a failure. A step
// that gives nothing (not done yet) is followed by a sleep when the deadline has not passed;
// once it has, the loop ends with nothing and the caller words its own time-out, from what its
// last step saw.
template <class T, class Step>
Result<std::optional<T>> poll_until_deadline(platform::Clock& clock, const Deadline& deadline,
                                             std::chrono::nanoseconds interval, Step&& step) {
    for (;;) {
        Result<std::optional<T>> seen = step();
        if (!seen) return seen.failure();
        if (*seen) return std::move(*seen);
        if (deadline.passed(clock)) return std::optional<T>();
        deadline.sleep_within(clock, interval);
    }
}

}  // namespace harbrix
