#pragma once
// Time for a command that waits, as the fake API sees it: a request that takes some of the
// command's time on a clock moved by hand, and an answer that stalls far beyond any limit the
// wait may give its read. The test decides on what the command says, never on how long it took:
// a wait that bounds each read by what is left (a second or two here) ends with its own
// time-out; one that reads with the client's usual 30 seconds ends with the failure of one
// request instead, and one without a limit gets the late answer, both well within a minute.
//
//   api.expect("GET", path).match(taking(clock, 596s)).respond_json(200, running);
//   api.expect("GET", path).respond_json(200, running).delay(kStalledAnswer);
//   ... run the command; expect its time-out text ...

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

#include "support/fake_api.hpp"

namespace harbrix::testing {

// Longer than any read a wait of these tests may send; the fake drops it when it is destroyed.
inline constexpr std::chrono::seconds kStalledAnswer{60};

// A matcher under which the first matching request takes `duration` of the command's time.
template <class Clock>
std::function<bool(const RecordedRequest&)> taking(Clock& clock, std::chrono::nanoseconds duration) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    return [&clock, duration, done](const RecordedRequest&) {
        if (!done->exchange(true)) clock.advance(duration);
        return true;
    };
}

}  // namespace harbrix::testing
