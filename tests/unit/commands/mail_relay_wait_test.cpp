// The mail relay test's wait: every 2 s on the context's clock until the diagnosis leaves
// "running" or 180 s have passed since the start answer.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/tree/environment_site.hpp"
#include "commands/environment/mode_relay.hpp"
#include "support/fake_api.hpp"
#include "support/stalled_read.hpp"
#include "support/test_context.hpp"

namespace harbrix {
namespace mail_relay_wait_test {
namespace {

using testing::FakeApi;

// Plays the mail relay test command against a scripted API and a test clock, so minutes of waiting
// cost no real time. A POST starts the diagnosis, and GETs on its own address follow while the
// state is "running". The scripted answers differ mainly in that state, so the tests can compare
// the number of reads, the time waited and the printed text. A verdict, the time limit or a
// refused read ends the wait.
const std::string kDiagnoses = "/api/v1/c/acme/hosting/environments/env-1/mail-relay/diagnoses";

// The steps and the conversation are the same for any state, so a test that varies the state still
// expects the same kSteps. The uuid "dg-1" is the one the later GETs must ask for.
std::string diagnosis(const std::string& state) {
    return R"({"environmentUuid":"env-1","startedAt":"s","state":")" + state +
           R"(","steps":[{"detail":"","status":"passed","step":"configuration"},)"
           R"({"detail":"550 rejected","status":"failed","step":"recipient"}],)"
           R"("transcript":[{"direction":"client","text":"RCPT TO"},{"direction":"server","text":"550"}],"uuid":"dg-1"})";
}

// The waited time is measured on the test clock, not on the real one.
struct Run {
    Status status;
    std::string out;
    std::chrono::steady_clock::duration waited;
};

// Takes the context from the caller, for a test whose scripted answers must move the same clock
// the command waits on.
Run run(FakeApi& api, testing::TestContext& test) {
    GlobalOptions globals;
    // Access and company are given ready-made, and confirm is set in advance so that the command
    // does not need an answer from a person.
    globals.resolved_access = ApiAccess{api.api_url(), "t", std::nullopt};
    globals.company = "acme";
    globals.confirm = true;
    cli::environment::MailRelayTestArgs args{"env-1", "ops@example.com"};
    const auto start = test.clock().steady_now();
    Status status = run_mail_relay_test(test.context(), globals, args);
    return {std::move(status), test.out(), test.clock().steady_now() - start};
}

Run run(FakeApi& api) {
    testing::TestContext test;
    return run(api, test);
}

const std::string kHead = "send one test message through the mail relay of environment env-1\n";
// Names and states are padded into columns, and the empty detail of the first step leaves nothing
// behind it. Client lines point right and server lines point left.
const std::string kSteps =
    "  configuration passed\n  recipient     failed      550 rejected\n  conversation\n    -> RCPT TO\n    <- 550\n";

TEST(MailRelayTest, AFinishedStartAnswerIsPrintedAtOnce) {
    FakeApi api;
    api.expect("POST", kDiagnoses).body(R"({"recipient":"ops@example.com"})").respond_json(202, diagnosis("failed"));
    auto result = run(api);
    // The command succeeds even though the diagnosis failed: the status tells whether the test
    // could be run and read, and the verdict is in the text.
    ASSERT_TRUE(result.status) << result.status.failure().message;
    EXPECT_EQ(result.out, kHead + "mail relay test  failed: the first failed step below says where and why\n" + kSteps);
    // The state of the start answer is checked before the first pause, so a finished test costs no
    // waiting.
    EXPECT_EQ(result.waited, std::chrono::steady_clock::duration::zero());
}

TEST(MailRelayTest, ReadsAgainEveryTwoSecondsUntilAVerdict) {
    FakeApi api;
    api.expect("POST", kDiagnoses).respond_json(202, diagnosis("running"));
    api.expect("GET", kDiagnoses + "/dg-1").respond_json(200, diagnosis("running"));
    api.expect("GET", kDiagnoses + "/dg-1").respond_json(200, diagnosis("passed"));
    auto result = run(api);
    ASSERT_TRUE(result.status) << result.status.failure().message;
    // Two pauses of 2 s, one before each read. The second read brings the verdict, and no further
    // pause follows.
    EXPECT_EQ(result.waited, std::chrono::seconds(4));
    EXPECT_NE(result.out.find("mail relay test  passed: the relay accepted the test message (accepted is not "
                              "delivered \u2014 check the inbox)\n"),
              std::string::npos)
        << result.out;
}

TEST(MailRelayTest, StopsAtTheLimitAndNamesTheTest) {
    FakeApi api;
    api.expect("POST", kDiagnoses).respond_json(202, diagnosis("running"));
    // At 2 s, 4 s, ..., 178 s: nothing is read at the limit itself.
    api.expect("GET", kDiagnoses + "/dg-1").times(89).respond_json(200, diagnosis("running"));
    auto result = run(api);
    ASSERT_TRUE(result.status) << result.status.failure().message;
    // The 89 reads end at 178 s. One more pause reaches 180 s, where the command gives up without
    // reading again.
    EXPECT_EQ(result.waited, std::chrono::seconds(180));
    EXPECT_EQ(result.out, kHead +
                              "mail relay test  still running after 180s; read it again in the web panel (test dg-1)\n" +
                              kSteps);
}

TEST(MailRelayTest, AReadThatStallsAtTheLimitLeavesTheTestStillRunning) {
    FakeApi api;
    testing::TestContext test;
    api.expect("POST", kDiagnoses).respond_json(202, diagnosis("running"));
    // The first read starts at 2 s and moves the clock by 175 s to 177 s; the next pause of 2 s
    // leads to 179 s.
    api.expect("GET", kDiagnoses + "/dg-1")
        .match(testing::taking(test.clock(), std::chrono::seconds(175)))
        .respond_json(200, diagnosis("running"));
    // At 179 s, with 1 s of the limit left.
    api.expect("GET", kDiagnoses + "/dg-1").respond_json(200, diagnosis("passed")).delay(testing::kStalledAnswer);
    // The verdict "passed" would come too late, so it must not appear in the output. Running out
    // of time during a read ends like running out between reads, not as a failure.
    auto result = run(api, test);
    ASSERT_TRUE(result.status) << result.status.failure().message;
    EXPECT_EQ(result.out, kHead +
                              "mail relay test  still running after 180s; read it again in the web panel (test dg-1)\n" +
                              kSteps);
}

TEST(MailRelayTest, AFailedReadEndsTheCommandWithNothingPrinted) {
    FakeApi api;
    api.expect("POST", kDiagnoses).respond_json(202, diagnosis("running"));
    // A refused read is not tried again: no second GET is expected, and the command fails at once.
    api.expect("GET", kDiagnoses + "/dg-1").respond_json(404, R"({"message":"Gone."})");
    auto result = run(api);
    ASSERT_FALSE(result.status);
    // The message names the action and the status code. The API's own "Gone." is not part of it.
    EXPECT_EQ(result.status.failure().message, "the API refused the mail relay of environment env-1 with 404");
    // Even the heading is missing, so the text must be held back until the wait has ended well.
    EXPECT_EQ(result.out, "");
}

}  // namespace
}  // namespace mail_relay_wait_test
}  // namespace harbrix
