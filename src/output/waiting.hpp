#pragma once
// The status line of a long wait, on standard error so that standard output keeps only the
// command's answer. The handler sets a message whenever its phase changes and it is shown at
// once; a background thread repeats an unchanged message every ten seconds. Every line
// carries the time elapsed since the indicator was created:
//
//   auto indicator = create_waiting_indicator(context);
//   start_waiting_indicator_thread(indicator);
//   update_waiting_status(indicator, text::format("build {}: {}", build.uuid, build.status));
//   ...
//   stop_waiting_indicator(indicator);   // or let it go out of scope
//
// The streams and the clock come from the Context, which must outlive the indicator. A line is
// typed text shown by the answers' printer: on a terminal a value from the API stays inside its
// row.

#include <chrono>
#include <memory>
#include <string>

#include "output/text.hpp"
#include "platform/io.hpp"

namespace harbrix {

class WaitingIndicator {
public:
    WaitingIndicator(WaitingIndicator&& other) noexcept;
    WaitingIndicator& operator=(WaitingIndicator&& other) noexcept;
    WaitingIndicator(const WaitingIndicator&) = delete;
    WaitingIndicator& operator=(const WaitingIndicator&) = delete;
    // Stops the indicator first, so that a handler leaving early leaves no thread behind.
    ~WaitingIndicator();

    struct Shared;

private:
    explicit WaitingIndicator(std::unique_ptr<Shared> shared);
    friend WaitingIndicator create_waiting_indicator(platform::Context& context);
    friend void start_waiting_indicator_thread(WaitingIndicator& indicator);
    friend void update_waiting_status(WaitingIndicator& indicator, Text message);
    friend void stop_waiting_indicator(WaitingIndicator& indicator);
    friend Text waiting_status_message(const WaitingIndicator& indicator);

    std::unique_ptr<Shared> shared_;
};

// An indicator with no message and no thread; prints nothing. Elapsed times count from now.
WaitingIndicator create_waiting_indicator(platform::Context& context);

// Starts the thread that repeats the message; does nothing when one was started already.
// Every 500 ms it writes the message again when one is set and it was last shown 10 or more
// whole seconds before.
void start_waiting_indicator_thread(WaitingIndicator& indicator);

// Shows "{message}  ({elapsed})" at once and keeps the message, unless it is the message
// already kept and that was shown less than 10 whole seconds ago.
void update_waiting_status(WaitingIndicator& indicator, Text message);

// Stops the thread and waits for it to end (at most about one tick); nothing is written once
// this returns. Stopping twice does nothing more.
void stop_waiting_indicator(WaitingIndicator& indicator);

// The message kept now (empty before the first update), for a handler that names what it
// was waiting for when it gives up.
Text waiting_status_message(const WaitingIndicator& indicator);

// The elapsed time of a status line, rounded to the nearest second (halves up): "9s", "2m",
// "1m 05s".
std::string format_waiting_elapsed(std::chrono::nanoseconds elapsed);

}  // namespace harbrix
