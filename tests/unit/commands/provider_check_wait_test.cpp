// `harbrix provider-connections check --wait`, in process on a clock moved by hand: the started
// check read again every 2 seconds until it finishes, a finished failure printed and then
// failing, and the wait cut off at --timeout with the way back to the check.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/fake_api.hpp"
#include "support/in_process_run.hpp"
#include "support/stalled_read.hpp"

namespace harbrix {
namespace provider_check_wait_test {
namespace {

using testing::FakeApi;
using testing::InProcessRun;
using testing::run_in_process;

const std::string kConnections = "/api/v1/c/acme/hosting/provider/connections";
const std::string kEnvironment = "7d1e3f5a-9b2c-4d6e-8f0a-1b3c5d7e9f20";

// Builds the JSON of a check around the members a test supplies. They are placed between two fixed
// commas, so they must be a comma-separated list with no comma at either end.
std::string check(const std::string& members) {
    return R"({"connectionUuid":"c-1","createdAt":"t0","environmentUuid":")" + kEnvironment + R"(",)" + members +
           R"(,"uuid":"k-1"})";
}

// A stage has already passed but finished is false; it is that flag which keeps the wait going.
const std::string kRunning = check(R"("finished":false,"stages":[{"passed":true,"stage":"address-found"}])");

// Runs the command with the fixed arguments of a confirmed, waiting check and puts the test's own
// options at the end. The fake API must outlive the call, since its address is among the
// arguments.
InProcessRun run_check_wait(const FakeApi& api, std::vector<std::string> options) {
    std::vector<std::string> args{"--api-url",   api.api_url(), "--token", "t", "--company",     "acme",
                                  "provider-connections", "check", "c-1", "--environment", kEnvironment,
                                  "--wait",      "--confirm"};
    args.insert(args.end(), options.begin(), options.end());
    return run_in_process(args);
}

TEST(ProviderCheckWait, FollowsARunningCheckToAFailedFinish) {
    FakeApi api;
    api.expect("POST", kConnections + "/c-1/check").respond_json(201, kRunning);
    // Expectations for the same path are used in order: two reads find the check still running,
    // and the next one gets the finished answer below.
    api.expect("GET", kConnections + "/checks/k-1").times(2).respond_json(200, kRunning);
    api.expect("GET", kConnections + "/checks/k-1")
        .respond_json(200, check(R"("failureReason":"connection-limited","finished":true,)"
                                 R"("stages":[{"passed":true,"stage":"address-found"},{"passed":false,"stage":"reachable"}])"));
    auto run = run_check_wait(api, {});
    EXPECT_EQ(run.status, 1);
    // Standard output has the action and the final state once; the two running answers left
    // nothing there.
    EXPECT_EQ(run.out, "Check provider connection c-1 from environment " + kEnvironment +
                           ".\nCheck k-1 of connection c-1: failed (connection-limited).\n"
                           "  pass  address-found\n  FAIL  reachable\n");
    // The advice for this failure reason comes first, then the command's own error line. Both go
    // to standard error, so they stay out of captured output.
    EXPECT_EQ(run.err,
              "Your old host is limiting connections. Switch to Gentle and retry: `harbrix provider-connections "
              "update c-1 --preset gentle --confirm`, then check it again.\nharbrix: Check k-1 failed.\n");
    // The start is at 0 s and the reads are at 2, 4 and 6 s; the third ends the wait.
    EXPECT_EQ(run.waited, std::chrono::seconds(6));
    api.verify();
}

TEST(ProviderCheckWait, AFinishedStartIsNotReadAgainAndAPassExitsZero) {
    FakeApi api;
    // The answer to the start is already finished, and no GET is registered, so the result has to
    // come from this answer alone.
    api.expect("POST", kConnections + "/c-1/check")
        .respond_json(201, check(R"("finished":true,"stages":[{"passed":true,"stage":"signed-in"}])"));
    auto run = run_check_wait(api, {});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Zero shows that the finished state is looked at before the first pause, not after it.
    EXPECT_EQ(run.waited, std::chrono::seconds(0));
    api.verify();
}

TEST(ProviderCheckWait, StopsAtTheTimeoutAndOnARefusedRead) {
    // Shared by the three cases below. It names both the connection and the check, because the
    // check may go on at the server after the command has stopped.
    const std::string recovery =
        "Connection c-1. Read progress with `harbrix provider-connections check-show k-1`. After the check "
        "finishes, retry with `provider-connections check c-1 --environment <uuid> --confirm`, or revoke then remove "
        "it with `provider-connections revoke c-1 --confirm` and `provider-connections remove c-1 --confirm`. Use the "
        "same --company and API settings.";
    {
        FakeApi api;
        api.expect("POST", kConnections + "/c-1/check").respond_json(201, kRunning);
        // The exact number of reads is left open, as this case is about when the wait ends.
        api.expect("GET", kConnections + "/checks/k-1").up_to(10).respond_json(200, kRunning);
        auto run = run_check_wait(api, {"--timeout", "5"});
        // Running out of time exits with 2, while a failed check or a refused read exits with 1,
        // so a script can tell an unknown result from a negative one.
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "harbrix: Stopped waiting after 5s; the server check may still be running. " + recovery + "\n");
        // With pauses of 2 s the wait would reach 6 s; 5 shows that the last pause is shortened to
        // the time left.
        EXPECT_EQ(run.waited, std::chrono::seconds(5));
    }
    {
        // A read at 2 s that stalls is cut with 1 s of the timeout left.
        FakeApi api;
        api.expect("POST", kConnections + "/c-1/check").respond_json(201, kRunning);
        api.expect("GET", kConnections + "/checks/k-1").respond_json(200, kRunning).delay(testing::kStalledAnswer);
        auto run = run_check_wait(api, {"--timeout", "3"});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "harbrix: Stopped waiting after 3s; the server check may still be running. " + recovery + "\n");
        // The total is 2 and not 3 because it has only the pause before the read in it; the time
        // spent in the stalled request is not added.
        EXPECT_EQ(run.waited, std::chrono::seconds(2));
    }
    {
        FakeApi api;
        api.expect("POST", kConnections + "/c-1/check").respond_json(201, kRunning);
        // A refusal ends the wait at the first read instead of being tried again until the
        // timeout.
        api.expect("GET", kConnections + "/checks/k-1").respond_json(404, R"({"message":"Gone."})");
        auto run = run_check_wait(api, {});
        EXPECT_EQ(run.status, 1);
        // The recovery text stands where the error names what was refused, so the reader still
        // learns how to get back to the check.
        EXPECT_EQ(run.err, "harbrix: the API refused " + recovery + " with 404\n");
        api.verify();
    }
}

}  // namespace
}  // namespace provider_check_wait_test
}  // namespace harbrix
