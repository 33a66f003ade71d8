#pragma once
// A run of many requests and sleeps under one deadline, for a command that promises to be done
// (or to say where it stood) by a given time. Each request's time limit is the client's usual
// one or the time left, whichever is smaller; each sleep ends at the deadline. A request or a
// sleep that the deadline cut short marks the run, so the command can word the time-out from
// what it was doing instead of as the failure of one request.
//
//   DeadlineRun run{context.clock, client, deadline};
//   auto answer = fetch_environment(run.client(), company, uuid);
//   if (!answer) { run.note(answer.failure()); return answer.failure(); }
//   auto done = run.poll<Environment>(3s, step);   // nothing once the deadline came first
//   if (run.ran_out()) ... the time-out ...

#include <chrono>
#include <optional>
#include <utility>

#include "api/client/api_client.hpp"
#include "clock/deadline.hpp"
#include "core/failure.hpp"
#include "core/result.hpp"
#include "http/stream.hpp"
#include "platform/clock.hpp"

namespace harbrix {

class DeadlineRun {
public:
    // `client` and `clock` are borrowed and must outlive the run.
    DeadlineRun(platform::Clock& clock, const ApiClient& client, Deadline deadline);

    [[nodiscard]] const Deadline& deadline() const { return deadline_; }
    [[nodiscard]] platform::Clock& clock() const { return clock_; }
    [[nodiscard]] bool passed() const { return deadline_.passed(clock_); }

    // The client for the next request. Far from the deadline that is the command's own client,
    // connections and all; within the client's usual limit of the deadline, a client of the
    // same address and credential whose limit is the time left. Valid until the next call.
    const ApiClient& client();

    // Limits for a streamed upload sent now: the usual connect and stall bounds, and the time
    // left as the bound of the whole exchange.
    http::StreamLimits upload_limits(std::chrono::seconds connect, std::chrono::seconds stall);

    // Sleeps `step`, or until the deadline when that comes first. False when the deadline has
    // passed by the end of it, which marks the run.
    bool sleep(std::chrono::nanoseconds step);

    // The one polling loop under this run: `step` at once and after every pause until it gives
    // a value or a failure; nothing once the deadline has passed before a pause or a pause
    // ended at it (which marks the run, as sleep() does).
    template <class T, class Step>
    Result<std::optional<T>> poll(std::chrono::nanoseconds interval, Step&& step) {
        return poll_with_pause<T>(clock_, deadline_, PollGiveUp::OnceDeadlinePassed, interval,
                                  std::forward<Step>(step), [this, interval] { return sleep(interval); });
    }

    // Hears a failure of the request last formed by client() or upload_limits(): a request that
    // ran out of time while its limit was the time left marks the run.
    void note(const CommandFailure& failure);

    // Marks the run as out of time when the deadline has passed (for a step, such as a child
    // process, that was handed the deadline and failed).
    void note_if_passed();

    [[nodiscard]] bool ran_out() const { return ran_out_; }

private:
    platform::Clock& clock_;
    const ApiClient& client_;
    Deadline deadline_;
    std::optional<ApiClient> shortened_;
    bool last_shortened_ = false;
    bool ran_out_ = false;
};

// True for the failure of a request that got no answer because its time limit ran out.
bool is_timed_out_request(const CommandFailure& failure);

}  // namespace harbrix
