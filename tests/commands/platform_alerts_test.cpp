// The platform alert recipients against the fake API: the settings text with and without
// recipients, an added address trimmed before the gate, enabling and disabling with the add's
// outcome, the removal's own outcome without an accept header, and the test alert as a gated
// write with its deliveries.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace platform_alerts_test {
namespace {

using nlohmann::ordered_json;

// Checks the platform alert commands from the command line to the request and back to the printed
// text or JSON. Listing and adding use this path, while changing and removing append the
// recipient's id to it. Writes pass a confirmation gate first, so the tests begin with dry runs
// and unconfirmed runs, assert that no request was recorded, and only then register the accepted
// write. That order matters, because the recorded requests add up over a test.
const std::string kRecipients = "/api/v1/platform/alerts/recipients";

// Serves both as the API's answer and as the expected `result`, so its members stand in the order
// in which the program prints them. The values are pasted in unescaped and must not contain quotes
// or backslashes.
std::string recipient(const std::string& email, bool enabled, const std::string& uuid = "r-1") {
    return R"({"createdAt":"2026-03-01T00:00:00Z","email":")" + email + R"(","enabled":)" +
           (enabled ? "true" : "false") + R"(,"uuid":")" + uuid + R"("})";
}

TEST(PlatformAlerts, PrintsTheSettingsWithEveryRecipientAndCountsDeliveries) {
    FakeApi api;
    // Leaves out acceptedAt, lastAttemptedAt and lastError. The JSON output below must show all
    // three as null.
    const std::string delivery = R"({"attempts":1,"email":"a@p.test","status":"accepted","uuid":"d-1"})";
    // The answer is used twice, once for the text and once for --json. It holds two recipients
    // against a maximum of 1, and the text says `2 of 1`: the numbers are printed as they came,
    // not corrected or refused.
    api.expect("GET", kRecipients)
        .header("accept", "application/json")
        .times(2)
        .respond_json(200, R"({"deliveries":[)" + delivery + R"(],"maxRecipients":1,"monitoringEnabled":true,)"
                           R"("recipients":[)" + recipient("a@p.test", true) + "," +
                           recipient("b@p.test", false, "r-2") + R"(],"transportConfigured":false})");
    auto run = run_harbrix(platform(api, {"alerts"}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Monitoring enabled:     true\nTransport configured:   false\nRecipients:             2 of 1\n"
              "  a@p.test  enabled\n  b@p.test  disabled\nDeliveries: 1\n");
    auto json = ordered_json::parse(run_harbrix(platform(api, {"--json", "alerts"})).out);
    EXPECT_EQ(json["kind"], "alert-settings");
    EXPECT_EQ(json["settings"]["deliveries"].dump(),
              R"([{"acceptedAt":null,"attempts":1,"email":"a@p.test","lastAttemptedAt":null,"lastError":null,)"
              R"("status":"accepted","uuid":"d-1"}])");

    // With no recipients the list is not left blank but says `none`, and the delivery count is
    // still printed as 0.
    api.expect("GET", kRecipients)
        .respond_json(200, R"({"deliveries":[],"maxRecipients":5,"monitoringEnabled":false,"recipients":[],)"
                           R"("transportConfigured":true})");
    EXPECT_EQ(run_harbrix(platform(api, {"alerts"})).out,
              "Monitoring enabled:     false\nTransport configured:   true\nRecipients:             0 of 5\n"
              "  none\nDeliveries: 0\n");
    api.expect("GET", kRecipients).respond_json(403, R"({"message":"No."})");
    auto refused = run_harbrix(platform(api, {"alerts"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the platform alert recipients with 403\n");
    api.verify();
}

// Follows an address from the command line through trimming, the gate and the request, then tries
// two answers that must not count as success.
TEST(PlatformAlertAdd, TrimsTheAddressBeforeTheGateAndTakesOnly201) {
    FakeApi api;
    // --confirm is given, so the refusal is about the address: ` \t ` trims to nothing and is
    // treated as if --email were missing.
    auto blank = run_harbrix(platform(api, {"--confirm", "alert-add", "--email", " \t "}));
    EXPECT_EQ(blank.status, 2);
    EXPECT_EQ(blank.err, "harbrix: alert-add needs --email.\n");
    // The refusal already shows the trimmed address, so what the operator is asked to confirm is
    // what would be sent.
    auto unconfirmed = run_harbrix(platform(api, {"alert-add", "--email", " ops@p.test "}));
    EXPECT_EQ(unconfirmed.status, 2);
    EXPECT_EQ(unconfirmed.err, "harbrix: Add ops@p.test as a platform alert recipient." + kNothingSent);
    auto dry = run_harbrix(platform(api, {"--json", "--dry-run", "--confirm", "alert-add", "--email", " ops@p.test"}));
    EXPECT_EQ(ordered_json::parse(dry.out).dump(),
              R"({"kind":"alert-write","outcome":{"sent":false,"description":"Add ops@p.test as a platform alert recipient."}})");
    EXPECT_TRUE(api.requests().empty());

    api.expect("POST", kRecipients)
        .header("content-type", "application/json")
        .header("accept", "application/json")
        .body(R"({"email":"ops@p.test"})")
        .respond_json(201, recipient("Ops@P.test", false));
    auto sent = run_harbrix(platform(api, {"--confirm", "alert-add", "--email", "  ops@p.test\t"}));
    EXPECT_EQ(sent.status, 0) << sent.err;
    EXPECT_EQ(sent.out, "Add ops@p.test as a platform alert recipient.\n  Ops@P.test  disabled\n");

    // The recipient in this answer is readable, so it is the 200 in place of 201 that makes the
    // run fail.
    api.expect("POST", kRecipients).respond_json(200, recipient("ops@p.test", true));
    auto ok200 = run_harbrix(platform(api, {"--confirm", "alert-add", "--email", "ops@p.test"}));
    EXPECT_EQ(ok200.status, 2);
    EXPECT_EQ(ok200.err,
              "harbrix: the API answered adding a platform alert recipient with 200 and a body this client could not "
              "read\n");
    // The error names the refused field, `email`, but does not repeat the API's message about it.
    api.expect("POST", kRecipients)
        .respond_json(422, R"({"message":"Invalid.","errors":{"email":["The email is taken."]}})");
    auto invalid = run_harbrix(platform(api, {"--confirm", "alert-add", "--email", "ops@p.test"}));
    EXPECT_EQ(invalid.status, 1);
    EXPECT_EQ(invalid.err, "harbrix: the API refused adding a platform alert recipient with 422 in email\n");
    api.verify();
}

// Enabling and disabling share one PATCH that differs only in its boolean, and they print the
// recipient from the answer as an add does.
TEST(PlatformAlert, EnablesAndDisablesWithTheAddsOutcome) {
    FakeApi api;
    auto dry = run_harbrix(platform(api, {"--dry-run", "alert", "enable", "r-1"}));
    EXPECT_EQ(dry.out, "Would: Enable recipient r-1.\nNothing was sent (--dry-run).\n");
    auto unconfirmed = run_harbrix(platform(api, {"alert", "disable", "r-1"}));
    EXPECT_EQ(unconfirmed.status, 2);
    EXPECT_EQ(unconfirmed.err, "harbrix: Disable recipient r-1." + kNothingSent);
    EXPECT_TRUE(api.requests().empty());

    // The id `r/1 x` becomes r%2F1%20x in the path, so its slash cannot split the segment, but the
    // output shows it as typed.
    api.expect("PATCH", kRecipients + "/r%2F1%20x")
        .header("content-type", "application/json")
        .header("accept", "application/json")
        .body(R"({"enabled":false})")
        .respond_json(200, recipient("ops@p.test", false));
    auto disabled = run_harbrix(platform(api, {"--confirm", "alert", "disable", "r/1 x"}));
    EXPECT_EQ(disabled.status, 0) << disabled.err;
    EXPECT_EQ(disabled.out, "Disable recipient r/1 x.\n  ops@p.test  disabled\n");

    api.expect("PATCH", kRecipients + "/r-1").body(R"({"enabled":true})").respond_json(200, recipient("ops@p.test", true));
    auto json = ordered_json::parse(run_harbrix(platform(api, {"--json", "--confirm", "alert", "enable", "r-1"})).out);
    EXPECT_EQ(json.dump(), R"({"kind":"alert-write","outcome":{"sent":true,"description":"Enable recipient r-1.","result":)" +
                               recipient("ops@p.test", true) + "}}");

    api.expect("PATCH", kRecipients + "/r-9").respond_json(404, R"({"message":"No."})");
    auto missing = run_harbrix(platform(api, {"--confirm", "alert", "enable", "r-9"}));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "harbrix: the API refused the alert recipient r-9 with 404\n");
    // The action word is case-sensitive: `Enable` is refused as a usage error even with --confirm.
    auto wrong = run_harbrix(platform(api, {"--confirm", "alert", "Enable", "r-1"}));
    EXPECT_EQ(wrong.status, 2);
    api.verify();
}

// Removal returns no recipient, so it has an output shape of its own in text and in JSON.
TEST(PlatformAlert, RemovalPrintsItsOwnOutcomeAndTakesOnly204) {
    FakeApi api;
    const std::string description = "Remove recipient r 1; the address stops being told about platform failures.";
    // Unlike the other writes, this dry run prints no `Nothing was sent` line after the
    // description.
    auto dry = run_harbrix(platform(api, {"--dry-run", "alert", "remove", "r 1"}));
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(dry.out, "Would: " + description + "\n");
    // The JSON has no `sent` member either. Only the `Would: ` inside the description tells a dry
    // run apart, so a script has to look there.
    EXPECT_EQ(ordered_json::parse(run_harbrix(platform(api, {"--json", "--dry-run", "alert", "remove", "r 1"})).out).dump(),
              R"({"kind":"alert-withdrawn","description":"Would: )" + description + R"("})");
    EXPECT_EQ(run_harbrix(platform(api, {"alert", "remove", "r 1"})).err, "harbrix: " + description + kNothingSent);
    EXPECT_TRUE(api.requests().empty());

    // The matcher requires that there is no accept header and no body, as a 204 brings nothing
    // back to describe a format for.
    api.expect("DELETE", kRecipients + "/r%201")
        .header("authorization", "Bearer t")
        .match([](const RecordedRequest& request) { return !request.header("accept") && request.body.empty(); })
        .respond(204);
    auto removed = run_harbrix(platform(api, {"--confirm", "alert", "remove", "r 1"}));
    EXPECT_EQ(removed.status, 0) << removed.err;
    EXPECT_EQ(removed.out, "Removed recipient r 1.\n");

    // Only 204 proves the removal. On a 200 standard output stays empty, so the run never claims
    // that the recipient is gone.
    api.expect("DELETE", kRecipients + "/r-1").respond_json(200, "{}");
    auto ok200 = run_harbrix(platform(api, {"--confirm", "alert", "remove", "r-1"}));
    EXPECT_EQ(ok200.status, 2);
    EXPECT_EQ(ok200.out, "");
    EXPECT_EQ(ok200.err,
              "harbrix: the API answered the alert recipient r-1 with 200 and a body this client could not read\n");
    api.verify();
}

// The test alert sends real mail in production use, so it is gated like a write although it
// changes no setting.
TEST(PlatformAlertTest, IsAGatedWriteThatPrintsEveryDelivery) {
    FakeApi api;
    const std::string description = "Send one test platform alert to every enabled recipient.";
    auto unconfirmed = run_harbrix(platform(api, {"alert-test"}));
    EXPECT_EQ(unconfirmed.status, 2);
    EXPECT_EQ(unconfirmed.err, "harbrix: " + description + kNothingSent);
    EXPECT_EQ(run_harbrix(platform(api, {"--dry-run", "--confirm", "alert-test"})).out,
              "Would: " + description + "\nNothing was sent (--dry-run).\n");
    EXPECT_TRUE(api.requests().empty());

    // One answer covers both runs. The first delivery has a status and an error. The second has
    // neither, which the text shows as `unknown` with nothing after the attempts, and the JSON as
    // null.
    api.expect("POST", "/api/v1/platform/alerts/test")
        .header("content-length", "0")
        .header("accept", "application/json")
        .body("")
        .times(2)
        .respond_json(200, R"({"deliveries":[)"
                           R"({"attempts":3,"email":"a@p.test","lastError":"mailbox full","status":"failed","uuid":"d-1"},)"
                           R"({"attempts":1,"email":"b@p.test","uuid":"d-2"}],"messageKey":"test-42"})");
    auto sent = run_harbrix(platform(api, {"--confirm", "alert-test"}));
    EXPECT_EQ(sent.status, 0) << sent.err;
    // The escaped bytes are a dash in UTF-8, printed only where there is an error to put after it.
    EXPECT_EQ(sent.out, description +
                            "\n  dispatched test-42\n  failed  a@p.test  3 attempt(s) \xE2\x80\x94 mailbox full\n"
                            "  unknown  b@p.test  1 attempt(s)\n");
    auto json = ordered_json::parse(run_harbrix(platform(api, {"--json", "--confirm", "alert-test"})).out);
    EXPECT_EQ(json["outcome"]["result"].dump(),
              R"({"deliveries":[{"acceptedAt":null,"attempts":3,"email":"a@p.test","lastAttemptedAt":null,)"
              R"("lastError":"mailbox full","status":"failed","uuid":"d-1"},{"acceptedAt":null,"attempts":1,)"
              R"("email":"b@p.test","lastAttemptedAt":null,"lastError":null,"status":null,"uuid":"d-2"}],)"
              R"("messageKey":"test-42"})");

    // An empty list still prints the message key, followed by a line saying that there are no
    // recent deliveries.
    api.expect("POST", "/api/v1/platform/alerts/test").respond_json(200, R"({"deliveries":[],"messageKey":"k"})");
    EXPECT_EQ(run_harbrix(platform(api, {"--confirm", "alert-test"})).out,
              description + "\n  dispatched k\n  no recent deliveries\n");
    // The message key is required. Without it the answer counts as unreadable, and the error names
    // the absent field, which the status alone could not tell.
    api.expect("POST", "/api/v1/platform/alerts/test").respond_json(200, R"({"deliveries":[]})");
    auto unreadable = run_harbrix(platform(api, {"--confirm", "alert-test"}));
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_EQ(unreadable.err,
              "harbrix: the API answered sending a test platform alert with 200 and a body this client could not "
              "read: the body carried no `messageKey` field\n");
    api.verify();
}

}  // namespace
}  // namespace platform_alerts_test
}  // namespace harbrix::testing
