// `harbrix email suppressions`, `dmarc`, `dmarc-set`, `blocklist`, `blocklist-set`,
// `sending-domain`, `sending-dns`, `sending-activity` and `sending-packages`, against the fake
// API.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace email_sending_test {
namespace {

using nlohmann::ordered_json;

// Drives the command line client against a fake API and compares stdout, stderr and exit status
// with exact text. The usual path is to queue an expected request with its reply, build the
// arguments, run the client, then check what it printed; an expectation has to be registered
// before the run that uses it, and a later reply for the same route is queued after the earlier
// runs are done. JSON output is parsed as ordered_json, which keeps key order, so comparisons
// through dump() also pin the order of fields. Refusals from the API exit with 1, while bad input
// and unreadable replies exit with 2.
const std::string kEmail = "/api/v1/c/acme/email";

// Leaves out releasedAt and sourceMessageUuid on purpose of coverage: text output then says
// "active" and JSON output fills both with null. The add and remove tests reuse it as the API's
// reply.
const std::string kSuppression =
    R"({"address":"x@y.example","reason":{"name":"Complaint","slug":"complaint"},)"
    R"("suppressedAt":"2026-05-01T10:00:00Z","uuid":"sp-1"})";

TEST(EmailSuppressions, ListInTextAndJson) {
    FakeApi api;
    // Has both optional fields set. The releasedAt value replaces the word "active" at the end of
    // the text line, and sourceMessageUuid does not appear in text at all.
    const std::string released =
        R"({"address":"z@y.example","reason":{"name":"Manual","slug":"manual"},"releasedAt":"2026-05-03T00:00:00Z",)"
        R"("sourceMessageUuid":"msg-1","suppressedAt":"2026-05-02T10:00:00Z","uuid":"sp-2"})";
    api.expect("GET", kEmail + "/sending-suppressions")
        .times(2)
        .respond_json(200, R"({"items":[)" + kSuppression + "," + released + "]}");
    EXPECT_EQ(run_harbrix(args(api, {"email", "suppressions", "list"})).out,
              "Suppressed recipients (2)\n"
              "  sp-1  x@y.example  Complaint  suppressed 2026-05-01T10:00:00Z  active\n"
              "  sp-2  z@y.example  Manual  suppressed 2026-05-02T10:00:00Z  released "
              "2026-05-03T00:00:00Z\n");
    auto json = ordered_json::parse(
        run_harbrix(args(api, {"email", "suppressions", "list", "--json"})).out);
    EXPECT_EQ(json["kind"], "suppressions");
    // The two fields missing from the reply come out as explicit nulls, each in its alphabetical
    // place, so a script reading the output finds the same keys for every suppression.
    EXPECT_EQ(
        json["suppressions"][0].dump(),
        R"({"address":"x@y.example","reason":{"name":"Complaint","slug":"complaint"},"releasedAt":null,)"
        R"("sourceMessageUuid":null,"suppressedAt":"2026-05-01T10:00:00Z","uuid":"sp-1"})");

    // An empty list becomes a sentence in text, but JSON keeps its kind and an empty array.
    // Comparing the raw output here also pins the two-space indent and the final newline.
    api.expect("GET", kEmail + "/sending-suppressions")
        .times(2)
        .respond_json(200, R"({"items":[]})");
    EXPECT_EQ(run_harbrix(args(api, {"email", "suppressions", "list"})).out,
              "No suppressed recipients.\n");
    EXPECT_EQ(run_harbrix(args(api, {"email", "suppressions", "list", "--json"})).out,
              "{\n  \"kind\": \"suppressions\",\n  \"suppressions\": []\n}\n");

    // The error names the status and what was asked for; the "No." from the reply body is not
    // passed on.
    api.expect("GET", kEmail + "/sending-suppressions").respond_json(403, R"({"message":"No."})");
    auto refused = run_harbrix(args(api, {"email", "suppressions", "list"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the email sending suppressions with 403\n");
}

// The address is validated before the reason: the last row has both wrong and gets just the
// address error. The table runs with --dry-run and no expectation registered, so the descriptions
// and refusals come from the arguments alone.
TEST(EmailSuppressions, AddReadsTheAddressThenTheReason) {
    FakeApi api;
    const std::string rest =
        "\n  No new submission to it is accepted until the suppression is released.";
    struct Case {
        std::string address;
        // nullopt leaves --reason off the command line, while a blank string passes the flag with
        // a blank value. The table shows that both mean no reason.
        std::optional<std::string> reason;
        std::string outcome;  // the dry run's description, or the refusal
        bool refused;
    };
    // Padding is trimmed from address and reason, so " complaint " passes. Matching is
    // case-sensitive, so "Complaint" is refused and quoted back as typed, even though the API uses
    // that spelling as the display name.
    const std::vector<Case> cases = {
        {" x@y.example ", " complaint ",
         "Suppress x@y.example from email sending because: complaint." + rest, false},
        {"x@y.example", "  ", "Suppress x@y.example from email sending." + rest, false},
        {"x@y.example", std::nullopt, "Suppress x@y.example from email sending." + rest, false},
        {"x@y.example", "Complaint",
         "--reason must be hard-bounce, complaint or manual (got \"Complaint\").", true},
        {"   ", "bogus", "--address is required.", true},
    };
    for (const auto& c : cases) {
        auto line =
            args(api, {"email", "suppressions", "add", "--address", c.address, "--dry-run"});
        // Tests whether the optional is set, not whether its text is blank, so the "  " row still
        // reaches the client as a real argument.
        if (c.reason)
            line.insert(line.end(), {"--reason", *c.reason});
        auto run = run_harbrix(line);
        if (c.refused) {
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.err, "harbrix: " + c.outcome + "\n");
        } else {
            EXPECT_EQ(run.out, "Would: " + c.outcome + kDryRunEnd);
        }
    }

    // The body must hold the trimmed address. After the description, a confirmed run prints the
    // suppression from the reply in the same line format as the list command.
    api.expect("POST", kEmail + "/sending-suppressions")
        .body(R"({"address":"x@y.example","reason":"complaint"})")
        .respond_json(201, kSuppression);
    EXPECT_EQ(run_harbrix(args(api, {"email", "suppressions", "add", "--address", " x@y.example ",
                                     "--reason", "complaint", "--confirm"}))
                  .out,
              "Suppress x@y.example from email sending because: complaint." + rest +
                  "\n  sp-1  x@y.example  Complaint  suppressed 2026-05-01T10:00:00Z  active\n");
    // An empty reason is dropped from the body rather than sent as "". The reply body is the same
    // one accepted above with 201, so it is the 200 status that makes the client reject it, with
    // exit status 2.
    api.expect("POST", kEmail + "/sending-suppressions")
        .body(R"({"address":"x@y.example"})")
        .respond_json(200, kSuppression);
    auto wrong = run_harbrix(args(api, {"email", "suppressions", "add", "--address", "x@y.example",
                                        "--reason", "", "--confirm"}));
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err,
              "harbrix: the API answered the recipient suppression with 200 and a body this client "
              "could not read\n");
}

TEST(EmailSuppressions, RemoveSendsTheUuidAsOneSegment) {
    FakeApi api;
    // The slash in "sp/1" must arrive as %2F; left bare, it would split the uuid into two path
    // segments and address another resource.
    api.expect("DELETE", kEmail + "/sending-suppressions/sp%2F1").respond_json(200, kSuppression);
    auto json =
        ordered_json::parse(run_harbrix(args(api, {"email", "suppressions", "remove", "--uuid",
                                                   "sp/1", "--confirm", "--json"}))
                                .out);
    // The description repeats the uuid as typed, "sp/1", while the result below comes from the
    // reply and says "sp-1".
    EXPECT_EQ(json["description"],
              "Release suppression sp/1; mail to its address is accepted again.");
    EXPECT_EQ(json["result"]["uuid"], "sp-1");
}

TEST(EmailDmarc, SummariesCountTheDaysReports) {
    FakeApi api;
    // The report total is summed over the daily entries: 2 + 3 gives the "5 report(s)" for
    // x.example. The conflict count is taken from conflictingReports as it stands. The second
    // domain has no days and no lastReceivedAt, which gives 0 reports and "nothing received".
    const std::string body =
        R"({"domains":[{"conflictingReports":1,"daily":[)"
        R"({"date":"2026-05-01","failedCount":0,"messageCount":9,"passedCount":9,"quarantinedCount":0,"rejectedCount":0,"reportCount":2},)"
        R"({"date":"2026-05-02","failedCount":1,"messageCount":4,"passedCount":3,"quarantinedCount":0,"rejectedCount":1,"reportCount":3}],)"
        R"("dmarcEnabled":true,"forwardingOverrideMessages":0,"hostname":"x.example","lastReceivedAt":"2026-05-02T08:00:00Z",)"
        R"("reportsAbsent":false,"senderSources":[{"aligned":true,"forwardingOverride":false,"messageCount":4,)"
        R"("quarantinedCount":0,"rejectedCount":1}],"suggestedActions":[],"uuid":"e-1"},)"
        R"({"conflictingReports":0,"daily":[],"dmarcEnabled":false,"forwardingOverrideMessages":0,"hostname":"y.example",)"
        R"("reportsAbsent":true,"senderSources":[],"suggestedActions":["Publish DMARC."],"uuid":"e-2"}]})";
    api.expect("GET", kEmail + "/dmarc").times(2).respond_json(200, body);
    EXPECT_EQ(
        run_harbrix(args(api, {"email", "dmarc"})).out,
        "DMARC (2):\n  x.example  dmarc on  5 report(s)  1 conflict(s)  2026-05-02T08:00:00Z\n"
        "  y.example  dmarc off  0 report(s)  0 conflict(s)  nothing received\n");
    auto json = ordered_json::parse(run_harbrix(args(api, {"email", "dmarc", "--json"})).out);
    EXPECT_EQ(json["kind"], "dmarc");
    EXPECT_EQ(json["domains"][1]["lastReceivedAt"], nullptr);
    // The reply's sender source lacks declaredOutboundSender, headerFrom and sourceIp; the output
    // adds them as nulls in alphabetical position.
    EXPECT_EQ(
        json["domains"][0]["senderSources"][0].dump(),
        R"({"aligned":true,"declaredOutboundSender":null,"forwardingOverride":false,"headerFrom":null,)"
        R"("messageCount":4,"quarantinedCount":0,"rejectedCount":1,"sourceIp":null})");

    api.expect("GET", kEmail + "/dmarc").respond_json(200, R"({"domains":[]})");
    EXPECT_EQ(run_harbrix(args(api, {"email", "dmarc"})).out, "No names to summarise.\n");
    // The blocklist reply holds its rows under "subjects", not "domains", and has its own sentence
    // for an empty result.
    api.expect("GET", kEmail + "/blocklists").respond_json(200, R"({"subjects":[]})");
    EXPECT_EQ(run_harbrix(args(api, {"email", "blocklist"})).out, "No blocklist subjects.\n");
}

TEST(EmailMonitoringSwitches, EachSaysTheSwitchItChanged) {
    FakeApi api;
    // One reply serves both switches, with the two flags set to opposite values. A command that
    // read the other switch's flag would print "on" for "off" or the reverse, and the text checks
    // below would fail.
    const std::string settings =
        R"({"blocklistEnabled":true,"dmarcEnabled":false,"domainUuid":"e-1","hostname":"x.example"})";
    // No request is expected yet at this point. The wording says "this name" because the hostname
    // is known only from the reply, which a dry run does not have.
    EXPECT_EQ(
        run_harbrix(args(api, {"email", "dmarc-set", "e-1", "--enabled", "off", "--dry-run"})).out,
        "Would: Disable DMARC reporting for this name." + kDryRunEnd);
    // The body carries just the switch being changed, so the other setting is not touched by the
    // request. The id is percent-encoded into one path segment here too.
    api.expect("PUT", kEmail + "/domains/e%2F1/dmarc")
        .body(R"({"dmarcEnabled":false})")
        .respond_json(200, settings);
    EXPECT_EQ(
        run_harbrix(args(api, {"email", "dmarc-set", "e/1", "--enabled", "off", "--confirm"})).out,
        "Disable DMARC reporting for this name.\n  x.example  DMARC reporting off\n");
    api.expect("PUT", kEmail + "/domains/e-1/blocklists")
        .body(R"({"blocklistEnabled":true})")
        .respond_json(200, settings);
    EXPECT_EQ(
        run_harbrix(args(api, {"email", "blocklist-set", "e-1", "--enabled", "on", "--confirm"}))
            .out,
        "Enable blocklist monitoring for this name.\n  x.example  blocklist monitoring on\n");
    api.expect("PUT", kEmail + "/domains/e-1/blocklists").respond_json(200, settings);
    // The result can be compared with the raw settings string because its keys are already in the
    // order the client writes them; reordering that literal would break this check.
    EXPECT_EQ(
        ordered_json::parse(run_harbrix(args(api, {"email", "blocklist-set", "e-1", "--enabled",
                                                   "on", "--confirm", "--json"}))
                                .out)
            .dump(),
        R"({"sent":true,"description":"Enable blocklist monitoring for this name.","result":)" +
            settings + "}");
    // For a 422 the error adds the name of the refused field, taken from the keys of "errors".
    // Neither the message "No." nor the detail "locked" is shown.
    api.expect("PUT", kEmail + "/domains/e-1/blocklists")
        .respond_json(422, R"({"message":"No.","errors":{"blocklistEnabled":["locked"]}})");
    EXPECT_EQ(
        run_harbrix(args(api, {"email", "blocklist-set", "e-1", "--enabled", "on", "--confirm"}))
            .err,
        "harbrix: the API refused the blocklist monitoring with 422 in blocklistEnabled\n");
}

// Spells out its nulls and lists its keys in output order, so the --json check can compare against
// this same text. Of the progress timestamps just relayProvisionedAt is set, and that is the stage
// the text line reports.
const std::string kSender =
    R"({"domainUuid":"cd-1","fromAddress":null,"hostname":"news.example","relayProvisionedAt":"2026-05-01T00:00:00Z",)"
    R"("removalRequestedAt":null,"smtpGrantActivatedAt":null,"smtpIdentityProvisionedAt":null,"stream":"bulk"})";

TEST(EmailSendingDomain, ShowAddAndRemove) {
    FakeApi api;
    const std::string path = kEmail + "/sending-domains/cd-1";
    api.expect("GET", path).times(2).respond_json(200, kSender);
    EXPECT_EQ(run_harbrix(args(api, {"email", "sending-domain", "show", "cd-1"})).out,
              "  news.example [bulk]  provisioned on the relay at 2026-05-01T00:00:00Z\n");
    // The expected text is built with dump(2) plus a newline, matching the client's indentation.
    // In the initializer, two pairs that start with strings make nlohmann::json build an object
    // rather than an array.
    EXPECT_EQ(run_harbrix(args(api, {"email", "sending-domain", "show", "cd-1", "--json"})).out,
              ordered_json({{"kind", "sending-domain"}, {"domain", ordered_json::parse(kSender)}})
                      .dump(2) +
                  "\n");

    // A blank --from-address counts as not given: the body is an empty object, and the description
    // has neither a sender nor a stream in it.
    api.expect("POST", path).body("{}").respond_json(202, kSender);
    EXPECT_EQ(run_harbrix(args(api, {"email", "sending-domain", "add", "cd-1", "--from-address",
                                     "  ", "--confirm"}))
                  .out,
              "Register cd-1 on acme's sending relay.\n"
              "  news.example [bulk]  provisioned on the relay at 2026-05-01T00:00:00Z\n");
    // With both options set, the stream goes before "sending relay" and the trimmed address after
    // it. The registration is answered with 202, which the client takes as success.
    api.expect("POST", path)
        .body(R"({"fromAddress":"hi@news.example","stream":"bulk"})")
        .respond_json(202, kSender);
    EXPECT_EQ(run_harbrix(args(api, {"email", "sending-domain", "add", "cd-1", "--from-address",
                                     " hi@news.example ", "--stream", "bulk", "--confirm"}))
                  .out,
              "Register cd-1 on acme's bulk sending relay from hi@news.example.\n"
              "  news.example [bulk]  provisioned on the relay at 2026-05-01T00:00:00Z\n");

    const std::string removal = "Remove cd-1 from acme's sending relay.";
    // Removal succeeds with 204 and no body, so there is no sender to print and a fixed sentence
    // stands in. With --json that sentence is wrapped as an object with a "message" key, so
    // "result" is still an object.
    api.expect("DELETE", path).respond(204);
    EXPECT_EQ(
        run_harbrix(args(api, {"email", "sending-domain", "remove", "cd-1", "--confirm"})).out,
        removal + "\nNo sender is registered for this domain.\n");
    api.expect("DELETE", path).respond(204);
    EXPECT_EQ(ordered_json::parse(run_harbrix(args(api, {"email", "sending-domain", "remove",
                                                         "cd-1", "--confirm", "--json"}))
                                      .out)
                  .dump(),
              R"({"sent":true,"description":")" + removal +
                  R"(","result":{"message":"No sender is registered for this domain."}})");
    // A 404 on removal is reported as a refusal with exit status 1; it is not treated as a domain
    // that is already gone.
    api.expect("DELETE", path).respond_json(404, R"({"message":"Not found."})");
    auto missing =
        run_harbrix(args(api, {"email", "sending-domain", "remove", "cd-1", "--confirm"}));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "harbrix: the API refused removing the sending domain with 404\n");
    // The 204 that removal accepts is an error for registration, which needs the sender in the
    // reply body to print its result.
    api.expect("POST", path).respond(204);
    EXPECT_EQ(run_harbrix(args(api, {"email", "sending-domain", "add", "cd-1", "--confirm"})).err,
              "harbrix: the API answered registering the sending domain with 204 and a body this "
              "client could not read\n");
}

// In this raw string the backslashes are JSON escapes: the parsed values contain real quotes, a
// tab and the combining mark U+0301. The checks also differ in "published", where null means the
// lookup gave nothing usable and [] means an empty set, and the second one has no zoneHostname.
const std::string kVerification =
    R"({"checks":[{"expected":{"check":"dkim","recordType":"TXT","relativeName":"s1._domainkey","ttlSeconds":300,)"
    R"("values":["v=DKIM1; k=\"rsa\"","a\tb\u0301"],"zoneHostname":"x.example"},"published":{"values":null},"result":"fail"},)"
    R"({"expected":{"check":"spf","recordType":"TXT","relativeName":"@","ttlSeconds":300,"values":[]},)"
    R"("published":{"values":[]},"result":"not-applicable"}]})";

// The check runs with --dry-run and also without --confirm, and both runs reach the API, hence the
// two expected requests.
TEST(EmailSendingDns, ManagedCheckIsSentWhateverTheGateSays) {
    FakeApi api;
    // The sender goes out with its surrounding spaces intact, unlike the suppression address,
    // which is trimmed.
    api.expect("POST", kEmail + "/sending-dns/managed-check")
        .body(R"({"sender":" news.example "})")
        .times(2)
        .respond_json(200, kVerification);
    const std::string text =
        "dkim s1._domainkey x.example: fail\n  Expected: [\"v=DKIM1; k=\\\"rsa\\\"\", "
        "\"a\\tb\\u{301}\"]\n"
        "  Published: unavailable\n"
        "spf @ : not-applicable\n  Expected: []\n  Published: []\n";
    EXPECT_EQ(
        run_harbrix(args(api, {"email", "sending-dns", "--sender", " news.example ", "--dry-run"}))
            .out,
        text);
    auto json = ordered_json::parse(
        run_harbrix(args(api, {"email", "sending-dns", "--sender", " news.example ", "--json"}))
            .out);
    EXPECT_EQ(json["kind"], "sending-dns");
    EXPECT_EQ(
        json["report"]["checks"][1].dump(),
        R"({"expected":{"check":"spf","recordType":"TXT","relativeName":"@","ttlSeconds":300,"values":[],)"
        R"("zoneHostname":null},"published":{"values":[]},"result":"not-applicable"})");
}

TEST(EmailSendingDns, ExpectationsFiles) {
    FakeApi api;
    TempDir dir;
    // Holds the six fields without braces, so that the cases can wrap them, add a key or repeat
    // the whole object. The order is also the one expected in the request body.
    const std::string six =
        R"("dkim":"k","dmarc":"d","egressIps":["192.0.2.1"],"returnPath":"rp","sender":"s","spf":"f")";
    struct Case {
        std::string name;
        std::string text;
        std::string error;  // empty when the check is sent
    };
    // Unknown keys and trailing whitespace are accepted, as is an array giving the six values in
    // the same order as the named fields. A missing field, a second document after the first and a
    // repeated key are refused, all with one message.
    const std::vector<Case> cases = {
        {"extra", "{" + six + R"(,"extra":1})" + "\n \n", ""},
        {"array", R"(["k","d",["192.0.2.1"],"rp","s","f"])", ""},
        {"no-spf", R"({"dkim":"k","dmarc":"d","egressIps":[],"returnPath":"rp","sender":"s"})",
         "Enter valid sender DNS expectations JSON."},
        {"twice", "{" + six + "}{" + six + "}", "Enter valid sender DNS expectations JSON."},
        {"dup", "{" + six + R"(,"dkim":"k2"})", "Enter valid sender DNS expectations JSON."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.error.empty()) {
            // Both accepted forms must produce the same request: the unknown key is dropped and
            // the array is turned into named fields. The file's text is therefore parsed and
            // written anew, not forwarded.
            api.expect("POST", kEmail + "/sending-dns/check")
                .body("{" + six + "}")
                .respond_json(200, R"({"checks":[]})");
        }
        auto run = run_harbrix(
            args(api, {"email", "sending-dns", "--file", write_file(dir, c.name, c.text)}));
        if (c.error.empty()) {
            EXPECT_EQ(run.status, 0) << run.err;
            // A report without checks prints as an empty line, and the run still succeeds.
            EXPECT_EQ(run.out, "\n");
        } else {
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.err, "harbrix: " + c.error + "\n");
        }
    }
    // A missing file and a directory both give the read error, which is worded differently from
    // the invalid JSON error above.
    for (const std::string& path : {(dir.path() / "missing").string(), dir.str()}) {
        auto unreadable = run_harbrix(args(api, {"email", "sending-dns", "--file", path}));
        EXPECT_EQ(unreadable.status, 2);
        EXPECT_EQ(unreadable.err, "harbrix: Read the sender DNS expectations JSON file.\n");
    }
    // The padding is 8 * 1024 * 1024 = 8388608 characters, so the whole file is slightly over 8
    // MiB. It sits in an unknown key, which the "extra" case shows is allowed, so the size is what
    // gets this file refused, and as a read error rather than a JSON one.
    auto large = write_file(dir, "large",
                            "{" + six + R"(,"pad":")" + std::string(8 * 1024 * 1024, 'x') + "\"}");
    EXPECT_EQ(run_harbrix(args(api, {"email", "sending-dns", "--file", large})).err,
              "harbrix: Read the sender DNS expectations JSON file.\n");
}

TEST(EmailSendingActivity, ChoosingTheForm) {
    FakeApi api;
    const std::string usage =
        "Usage: harbrix email sending-activity <message-uuid> --company <slug>\n"
        "       harbrix email sending-activity list [--date YYYY-MM-DD] [--cursor <token>] "
        "--company <slug>";
    struct Case {
        std::vector<std::string> tail;
        std::string error;
    };
    // Blank and empty values count as an option without a value, and the specific error is put
    // ahead of the usage text. When both are blank, the date is reported and the cursor is not
    // mentioned.
    const std::vector<Case> cases = {
        {{}, usage},
        // A message and `list` together mix the two forms: the same usage, nothing sent.
        {{"m-1", "list"}, usage},
        {{"m-1", "list", "--date", "2026-05-01"}, usage},
        {{"list", "--date", "  "}, "--date needs a value.\n\n" + usage},
        {{"list", "--date", "  ", "--cursor", ""}, "--date needs a value.\n\n" + usage},
        {{"list", "--cursor", " "}, "--cursor needs a value.\n\n" + usage},
    };
    for (const auto& c : cases) {
        auto line = args(api, {"email", "sending-activity"});
        line.insert(line.end(), c.tail.begin(), c.tail.end());
        auto run = run_harbrix(line);
        EXPECT_EQ(run.status, 2);
        // Usage goes to stderr with the error, so a script that captures stdout gets nothing on a
        // bad command line.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "harbrix: " + c.error + "\n");
    }
}

TEST(EmailSendingActivity, OneDayOnePageAndItsContinuation) {
    FakeApi api;
    const std::string path = kEmail + "/sending-activity";
    // The date is trimmed before it is sent, and the query has date before cursor. The nextCursor
    // in the reply then becomes a hint that repeats the date, so the next page is asked for on the
    // same day.
    api.expect("GET", path)
        .query("date=2026-05-01&cursor=c1")
        .respond_json(
            200, R"({"items":[{"messageId":"m-1","recordedAt":"2026-05-01T10:00:00Z"},)"
                 R"({"messageId":"m-2","recordedAt":"2026-05-01T09:00:00Z"}],"nextCursor":"c2"})");
    EXPECT_EQ(run_harbrix(args(api, {"email", "sending-activity", "list", "--date", " 2026-05-01 ",
                                     "--cursor", "c1"}))
                  .out,
              "  m-1  recorded 2026-05-01T10:00:00Z\n  m-2  recorded 2026-05-01T09:00:00Z\n"
              "More submissions follow: pass --cursor c2 with --date 2026-05-01 to continue.\n");
    // Without options the query is empty, and the client has no date to repeat, so the hint says
    // "the same --date". An empty page can still carry a cursor; both lines are then printed.
    api.expect("GET", path).query("").respond_json(200, R"({"items":[],"nextCursor":"c3"})");
    EXPECT_EQ(run_harbrix(args(api, {"email", "sending-activity", "list"})).out,
              "  No submissions were recorded on that day.\n"
              "More submissions follow: pass --cursor c3 with the same --date to continue.\n");
    // A reply without nextCursor ends the listing: JSON shows null, and text would have no cursor
    // to offer.
    api.expect("GET", path).respond_json(200, R"({"items":[]})");
    EXPECT_EQ(
        run_harbrix(args(api, {"email", "sending-activity", "list", "--json"})).out,
        "{\n  \"kind\": \"sending-activity-list\",\n  \"items\": [],\n  \"nextCursor\": null\n}\n");
}

TEST(EmailSendingActivity, OneMessagesOutcomes) {
    FakeApi api;
    // recipientCount is 5 but two recipients are listed, which gives "2 of 5"; the total is not
    // derived from the list. The underscore in soft_bounce is printed as a space.
    const std::string body =
        R"({"acceptedAt":"2026-05-01T10:00:00Z","messageId":"m-1","recipientCount":5,"recipients":[)"
        R"({"observedAt":"2026-05-01T10:01:00Z","recipientId":"r-1","status":"soft_bounce"},)"
        R"({"observedAt":"2026-05-01T10:02:00Z","recipientId":"r-2","status":"delivered"}]})";
    api.expect("GET", kEmail + "/sending-activity/m%2F1").times(2).respond_json(200, body);
    EXPECT_EQ(
        run_harbrix(args(api, {"email", "sending-activity", "m/1"})).out,
        "  m-1  submitted at 2026-05-01T10:00:00Z\n  Showing outcomes for 2 of 5 recipients.\n"
        "  r-1  soft bounce  observed 2026-05-01T10:01:00Z\n  r-2  delivered  observed "
        "2026-05-01T10:02:00Z\n");
    auto json = ordered_json::parse(
        run_harbrix(args(api, {"email", "sending-activity", "m/1", "--json"})).out);
    // This reply has all its fields and they are already in output order, so the activity must
    // come through unchanged under its own key.
    EXPECT_EQ(json.dump(),
              R"({"kind":"sending-activity","activity":)" + ordered_json::parse(body).dump() + "}");
}

TEST(EmailSendingPackages, PaddedColumnsAndPrices) {
    FakeApi api;
    // Amounts are in cents: 4999 prints as 49.99 and 123456 as 1 234.56, with spaces grouping the
    // thousands. The three rows also cover a null price, singular "pair" for 1 against "pairs" for
    // 0 and 2, and a 23-character key that overruns its column and shifts its row instead of being
    // cut.
    const std::string body =
        R"([{"emailsPerMonth":50000,"includedSendingIpPairs":1,"monthlyPrice":{"amountBasis":"per_month","amountCents":4999,"currency":"EUR"},)"
        R"("packageKey":"starter","stackable":true},)"
        R"({"emailsPerMonth":1000000,"includedSendingIpPairs":0,"monthlyPrice":{"amountBasis":"once_off","amountCents":123456,"currency":"EUR"},)"
        R"("packageKey":"a-very-long-package-key","stackable":false},)"
        R"({"emailsPerMonth":5,"includedSendingIpPairs":2,"monthlyPrice":null,"packageKey":"tiny","stackable":false}])";
    api.expect("GET", kEmail + "/sending-packages").times(2).respond_json(200, body);
    EXPECT_EQ(run_harbrix(args(api, {"email", "sending-packages"})).out,
              "Sending blocks (3):\n"
              "  starter                 50 000 emails stackable  1 included sending IP pair  EUR "
              "49.99 a month\n"
              "  a-very-long-package-key 1 000 000 emails one block  0 included sending IP pairs  "
              "EUR 1 234.56 once off\n"
              "  tiny                         5 emails one block  2 included sending IP pairs  no "
              "published price\n");
    auto json =
        ordered_json::parse(run_harbrix(args(api, {"email", "sending-packages", "--json"})).out);
    EXPECT_EQ(json["kind"], "sending-packages");
    EXPECT_EQ(json["packages"][2]["monthlyPrice"], nullptr);
    EXPECT_EQ(
        json["packages"][0].dump(),
        R"({"emailsPerMonth":50000,"includedSendingIpPairs":1,"monthlyPrice":{"amountBasis":"per_month",)"
        R"("amountCents":4999,"currency":"EUR"},"packageKey":"starter","stackable":true})");

    // The packages reply is a bare array with no wrapping object. An empty one is a normal answer
    // with its own sentence.
    api.expect("GET", kEmail + "/sending-packages").respond_json(200, "[]");
    EXPECT_EQ(run_harbrix(args(api, {"email", "sending-packages"})).out,
              "No sending blocks are offered.\n");
    // An object where the array is expected counts as an unreadable reply, so the exit status is 2
    // despite the 200.
    api.expect("GET", kEmail + "/sending-packages").respond_json(200, "{}");
    EXPECT_EQ(run_harbrix(args(api, {"email", "sending-packages"})).status, 2);
}

}  // namespace
}  // namespace email_sending_test
}  // namespace harbrix::testing
