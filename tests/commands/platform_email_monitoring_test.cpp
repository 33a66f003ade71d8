// The operator's view of the platform's own mail monitoring against the fake API: blocklist
// subjects and the acknowledgement of an incident, the DMARC collection settings and their
// change, the replay of one report, the native signals and the Google Postmaster standing.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace platform_email_monitoring_test {
namespace {

using nlohmann::ordered_json;

// Request paths in these tests are this prefix plus a resource. An identifier typed on the command
// line goes into the path percent-encoded, so incident "a/b" is expected as "incidents/a%2Fb" and
// stays one path segment.
const std::string kMonitoring = "/api/v1/platform/email-monitoring";

// Builds one command line by splitting the tail at its first word that does not begin with "--".
// For {"--json", "blocklist"} the result ends in "platform --json email blocklist". Only flags
// without a separate value may stand in front of the verb, because such a value would itself be
// taken for the verb. Options that follow the verb keep their order.
std::vector<std::string> email(const FakeApi& api, std::initializer_list<std::string> tail) {
    std::vector<std::string> all{"--api-url", api.api_url(), "--token", "t", "platform"};
    std::vector<std::string> rest(tail);
    // Global flags go before the group; the verb and its arguments after "email".
    auto verb = rest.begin();
    while (verb != rest.end() && verb->rfind("--", 0) == 0) ++verb;
    all.insert(all.end(), rest.begin(), verb);
    all.emplace_back("email");
    all.insert(all.end(), verb, rest.end());
    return all;
}

// Exactly one accept, after the body's content-type and the bearer token (the transport adds its
// own framing headers around them).
void expect_one_accept_last(const RecordedRequest& request) {
    // The count is checked apart from the value, because comparing one value could not reveal a
    // second accept header.
    EXPECT_EQ(request.header_count("accept"), 1u) << request.target;
    EXPECT_EQ(request.header("accept"), "application/json");
    // Only the three headers under test are kept, so whatever else the transport adds cannot
    // disturb the comparison of first and last.
    std::vector<std::string> order;
    for (const auto& [name, value] : request.headers) {
        std::string lower;
        // Header names are case-insensitive, so they are lowered before comparison. The cast to
        // unsigned char matters because std::tolower is undefined for negative char values other
        // than EOF.
        for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == "accept" || lower == "authorization" || lower == "content-type") order.push_back(lower);
    }
    // back() and front() on an empty vector are undefined, hence the ASSERT. It leaves only this
    // helper on failure, and the calling test goes on with its next request.
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.back(), "accept") << request.target;
    // A content type is optional here, since the GET requests and the replay carry no body. Where
    // it is present it has to come before both the token and the accept header.
    if (request.header("content-type")) {
        EXPECT_EQ(order.front(), "content-type") << request.target;
    }
}

// This subject has every flag word the text can show except "stale", plus an incident and a mute
// time. The quiet one below reverses the flags and omits incidentUuid and mutedUntil, so the two
// together cover present and absent optional fields.
const std::string kSubject =
    R"({"active":true,"category":"dnsbl","incidentUuid":"inc-1","mutedUntil":"2026-03-01T00:00:00Z",)"
    R"("pending":true,"stale":false,"status":"listed","subject":"203.0.113.5","uuid":"s-1","zone":"zen.example"})";
const std::string kQuietSubject =
    R"({"active":false,"category":"uribl","pending":false,"stale":true,"status":"clear","subject":"acme.test",)"
    R"("uuid":"s-2","zone":"uri.example"})";

TEST(PlatformEmailBlocklist, SubjectsAsTextAndJson) {
    FakeApi api;
    // An empty list is a valid answer with a sentence of its own, not a heading that counts zero.
    api.expect("GET", kMonitoring + "/blocklists").respond_json(200, R"({"subjects":[]})");
    EXPECT_EQ(run_harbrix(email(api, {"blocklist"})).out, "No blocklist subjects.\n");
    // The same answer is served twice because the text run and the JSON run each make their own
    // request.
    api.expect("GET", kMonitoring + "/blocklists").times(2).respond_json(200, R"({"subjects":[)" + kSubject + "," + kQuietSubject + "]}");
    // After the status, the words active, pending and stale appear only when their flag is true,
    // and the incident is left off when the subject has none. The second subject therefore ends at
    // "clear stale".
    EXPECT_EQ(run_harbrix(email(api, {"blocklist"})).out,
              "Blocklist subjects (2):\n  203.0.113.5  dnsbl  listed active pending  incident inc-1\n"
              "  acme.test  uribl  clear stale\n");
    auto json = ordered_json::parse(run_harbrix(email(api, {"--json", "blocklist"})).out);
    EXPECT_EQ(json["kind"], "blocklist");
    // Comparing the dumped string checks key order as well as values, since ordered_json keeps
    // keys as they were parsed. Optional fields the API left out, such as mutedUntil, come back as
    // explicit nulls, so a script finds the same keys for each subject.
    EXPECT_EQ(json["blocklist"]["subjects"][1].dump(),
              R"({"acknowledgedAt":null,"active":false,"category":"uribl","historicalListing":null,)"
              R"("incidentUuid":null,"lastAttemptAt":null,"lastSuccessAt":null,"mutedUntil":null,"pending":false,)"
              R"("stale":true,"status":"clear","subject":"acme.test","uuid":"s-2","zone":"uri.example"})");
    for (const auto& request : api.requests()) expect_one_accept_last(request);

    // 204 is a success code, but there is no list to read in it. The client reports that with exit
    // status 2, which differs from the status 1 it gives when the API refuses.
    api.expect("GET", kMonitoring + "/blocklists").respond_json(204, "");
    auto unread = run_harbrix(email(api, {"blocklist"}));
    EXPECT_EQ(unread.status, 2);
    EXPECT_EQ(unread.err,
              "harbrix: the API answered the platform email blocklist with 204 and a body this client could not read\n");
    api.verify();
}

// The runs that must send nothing come first, while no expectation is registered, so the empty
// request list further down covers all of them together. The confirmed runs follow.
TEST(PlatformEmailBlocklistAck, DescribesAndAlwaysSendsTheHours) {
    FakeApi api;
    // The same description is expected after "Would: " in the dry run and alone at the head of the
    // confirmed output. Zero hours reads as "not muted" instead of "muted for 0 hours".
    const std::string unmuted = "Acknowledge incident a/b as not acknowledged.\n  It is not muted.";
    // With both flags given, --dry-run wins over --confirm.
    auto dry = run_harbrix(email(api, {"--dry-run", "--confirm", "blocklist-ack", "a/b", "--acknowledged", "off",
                                       "--mute-hours", "0"}));
    EXPECT_EQ(dry.out, "Would: " + unmuted + "\nNothing was sent (--dry-run).\n");
    auto dry_json = run_harbrix(
        email(api, {"--json", "--dry-run", "blocklist-ack", "a/b", "--acknowledged", "off", "--mute-hours", "0"}));
    // The outcome of a dry run has no "result" key at all, as there was no answer to report.
    // Inside the raw string the \n is the JSON escape, not a line break.
    EXPECT_EQ(ordered_json::parse(dry_json.out).dump(),
              R"({"kind":"write","outcome":{"sent":false,"description":"Acknowledge incident a/b as not )"
              R"(acknowledged.\n  It is not muted."}})");
    // With neither flag the description goes to the error stream, followed by the notice that
    // nothing was sent.
    EXPECT_EQ(run_harbrix(email(api, {"blocklist-ack", "i-1", "--acknowledged", "on", "--mute-hours", "1"})).err,
              "harbrix: Acknowledge incident i-1.\n  It is muted for 1 hours." + kNothingSent);
    // 169 is one more than the 168 hours of a week. The run ends with status 2, and the check
    // below shows that no request left the client.
    EXPECT_EQ(run_harbrix(email(api, {"blocklist-ack", "i-1", "--acknowledged", "on", "--mute-hours", "169"})).status, 2);
    EXPECT_TRUE(api.requests().empty());

    const std::string path = kMonitoring + "/blocklists/incidents/a%2Fb";
    // Both members are expected even at their "off" values: false and 0 are sent, not dropped as
    // if they were defaults.
    api.expect("PATCH", path)
        .header("content-type", "application/json")
        .body(R"({"acknowledged":false,"muteHours":0})")
        .respond_json(200, kQuietSubject);
    auto sent = run_harbrix(email(api, {"--confirm", "blocklist-ack", "a/b", "--acknowledged", "off", "--mute-hours", "0"}));
    EXPECT_EQ(sent.status, 0) << sent.err;
    // The line after the description comes from the API's answer, not from the options. The answer
    // has no mutedUntil, which prints as a dash.
    EXPECT_EQ(sent.out, unmuted + "\nacme.test  uri.example  clear  muted until: \u2014\n");

    api.expect("PATCH", path).body(R"({"acknowledged":true,"muteHours":24})").respond_json(200, kSubject);
    auto json = ordered_json::parse(run_harbrix(email(api, {"--json", "--confirm", "blocklist-ack", "a/b",
                                                            "--acknowledged", "on", "--mute-hours", "24"}))
                                        .out);
    EXPECT_EQ(json["kind"], "write");
    EXPECT_EQ(json["outcome"]["description"], "Acknowledge incident a/b.\n  It is muted for 24 hours.");
    EXPECT_EQ(json["outcome"]["result"]["mutedUntil"], "2026-03-01T00:00:00Z");
    // Both confirmed PATCH requests carry a body, so here the helper also checks that content-type
    // comes first.
    for (const auto& request : api.requests()) expect_one_accept_last(request);

    // The error text names the field from "errors" but does not repeat the API's own message
    // "Bad.".
    api.expect("PATCH", path).respond_json(422, R"({"message":"Bad.","errors":{"muteHours":["too long"]}})");
    auto refused = run_harbrix(email(api, {"--confirm", "blocklist-ack", "a/b", "--acknowledged", "on", "--mute-hours", "5"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused acknowledging incident a/b with 422 in muteHours\n");
    api.verify();
}

// The collector and the configured mailbox are absent while one mailbox is eligible, so the output
// has to keep these two notions apart.
const std::string kSettings =
    R"({"eligibleMailboxes":[{"address":"dmarc@acme.test","uuid":"m-1"}],"enabled":true,"pollingEnabled":false})";

TEST(PlatformEmailDmarc, SettingsTextJsonAndTheirChange) {
    FakeApi api;
    const std::string settings_path = kMonitoring + "/dmarc/reporting-settings";
    api.expect("GET", settings_path).times(2).respond_json(200, kSettings);
    // Text output gives only the number of eligible mailboxes. Their addresses and uuids appear in
    // the JSON form below.
    EXPECT_EQ(run_harbrix(email(api, {"dmarc"})).out,
              "Reporting enabled: true\nPolling enabled:   false\nCollector mailbox: \u2014\nEligible mailboxes: 1\n");
    EXPECT_EQ(ordered_json::parse(run_harbrix(email(api, {"--json", "dmarc"})).out).dump(),
              R"({"kind":"dmarc","settings":{"collector":null,"eligibleMailboxes":[{"address":"dmarc@acme.test",)"
              R"("uuid":"m-1"}],"enabled":true,"mailboxAddress":null,"mailboxUuid":null,"pollingEnabled":false}})");

    // The mailbox is only judged when the write is sent.
    auto dry = run_harbrix(email(api, {"--dry-run", "dmarc-set", "--enabled", "on", "--mailbox", " not-a-uuid "}));
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(dry.out,
              "Would: Enable DMARC aggregate-report collection.\n  Reports go to mailbox not-a-uuid.\n"
              "Nothing was sent (--dry-run).\n");
    // Only the start of the message is compared, because what follows the last colon is the
    // parser's own reason. rfind with position 0 can match nowhere but at the beginning.
    auto bad = run_harbrix(email(api, {"--confirm", "dmarc-set", "--enabled", "on", "--mailbox", "not-a-uuid"}));
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err.rfind("harbrix: --mailbox must be a mailbox uuid: UUID parsing failed: ", 0), 0u) << bad.err;

    struct Case {
        std::vector<std::string> options;
        std::string body;
        std::string description;
    };
    // The uuid is trimmed for both uses, but only the body lowers it, while the description keeps
    // the capitals as typed. A blank --mailbox counts the same as an omitted one: both send an
    // explicit null and say the mailbox is unchanged. The last case also shows that "false" is
    // accepted in place of "off".
    const std::vector<Case> cases = {
        {{"--enabled", "on", "--mailbox", " 6B7C8D9E-0F1A-4B2C-9D3E-4F5A6B7C8D9E "},
         R"({"enabled":true,"mailboxUuid":"6b7c8d9e-0f1a-4b2c-9d3e-4f5a6b7c8d9e"})",
         "Enable DMARC aggregate-report collection.\n  Reports go to mailbox 6B7C8D9E-0F1A-4B2C-9D3E-4F5A6B7C8D9E."},
        {{"--enabled", "off", "--mailbox", " "}, R"({"enabled":false,"mailboxUuid":null})",
         "Disable DMARC aggregate-report collection.\n  The configured mailbox is unchanged."},
        {{"--enabled", "false"}, R"({"enabled":false,"mailboxUuid":null})",
         "Disable DMARC aggregate-report collection.\n  The configured mailbox is unchanged."},
    };
    for (const Case& c : cases) {
        api.expect("PATCH", settings_path).header("content-type", "application/json").body(c.body).respond_json(200, kSettings);
        std::vector<std::string> line = email(api, {"--confirm", "dmarc-set"});
        // The options are appended after building the line because email() takes an initializer
        // list, not a vector. They land after the verb, where its own options belong.
        line.insert(line.end(), c.options.begin(), c.options.end());
        auto run = run_harbrix(line);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.description +
                               "\nReporting enabled: true\nPolling enabled:   false\nCollector mailbox: \u2014\n"
                               "Eligible mailboxes: 1\n");
    }
    // A refusal carries the settings' shape, yet it is a refusal.
    api.expect("PATCH", settings_path).respond_json(422, R"({"eligibleMailboxes":[],"enabled":false,"pollingEnabled":false,"errors":{"mailboxUuid":["gone"]}})");
    auto refused = run_harbrix(email(api, {"--confirm", "dmarc-set", "--enabled", "off"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the dmarc reporting settings with 422 in mailboxUuid\n");
    for (const auto& request : api.requests()) expect_one_accept_last(request);
    api.verify();
}

TEST(PlatformEmailDmarcReplay, SendsNoBodyAndShowsTheIngestion) {
    FakeApi api;
    const std::string path = kMonitoring + "/dmarc/reports/r%2F1/replay";
    // Without --confirm the replay is only described, on the error stream, and the next check
    // shows that no request was made.
    EXPECT_EQ(run_harbrix(email(api, {"dmarc-replay", "r/1"})).err, "harbrix: Replay aggregate report r/1." + kNothingSent);
    EXPECT_TRUE(api.requests().empty());

    // A POST without a body still has to state a length of zero.
    api.expect("POST", path)
        .header("content-length", "0")
        .body("")
        .respond_json(200, R"({"conflict":false,"duplicate":true,"recordCount":1,"status":"processed","uuid":"u-1"})");
    // The text line leaves out the duplicate flag, although it is true in this answer. With no
    // reason in the answer, no parentheses follow the record count.
    EXPECT_EQ(run_harbrix(email(api, {"--confirm", "dmarc-replay", "r/1"})).out,
              "Replay aggregate report r/1.\nu-1  processed  1 record(s)\n");
    api.expect("POST", path).respond_json(
        200, R"({"conflict":true,"duplicate":false,"reason":"","recordCount":0,"status":"quarantined","uuid":"u-2"})");
    auto json = run_harbrix(email(api, {"--json", "--confirm", "dmarc-replay", "r/1"}));
    // An empty reason stays an empty string in JSON and is not turned into null.
    EXPECT_EQ(ordered_json::parse(json.out).dump(),
              R"({"kind":"write","outcome":{"sent":true,"description":"Replay aggregate report r/1.","result":)"
              R"({"conflict":true,"duplicate":false,"reason":"","recordCount":0,"status":"quarantined","uuid":"u-2"}}})");
    api.expect("POST", path).respond_json(
        200, R"({"conflict":true,"duplicate":false,"reason":"","recordCount":0,"status":"quarantined","uuid":"u-2"})");
    // A reason that is present but empty still prints its parentheses, unlike the absent reason of
    // the first replay. Presence decides, not content.
    EXPECT_EQ(run_harbrix(email(api, {"--confirm", "dmarc-replay", "r/1"})).out,
              "Replay aggregate report r/1.\nu-2  quarantined  0 record(s)  ()\n");
    for (const auto& request : api.requests()) {
        EXPECT_FALSE(request.header("content-type"));
        expect_one_accept_last(request);
    }

    // The fields are the same as in the first answer, but "lost" is not a status the client knows,
    // so the whole answer counts as unreadable and the run ends with 2.
    api.expect("POST", path).respond_json(
        200, R"({"conflict":false,"duplicate":false,"recordCount":1,"status":"lost","uuid":"u-3"})");
    EXPECT_EQ(run_harbrix(email(api, {"--confirm", "dmarc-replay", "r/1"})).status, 2);
    // When the refusal carries a request id header, the id is printed on a second line.
    api.expect("POST", path).respond_json(404, R"({"message":"Gone."})", {{"X-Request-Id", "rq-7"}});
    auto missing = run_harbrix(email(api, {"--confirm", "dmarc-replay", "r/1"}));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "harbrix: the API refused the replay of report r/1 with 404\nRequest rq-7\n");
    api.verify();
}

TEST(PlatformEmailSignals, FiveLinesAndTheWholeRecordInJson) {
    FakeApi api;
    const std::string path = kMonitoring + "/native-signals";
    // This record has no counters, so it shows what the output does with each missing figure: a
    // dash in text, null in JSON.
    const std::string bare = R"({"detail":"quiet","end":"E","observedAt":"O","policyRefusals":[],"source":"mta",)"
                             R"("start":"S","status":"ok","trafficScope":"all"})";
    api.expect("GET", path).query("").times(2).respond_json(200, bare);
    EXPECT_EQ(run_harbrix(email(api, {"signals"})).out,
              "Window: S to E\nDetail: quiet\nAccepted submissions: \u2014\nDelay observations:   \u2014\n"
              "Max transport delay:  \u2014\n");
    EXPECT_EQ(ordered_json::parse(run_harbrix(email(api, {"--json", "signals"})).out).dump(),
              R"({"kind":"signals","signals":{"authenticatedAcceptedSubmissions":null,"delayObservations":null,)"
              R"("detail":"quiet","end":"E","mailQueue":null,"maxObservedTransportDelaySeconds":null,)"
              R"("observedAt":"O","policyRefusals":[],"source":"mta","start":"S","status":"ok",)"
              R"("trafficScope":"all","transportBouncedAttempts":null,"transportDeferredAttempts":null,)"
              R"("transportSentAttempts":null}})");

    // The value is spliced into the answer as a bare JSON number, so "4" arrives as an integer and
    // "2.46" as a fraction.
    struct Delay {
        std::string value;
        std::string shown;
    };
    // Zero is a measurement and prints as "0.0s", not as the dash for a missing value. Integers
    // gain a decimal, and 2.46 is rounded to "2.5s".
    for (const Delay& d : {Delay{"0", "0.0s"}, Delay{"4", "4.0s"}, Delay{"2.46", "2.5s"}}) {
        api.expect("GET", path).respond_json(
            200, R"({"authenticatedAcceptedSubmissions":12,"delayObservations":-1,"detail":"d","end":"E",)"
                 R"("maxObservedTransportDelaySeconds":)" + d.value +
                     R"(,"observedAt":"O","policyRefusals":[{"category":"c","events":2,"reason":"r"}],)"
                     R"("source":"s","start":"S","status":"ok","trafficScope":"t"})");
        // The negative count is printed as received, and the policy refusals in the answer have no
        // line in the text output.
        EXPECT_EQ(run_harbrix(email(api, {"signals"})).out,
                  "Window: S to E\nDetail: d\nAccepted submissions: 12\nDelay observations:   -1\n"
                  "Max transport delay:  " + d.shown + "\n");
    }
    // Several other fields are missing from this body too, but the message names only `end`.
    api.expect("GET", path).respond_json(200, R"({"detail":"d"})");
    EXPECT_EQ(run_harbrix(email(api, {"signals"})).err,
              "harbrix: the API answered the native mail signals with 200 and a body this client could not read: "
              "the body carried no `end` field\n");
    api.verify();
}

TEST(PlatformEmailPostmaster, CountsReportsAndGivesThemWholeInJson) {
    FakeApi api;
    const std::string path = kMonitoring + "/google-postmaster";
    api.expect("GET", path).respond_json(200, R"({"pollingEnabled":true,"reports":[]})");
    EXPECT_EQ(run_harbrix(email(api, {"postmaster"})).out, "Polling enabled: true\nReports:         0\n");
    // Each report lacks what the other has: the failed one gives an error and no sample size, the
    // good one a sample size and no error.
    const std::string reports =
        R"({"pollingEnabled":false,"reports":[{"checkedAt":"C","denominator":"n","domain":"acme.test","endDate":"E",)"
        R"("error":"quota","metrics":[],"startDate":"S","status":"failed"},{"checkedAt":"C","denominator":"n",)"
        R"("domain":"b.test","endDate":"E","metrics":[{"date":"D","metric":"spam","value":1}],"sampleSize":9,)"
        R"("startDate":"S","status":"ok"}]})";
    api.expect("GET", path).times(2).respond_json(200, reports);
    EXPECT_EQ(run_harbrix(email(api, {"postmaster"})).out, "Polling enabled: false\nReports:         2\n");
    auto json = ordered_json::parse(run_harbrix(email(api, {"--json", "postmaster"})).out);
    EXPECT_EQ(json["kind"], "postmaster");
    // The metric value is read as a floating-point number, so 1 comes back as 1.0, while
    // sampleSize stays the integer 9. The two absent fields become null.
    EXPECT_EQ(json["status"]["reports"].dump(),
              R"([{"checkedAt":"C","denominator":"n","domain":"acme.test","endDate":"E","error":"quota","metrics":[],)"
              R"("sampleSize":null,"startDate":"S","status":"failed"},{"checkedAt":"C","denominator":"n",)"
              R"("domain":"b.test","endDate":"E","error":null,"metrics":[{"date":"D","metric":"spam","value":1.0}],)"
              R"("sampleSize":9,"startDate":"S","status":"ok"}])");
    api.expect("GET", path).respond_json(401, R"({"message":"Who?"})");
    auto refused = run_harbrix(email(api, {"postmaster"}));
    EXPECT_EQ(refused.status, 1);
    // Only the first line is compared, so further lines may follow it. If there is no line break,
    // find returns npos and substr keeps the whole text.
    EXPECT_EQ(refused.err.substr(0, refused.err.find('\n')),
              "harbrix: the API refused the google postmaster status with 401");
    api.verify();
}

}  // namespace
}  // namespace platform_email_monitoring_test
}  // namespace harbrix::testing
