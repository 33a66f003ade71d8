#include "commands/common/deadline_run.hpp"

#include <algorithm>
#include <string_view>

namespace harbrix {

DeadlineRun::DeadlineRun(platform::Clock& clock, const ApiClient& client, Deadline deadline)
    : clock_(clock), client_(client), deadline_(deadline) {}

const ApiClient& DeadlineRun::client() {
    const std::chrono::milliseconds usual = client_.transport.settings().timeout;
    const std::chrono::milliseconds limit = deadline_.request_limit(clock_, usual);
    started_ = true;
    last_shortened_ = limit < usual;
    if (!last_shortened_) return client_;
    // A transport's limit is fixed when it is made, so the last stretch gets fresh ones. They
    // start without the open connection, which costs little next to the wait they bound.
    shortened_.emplace(ApiClient{client_.base_url, client_.token, http::Client(http::Settings{limit}),
                                 client_.extra_headers, client_.body_limit});
    return *shortened_;
}

http::StreamLimits DeadlineRun::upload_limits(std::chrono::seconds connect, std::chrono::seconds stall) {
    const std::chrono::milliseconds usual = client_.transport.settings().timeout;
    // Whatever is left, the exchange gets what a real one needs; past the usual limit too, as an
    // upload that moves may take the run's time.
    const std::chrono::milliseconds left = deadline_.left_for_request(clock_);
    started_ = true;
    last_shortened_ = left < usual;
    return http::StreamLimits{.connect = std::min<std::chrono::milliseconds>(connect, left),
                              .stall_time = stall,
                              .stall_bytes = 1,
                              .total = left};
}

Status DeadlineRun::start_request() {
    if (may_start_request()) return ok_status();
    ran_out_ = true;
    return make_unusable_failure("the command's time limit ran out");
}

bool DeadlineRun::pause(PollPace pace) {
    sleep_poll_pause(clock_, deadline_, pace);
    if (!passed()) return true;
    ran_out_ = true;
    return false;
}

void DeadlineRun::note(const CommandFailure& failure) {
    if (last_shortened_ && is_timed_out_request(failure)) ran_out_ = true;
}

bool DeadlineRun::cut_short(const CommandFailure& failure) {
    note(failure);
    return ran_out_;
}

void DeadlineRun::note_if_passed() {
    if (passed()) ran_out_ = true;
}

bool is_timed_out_request(const CommandFailure& failure) {
    constexpr std::string_view kTimedOut = ": the request timed out";
    return failure.status == 0 && !failure.request_id && failure.message.ends_with(kTimedOut);
}

}  // namespace harbrix
