#pragma once
// Time for a command that waits, as the fake API sees it: a request that takes some of the
// command's time on a clock moved by hand, and an answer that stalls far beyond any limit the
// wait may give its read. A wait that bounds each read by what is left ends soon after the
// deadline, well inside `kCutReadBound` of real time; one that reads with the client's usual
// 30 seconds does not.
//
//   api.expect("GET", path).match(taking(clock, 596s)).respond_json(200, running);
//   api.expect("GET", path).respond_json(200, running).delay(kStalledAnswer);
//   const RealTimer timer;
//   ... run the command ...
//   EXPECT_LT(timer.elapsed(), kCutReadBound);

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

#include "support/fake_api.hpp"

namespace harbrix::testing {

// Longer than any read a wait of these tests may send; the fake drops it when it is destroyed.
inline constexpr std::chrono::seconds kStalledAnswer{60};
// The real time a read cut at a deadline one or two seconds away may take on a loaded machine.
inline constexpr std::chrono::seconds kCutReadBound{15};

// A matcher under which the first matching request takes `duration` of the command's time.
template <class Clock>
std::function<bool(const RecordedRequest&)> taking(Clock& clock, std::chrono::nanoseconds duration) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    return [&clock, duration, done](const RecordedRequest&) {
        if (!done->exchange(true)) clock.advance(duration);
        return true;
    };
}

class RealTimer {
public:
    [[nodiscard]] std::chrono::steady_clock::duration elapsed() const {
        return std::chrono::steady_clock::now() - started_;
    }

private:
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

}  // namespace harbrix::testing
