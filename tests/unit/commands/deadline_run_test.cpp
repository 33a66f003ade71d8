// One deadline over many requests and pauses: which client a request gets, when a pause or a
// failed request counts as the deadline's doing.

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

#include "api/client/api_client.hpp"
#include "commands/common/deadline_run.hpp"
#include "support/manual_clock.hpp"

namespace harbrix {
namespace deadline_run_test {
namespace {

using namespace std::chrono_literals;

// A time-out as a request would report it. DeadlineRun::note counts it against the deadline only
// when the client last handed out had its limit shortened, so the tests pass this same failure in
// both situations.
CommandFailure timed_out() {
    return make_unusable_failure("the API could not be reached for environment e-1: the request timed out");
}

TEST(DeadlineRun, RequestsFarFromTheDeadlineUseTheCommandsOwnClient) {
    // Time moves here only by advance() or by a pause on this clock, so the tests take no real
    // seconds and the elapsed times can be compared exactly.
    testing::ManualClock clock;
    ApiClient client = default_api_client(http::Client(http::Settings{30000ms}));
    client.base_url = "http://127.0.0.1:9/api/v1";
    client.token = "t";
    DeadlineRun run{clock, client, Deadline(clock.steady_now() + 60s)};

    // The addresses are compared because the command's own client must come back, not an equal
    // copy. With 60 s left and a usual limit of 30 s, nothing needs shortening.
    EXPECT_EQ(&run.client(), &client);
    run.note(timed_out());
    EXPECT_FALSE(run.ran_out()) << "a request under its usual limit timed out on its own";

    // 60 s less 50 s leaves 10 s, under the usual 30 s, so a second client is handed out with a
    // limit of 10000 ms. It must carry the same base URL and token, or requests near the deadline
    // would go elsewhere or lack their credentials.
    clock.advance(50s);
    const ApiClient& near = run.client();
    EXPECT_NE(&near, &client);
    EXPECT_EQ(near.transport.settings().timeout, 10000ms);
    EXPECT_EQ(near.base_url, client.base_url);
    EXPECT_EQ(near.token, client.token);
    // The refusal is noted before the time-out on purpose: it must leave ran_out() false even on a
    // shortened client, and after the time-out the flag is already true and would show nothing.
    run.note(make_refused_failure("the API refused environment e-1 with 404"));
    EXPECT_FALSE(run.ran_out());
    run.note(timed_out());
    EXPECT_TRUE(run.ran_out());
}

TEST(DeadlineRun, APauseThatReachesTheDeadlineSaysSo) {
    // Both kinds pause 3 s first, which leaves 2 s. EndsAtDeadline then sleeps those 2 s and stops
    // at 5 s, while WholeInterval sleeps its full 3 s and stops at 6 s. Either way the second
    // pause returns false and marks the run as out of time.
    const struct {
        PollPause pause;
        std::chrono::seconds ended_at;  // the second pause of 3 s, 5 s from the deadline
    } cases[] = {{PollPause::EndsAtDeadline, 5s}, {PollPause::WholeInterval, 6s}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ended_at.count());
        testing::ManualClock clock;
        ApiClient client = default_api_client(http::Client());
        DeadlineRun run{clock, client, Deadline(clock.steady_now() + 5s)};
        EXPECT_TRUE(run.pause(PollPace{3s, c.pause}));
        EXPECT_FALSE(run.ran_out());
        EXPECT_FALSE(run.pause(PollPace{3s, c.pause}));
        EXPECT_EQ(clock.steady_now() - testing::ManualClock::steady_start(), c.ended_at);
        EXPECT_TRUE(run.ran_out());
    }

    testing::ManualClock clock;
    ApiClient client = default_api_client(http::Client());
    DeadlineRun run{clock, client, Deadline(clock.steady_now())};
    // Total and connect time are cut to the one-second floor, while the stall time keeps the 30 s
    // it was given.
    const http::StreamLimits limits = run.upload_limits(30s, 30s);
    EXPECT_EQ(limits.total, 1000ms) << "a passed deadline still bounds the exchange, by what one can meet";
    EXPECT_EQ(limits.connect, 1000ms);
    EXPECT_EQ(limits.stall_time, 30s);
}

TEST(DeadlineRun, ARequestGetsTheTimeLeftButNeverLessThanARealExchangeNeeds) {
    // The limit is the time left, raised to at least 1000 ms and then held to the usual limit. So
    // 10 s left gives 10000 ms, 200 ms left gives 1000 ms, and a usual limit of 300 ms stays 300
    // ms because the floor never lengthens it. A negative time left is treated like none.
    const struct {
        const char* name;
        std::chrono::milliseconds usual;
        std::chrono::nanoseconds left;
        std::chrono::milliseconds limit;
    } cases[] = {
        {"far from the deadline", 30000ms, 60s, 30000ms},
        {"the time left", 30000ms, 10s, 10000ms},
        {"a part of a millisecond counts whole", 30000ms, 2500us, 1000ms},
        {"less than the floor", 30000ms, 200ms, 1000ms},
        {"nothing left", 30000ms, 0s, 1000ms},
        {"the deadline long passed", 30000ms, -5s, 1000ms},
        {"a usual limit under the floor stays the most", 300ms, 0s, 300ms},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ManualClock clock;
        ApiClient client = default_api_client(http::Client(http::Settings{c.usual}));
        DeadlineRun run{clock, client, Deadline(clock.steady_now() + c.left)};
        EXPECT_EQ(run.client().transport.settings().timeout, c.limit);
        // The same figure is asked of Deadline directly, so that DeadlineRun and code that holds
        // only a Deadline agree on the limit.
        EXPECT_EQ(Deadline(clock.steady_now() + c.left).request_limit(clock, c.usual), c.limit);
    }
}

TEST(DeadlineRun, OnlyTheFirstRequestStartsOnceTheDeadlineHasPassed) {
    testing::ManualClock clock;
    ApiClient client = default_api_client(http::Client());
    DeadlineRun run{clock, client, Deadline(clock.steady_now())};
    EXPECT_TRUE(run.may_start_request()) << "a wait given no time still reads once";
    EXPECT_TRUE(run.start_request().ok());
    (void)run.client();
    // Once a request has gone ahead, a deadline equal to the current time counts as passed. This
    // call only asks, so ran_out() stays false until something is actually refused.
    EXPECT_FALSE(run.may_start_request());
    EXPECT_FALSE(run.ran_out()) << "asking is not starting";
    int steps = 0;
    // Running out of time is not a failure of the poll: it returns success with an empty optional.
    // Callers must check both levels, and steps shows that the callback was not entered.
    auto polled = run.poll<int>(PollPace{3s}, [&]() -> Result<std::optional<int>> {
        ++steps;
        return std::optional<int>(1);
    });
    ASSERT_TRUE(polled);
    EXPECT_FALSE(*polled);
    EXPECT_EQ(steps, 0) << "a poll that starts past the deadline reads nothing";
    EXPECT_TRUE(run.ran_out());

    // A fresh run is needed because the first one has already run out, which would hide whether
    // the refusal below sets the flag.
    DeadlineRun later{clock, client, Deadline(clock.steady_now() + 5s)};
    (void)later.client();
    EXPECT_TRUE(later.start_request().ok());
    // This lands exactly on the deadline, not beyond it, and the request is already refused.
    clock.advance(5s);
    EXPECT_FALSE(later.start_request().ok());
    EXPECT_TRUE(later.ran_out()) << "a step refused a request words the time-out";
    EXPECT_EQ(clock.steady_now() - testing::ManualClock::steady_start(), 5s);
}

// A followed record's readings after the answer it starts from: a value, or one of these.
constexpr int kDone = 9;
// The markers are negative so that they cannot be mistaken for a reading, which is positive in all
// the cases below.
constexpr int kRefused = -1;
constexpr int kTimedOut = -2;

TEST(DeadlineRun, AFollowedRecordStartsFromTheAnswerAndEndsAtDoneAFailureOrTheDeadline) {
    const struct {
        const char* name;
        int answer;
        std::vector<int> readings;
        std::optional<bool> ended;  // nothing: the read's failure came back
        int record;                 // the record after the follow
        bool ran_out;
    } cases[] = {
        {"an answer that is done already reads nothing", kDone, {}, true, kDone, false},
        {"done at a later reading", 1, {2, kDone}, true, kDone, false},
        {"a read's own failure comes back", 1, {kRefused}, std::nullopt, 1, false},
        {"a read the deadline cut short ends out of time", 1, {2, kTimedOut}, false, 2, true},
        // Pauses of 3 s under a deadline 10 s away: reads at 3, 6 and 9 s, then the pause ends
        // at the deadline.
        {"the deadline reached at a pause", 1, {2, 3, 4}, false, 4, true},
    };
    // For the last case the reads at 3, 6 and 9 s return 2, 3 and 4. The next pause would end at
    // 12 s, past the deadline of 10 s, so the follow ends with false and the record keeps 4.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ManualClock clock;
        ApiClient client = default_api_client(http::Client(http::Settings{30000ms}));
        // With 10 s left against a usual limit of 30 s, the clients handed out here have a
        // shortened limit. That is why kTimedOut ends the follow as out of time instead of coming
        // back as a failure.
        DeadlineRun run{clock, client, Deadline(clock.steady_now() + 10s)};
        // follow_record writes each successful reading into this variable, and a failed read
        // leaves the last good one. In the cut-short case it goes from 1 to 2 and stays 2.
        int record = c.answer;
        std::size_t reads = 0;
        Result<bool> ended = follow_record(
            run, PollPace{3s}, record,
            [&]() -> Result<int> {
                // at() throws if the follow reads more often than the case lists, and the count
                // checked afterwards catches reading less often. For the answer that is already
                // done, even one read would throw.
                const int next = c.readings.at(reads++);
                (void)run.client();
                if (next == kRefused) return make_refused_failure("the API refused environment e-1 with 404");
                if (next == kTimedOut) return timed_out();
                return next;
            },
            [](int seen) { return seen == kDone; });
        EXPECT_EQ(reads, c.readings.size());
        if (c.ended) {
            ASSERT_TRUE(ended) << ended.failure().message;
            EXPECT_EQ(*ended, *c.ended);
        } else {
            ASSERT_FALSE(ended);
            EXPECT_EQ(ended.failure().message, "the API refused environment e-1 with 404");
        }
        EXPECT_EQ(record, c.record);
        EXPECT_EQ(run.ran_out(), c.ran_out);
    }
}

}  // namespace
}  // namespace deadline_run_test
}  // namespace harbrix
