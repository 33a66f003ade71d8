/*
 * Fixes a steady-clock instant from a number of seconds, then derives request limits and sleeps
 * from the time left before it. The clock is read anew on each call, so answers shrink as time
 * passes. The limits and the bounded sleep rest on remaining(), whose floor of zero keeps negative
 * spans away from them.
 */
#include "clock/deadline.hpp"

#include <algorithm>

namespace harbrix {

std::optional<Deadline> Deadline::after(const platform::Clock& clock, std::uint64_t seconds) {
    const Instant now = clock.steady_now();
    const Instant::duration room = Instant::max() - now;
    // Whole seconds that fit in the room left, counted without overflowing on the way.
    const auto room_seconds = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::seconds>(room).count());
    // Bounding the unsigned count first keeps the signed cast below from wrapping and the sum from
    // overflowing.
    if (seconds > room_seconds) return std::nullopt;
    return Deadline(now + std::chrono::duration_cast<Instant::duration>(
                              std::chrono::seconds(static_cast<std::int64_t>(seconds))));
}

bool Deadline::passed(const platform::Clock& clock) const {
    return clock.steady_now() >= at_;
}

std::chrono::nanoseconds Deadline::remaining(const platform::Clock& clock) const {
    const Instant now = clock.steady_now();
    if (now >= at_) return std::chrono::nanoseconds(0);
    return std::chrono::duration_cast<std::chrono::nanoseconds>(at_ - now);
}

std::chrono::milliseconds Deadline::left_for_request(const platform::Clock& clock) const {
    // Rounds up, so 1500.2 ms left gives 1501 ms; 200 ms left gives the 1000 ms minimum, which may
    // outlast the deadline.
    return std::max(std::chrono::ceil<std::chrono::milliseconds>(remaining(clock)), kShortestRequest);
}

std::chrono::milliseconds Deadline::request_limit(const platform::Clock& clock,
                                                  std::chrono::milliseconds usual) const {
    // With 200 ms left and a usual limit of 300 ms, min(1000, 300) gives 300 ms.
    return std::min(left_for_request(clock), std::max(usual, std::chrono::milliseconds(1)));
}

void Deadline::sleep_within(platform::Clock& clock, std::chrono::nanoseconds step) const {
    const std::chrono::nanoseconds left = remaining(clock);
    if (left <= std::chrono::nanoseconds(0)) return;
    clock.sleep_for(std::min(step, left));
}

void sleep_poll_pause(platform::Clock& clock, const Deadline& deadline, PollPace pace) {
    if (pace.pause == PollPause::WholeInterval) {
        // This sleep may end after the deadline.
        clock.sleep_for(pace.interval);
    } else {
        deadline.sleep_within(clock, pace.interval);
    }
}

}  // namespace harbrix
