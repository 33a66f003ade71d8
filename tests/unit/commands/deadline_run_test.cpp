// One deadline over many requests and sleeps: which client a request gets, when a sleep or a
// failed request counts as the deadline's doing.

#include <gtest/gtest.h>

#include <chrono>

#include "api/client/api_client.hpp"
#include "commands/common/deadline_run.hpp"
#include "support/manual_clock.hpp"

namespace harbrix {
namespace deadline_run_test {
namespace {

using namespace std::chrono_literals;

CommandFailure timed_out() {
    return make_unusable_failure("the API could not be reached for environment e-1: the request timed out");
}

TEST(DeadlineRun, RequestsFarFromTheDeadlineUseTheCommandsOwnClient) {
    testing::ManualClock clock;
    ApiClient client = default_api_client(http::Client(http::Settings{30000ms}));
    client.base_url = "http://127.0.0.1:9/api/v1";
    client.token = "t";
    DeadlineRun run{clock, client, Deadline(clock.steady_now() + 60s)};

    EXPECT_EQ(&run.client(), &client);
    run.note(timed_out());
    EXPECT_FALSE(run.ran_out()) << "a request under its usual limit timed out on its own";

    clock.advance(50s);
    const ApiClient& near = run.client();
    EXPECT_NE(&near, &client);
    EXPECT_EQ(near.transport.settings().timeout, 10000ms);
    EXPECT_EQ(near.base_url, client.base_url);
    EXPECT_EQ(near.token, client.token);
    run.note(make_refused_failure("the API refused environment e-1 with 404"));
    EXPECT_FALSE(run.ran_out());
    run.note(timed_out());
    EXPECT_TRUE(run.ran_out());
}

TEST(DeadlineRun, ASleepEndsAtTheDeadlineAndSaysSo) {
    testing::ManualClock clock;
    ApiClient client = default_api_client(http::Client());
    DeadlineRun run{clock, client, Deadline(clock.steady_now() + 5s)};
    EXPECT_TRUE(run.sleep(3s));
    EXPECT_FALSE(run.ran_out());
    EXPECT_FALSE(run.sleep(3s));
    EXPECT_EQ(clock.steady_now() - testing::ManualClock::steady_start(), 5s);
    EXPECT_TRUE(run.ran_out());

    const http::StreamLimits limits = run.upload_limits(30s, 30s);
    EXPECT_EQ(limits.total, 1ms) << "a passed deadline still bounds the exchange";
    EXPECT_EQ(limits.connect, 1ms);
    EXPECT_EQ(limits.stall_time, 30s);
}

}  // namespace
}  // namespace deadline_run_test
}  // namespace harbrix
