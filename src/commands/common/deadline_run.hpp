#pragma once
// A run of many requests and sleeps under one deadline, for a command that promises to be done
// (or to say where it stood) by a given time. One rule holds for every request of the run:
//
//   - the run's first request always starts, whatever is left (a wait given no time still
//     reads once and shows where things stand, as `--timeout 0` asks);
//   - after it, no request starts once the deadline has passed: a poll gives up at a pause or
//     at its start, and a step that would send one asks start_request() first;
//   - a request that starts gets the time left, but never less than kShortestRequest (less
//     could only make it fail on a real network) and never more than the client's usual limit.
//
// A request or a pause that the deadline cut short marks the run, so the command can word the
// time-out from what it was doing instead of as the failure of one request.
//
//   DeadlineRun run{context.clock, client, deadline};
//   auto answer = fetch_environment(run.client(), company, uuid);
//   if (!answer) { run.note(answer.failure()); return answer.failure(); }
//   auto done = run.poll<Environment>(PollPace{3s}, step);   // nothing once the deadline came first
//   if (run.ran_out()) ... the time-out ...

#include <chrono>
#include <optional>
#include <utility>

#include "api/client/api_client.hpp"
#include "clock/deadline.hpp"
#include "core/failure.hpp"
#include "core/result.hpp"
#include "http/stream.hpp"
#include "output/waiting.hpp"
#include "platform/clock.hpp"
#include "platform/io.hpp"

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
    // same address and credential whose limit is the time left (at least kShortestRequest).
    // Valid until the next call.
    const ApiClient& client();

    // Limits for a streamed upload sent now: the usual connect and stall bounds, and the time
    // left (at least kShortestRequest) as the bound of the whole exchange.
    http::StreamLimits upload_limits(std::chrono::seconds connect, std::chrono::seconds stall);

    // Whether a request may start now: the run's first always may, any later one only before
    // the deadline.
    [[nodiscard]] bool may_start_request() const { return !started_ || !passed(); }

    // For a step that sends a request outside a poll: nothing when it may start; otherwise
    // the run is marked out of time and the failure returned only ends the step, as the caller
    // words the time-out from ran_out().
    Status start_request();

    // The pause between two reads of a wait at `pace`: until the deadline when that comes
    // first, or the whole interval for a wait that always sleeps it whole. False when the
    // deadline has passed by the end of it, which marks the run: no read starts with no time
    // left.
    bool pause(PollPace pace);

    // The one polling loop under this run: `step` at once and after every pause until it gives
    // a value or a failure; nothing once the loop gives up as `pace` says or a pause found the
    // deadline passed (which marks the run). A poll that is not the run's first reading and
    // starts past the deadline reads nothing and marks the run.
    template <class T, class Step>
    Result<std::optional<T>> poll(PollPace pace, Step&& step) {
        if (!may_start_request()) {
            ran_out_ = true;
            return std::optional<T>();
        }
        return poll_with_pause<T>(clock_, deadline_, pace.give_up, pace.interval, std::forward<Step>(step),
                                  [this, pace] { return pause(pace); });
    }

    // Hears a failure of the request last formed by client() or upload_limits(): a request that
    // ran out of time while its limit was the time left marks the run.
    void note(const CommandFailure& failure);

    // note(), then whether the run is out of time: true when the deadline cut that request, so
    // the wait ends with its own time-out rather than the failure of one request.
    bool cut_short(const CommandFailure& failure);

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
    bool started_ = false;
    bool ran_out_ = false;
};

// The run's polling loop with an indicator of its own shown for the whole wait: `step(indicator)`
// shows where things stand, and the indicator is stopped, so nothing more is written, before
// this returns and the caller prints its answer or its time-out.
template <class T, class Step>
Result<std::optional<T>> poll_showing_progress(platform::Context& context, DeadlineRun& run, PollPace pace,
                                               Step&& step) {
    WaitingIndicator indicator = create_waiting_indicator(context);
    start_waiting_indicator_thread(indicator);
    Result<std::optional<T>> seen = run.poll<T>(pace, [&] { return step(indicator); });
    stop_waiting_indicator(indicator);
    return seen;
}

namespace deadline_run_detail {

// One reading of a followed record: none the first time, as the answer it starts from is the
// first reading; then `read()`, whose record replaces `record`. Ended (true) once
// `done(record)`; ended out of time (false) when the deadline cut the read short.
template <class T, class Read, class Done>
Result<std::optional<bool>> follow_step(DeadlineRun& run, bool& answered, T& record, Read& read, Done& done) {
    if (std::exchange(answered, true)) {
        Result<T> next = read();
        if (!next) {
            if (run.cut_short(next.failure())) return std::optional<bool>(false);
            return std::move(next).failure();
        }
        record = std::move(*next);
    }
    if (done(std::as_const(record))) return std::optional<bool>(true);
    return std::optional<bool>();
}

inline Result<bool> follow_end(Result<std::optional<bool>> ended) {
    if (!ended) return std::move(ended).failure();
    return ended->value_or(false);
}

}  // namespace deadline_run_detail

// Follows a record from the answer that started it (a write's) until `done(record)`, reading it
// again with `read()` (a Result of the record) after each pause at `pace`. Each reading replaces
// `record`, so the caller words its answer or its time-out from the last one. True once done;
// false when the deadline came first, at a pause or by cutting a read short (which marks the
// run); a read's own failure otherwise.
template <class T, class Read, class Done>
Result<bool> follow_record(DeadlineRun& run, PollPace pace, T& record, Read&& read, Done&& done) {
    bool answered = false;
    return deadline_run_detail::follow_end(run.poll<bool>(
        pace, [&] { return deadline_run_detail::follow_step(run, answered, record, read, done); }));
}

// The same with an indicator shown for the whole wait, its status `describe(record)` while the
// record is not done.
template <class T, class Read, class Done, class Describe>
Result<bool> follow_record_showing_progress(platform::Context& context, DeadlineRun& run, PollPace pace, T& record,
                                            Read&& read, Done&& done, Describe&& describe) {
    bool answered = false;
    return deadline_run_detail::follow_end(poll_showing_progress<bool>(
        context, run, pace, [&](WaitingIndicator& indicator) -> Result<std::optional<bool>> {
            Result<std::optional<bool>> seen = deadline_run_detail::follow_step(run, answered, record, read, done);
            if (seen && !*seen) update_waiting_status(indicator, describe(std::as_const(record)));
            return seen;
        }));
}

// True for the failure of a request that got no answer because its time limit ran out.
bool is_timed_out_request(const CommandFailure& failure);

}  // namespace harbrix
