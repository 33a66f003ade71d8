#pragma once
// The clock of a command: the wall-clock time, a monotonic time for measuring waits, and
// sleeping. Reached through the Context so that tests can stand in a clock they move by hand
// and no test waits for real seconds.

#include <chrono>

namespace harbrix::platform {

class Clock {
public:
    virtual ~Clock() = default;
    // The wall-clock time; it may jump when the system's time is set.
    [[nodiscard]] virtual std::chrono::system_clock::time_point system_now() const = 0;
    // A time that only moves forwards, for elapsed times and deadlines.
    [[nodiscard]] virtual std::chrono::steady_clock::time_point steady_now() const = 0;
    // Blocks the calling thread for about `duration`.
    virtual void sleep_for(std::chrono::nanoseconds duration) = 0;
};

// The operating system's clocks and a real sleep.
class SystemClock final : public Clock {
public:
    [[nodiscard]] std::chrono::system_clock::time_point system_now() const override;
    [[nodiscard]] std::chrono::steady_clock::time_point steady_now() const override;
    void sleep_for(std::chrono::nanoseconds duration) override;
};

}  // namespace harbrix::platform
