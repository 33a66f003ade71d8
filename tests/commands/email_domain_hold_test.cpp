// `harbrix email domain` (the names attached to the mail service) and `email hold` (what stops
// outbound mail), against the fake API.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace email_domain_hold_test {
namespace {

using nlohmann::ordered_json;

// Both paths lie under the company `acme`, the same name that the description of `add` prints.
// Verbs on a name or a hold append the percent-encoded uuid and a last segment to them.
const std::string kEmailDomains = "/api/v1/c/acme/email/domains";
const std::string kHolds = "/api/v1/c/acme/email/holds";
// The usage text ends without a newline because the expected messages add it. It is used alone
// when the words fit no form, and after a blank line when a more specific message comes first.
const std::string kDomainUsage =
    "usage: harbrix email domain add --hostname <hostname>\n"
    "       harbrix email domain <recheck|suspend|resume|remove|release> <email-domain-uuid>";

// The name as the API sends it: with a "checks" list that the output drops, and without
// releasedAt.
const std::string kName =
    R"({"backend":"mx-1","desiredGeneration":2,"hostname":"mail.example","status":"active",)"
    R"("statusName":"Active","uuid":"n-1","checks":[]})";
// The same name as --json prints it. "checks" is gone and releasedAt appears as null between
// hostname and status, so the two constants have to be changed together.
const std::string kNameWritten =
    R"({"backend":"mx-1","desiredGeneration":2,"hostname":"mail.example","releasedAt":null,)"
    R"("status":"active","statusName":"Active","uuid":"n-1"})";

// Puts the common arguments and `email <group>` in front of the words and flags of a test. The
// tail is appended after them, so a test can write its command line in the order a user would type
// it.
std::vector<std::string> command(const FakeApi& api, std::string group, std::vector<std::string> tail) {
    std::vector<std::string> line = args(api, {"email", std::move(group)});
    line.insert(line.end(), tail.begin(), tail.end());
    return line;
}

// Each case pins which complaint comes first when several would apply.
TEST(EmailDomain, WordListsThatMakeNoFormAreRefusedBeforeAnythingIsSent) {
    FakeApi api;
    const std::string needs = "domain add needs --hostname.\n\n" + kDomainUsage;
    struct Case {
        std::vector<std::string> words;
        std::string message;
    };
    // A lone unknown verb gets only the usage, while the same verb followed by a uuid is named in
    // the message, because only then do the words have the shape of a verb form. A flag does not
    // count as a word, so `recheck --confirm` still lacks its uuid. Verbs are case-sensitive, and
    // --dry-run does not soften the refusal.
    const std::vector<Case> cases = {
        {{}, kDomainUsage},
        {{"add"}, needs},
        {{"add", "--hostname", "   "}, needs},
        {{"add", "extra"}, needs},  // the hostname is looked at before the words
        {{"add", "extra", "--hostname", "x"}, kDomainUsage},
        {{"frob"}, kDomainUsage},
        {{"recheck", "--confirm"}, kDomainUsage},
        {{"frob", "3f1c"}, "frob is not a verb of `email domain`.\n\n" + kDomainUsage},
        {{"Recheck", "3f1c", "--dry-run"}, "Recheck is not a verb of `email domain`.\n\n" + kDomainUsage},
    };
    for (const auto& c : cases) {
        // front() must not be called on an empty vector, and the first case has no words.
        SCOPED_TRACE(c.words.empty() ? "no words" : c.words.front());
        auto run = run_harbrix(command(api, "domain", c.words));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "harbrix: " + c.message + "\n");
    }
    // Checked once after all cases: none of them reached the API, not even the one that carried
    // --confirm.
    EXPECT_TRUE(api.requests().empty());
}

TEST(EmailDomain, AddAttachesTheTrimmedHostname) {
    FakeApi api;
    const std::string description = "Attach mail.example to acme's mail service.";
    // The same line is used for all four runs. The spaces around the hostname must be gone from
    // both the description and the body.
    auto line = command(api, "domain", {"add", "--hostname", " mail.example "});
    EXPECT_EQ(run_harbrix(line).err, "harbrix: " + description + kNothingSent);
    // The unconfirmed run has to come before this, since every later use of the line is confirmed.
    line.push_back("--confirm");
    // Attaching a name succeeds with 201, while the verbs on an attached name further down succeed
    // with 200.
    api.expect("POST", kEmailDomains)
        .header("content-type", "application/json")
        .body(R"({"hostname":"mail.example"})")
        .respond_json(201, kName);
    auto sent = run_harbrix(line);
    ASSERT_EQ(sent.status, 0) << sent.err;
    EXPECT_EQ(sent.out, description + "\n  mail.example  Active\n");

    // The body is readable and only the status is wrong, which is enough for exit status 2.
    api.expect("POST", kEmailDomains).respond_json(200, kName);
    auto wrong = run_harbrix(line);
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err,
              "harbrix: the API answered the email name with 200 and a body this client could not "
              "read\n");
    // For a validation error the message names the field, hostname, but repeats neither the reason
    // "taken" nor the API's sentence. The exit status is 1 because the API refused the request.
    api.expect("POST", kEmailDomains)
        .respond_json(422, R"({"message":"Invalid.","errors":{"hostname":["taken"]}})");
    auto invalid = run_harbrix(line);
    EXPECT_EQ(invalid.status, 1);
    EXPECT_EQ(invalid.err, "harbrix: the API refused the email name with 422 in hostname\n");
}

TEST(EmailDomain, TheVerbsOnAnAttachedName) {
    FakeApi api;
    struct Case {
        std::string verb;
        std::string description;
    };
    // The description each verb prints before the gate and again once it has been sent. The words
    // are part of what a user confirms.
    const std::vector<Case> cases = {
        {"suspend",
         "Suspend delivery for this name. Mail addressed to it is refused while suspended."},
        {"resume", "Resume delivery for this name."},
        {"remove", "Remove this name from the mail service, keeping its mailboxes recoverable."},
    };
    // The uuid n/1 is encoded as n%2F1 in the path. The verb is also the last path segment, except
    // that `remove` posts to "removal". One expectation answers twice, for the text run and the
    // JSON run.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.verb);
        // Without --confirm the command stops with status 2 and the description, before the
        // expectation below exists.
        auto refused = run_harbrix(command(api, "domain", {c.verb, "n/1"}));
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.err, "harbrix: " + c.description + kNothingSent);
        // --hostname belongs to `add` and is ignored here.
        api.expect("POST", kEmailDomains + "/n%2F1/" + (c.verb == "remove" ? "removal" : c.verb))
            .header("content-length", "0")
            .times(2)
            .respond_json(200, kName);
        auto sent = run_harbrix(command(api, "domain", {c.verb, "n/1", "--hostname", "x", "--confirm"}));
        ASSERT_EQ(sent.status, 0) << sent.err;
        EXPECT_EQ(sent.out, c.description + "\n  mail.example  Active\n");
        // Built as ordered_json and compared as a dump, so the order sent, description, result is
        // part of the check.
        const ordered_json expected = {{"sent", true},
                                       {"description", c.description},
                                       {"result", ordered_json::parse(kNameWritten)}};
        EXPECT_EQ(ordered_json::parse(
                      run_harbrix(command(api, "domain", {c.verb, "n/1", "--confirm", "--json"})).out)
                      .dump(),
                  expected.dump());
    }

    // A 404 is a refusal by the API, so the exit status is 1, and the message speaks of the email
    // name without quoting the uuid.
    api.expect("POST", kEmailDomains + "/n-1/resume").respond_json(404, R"({"message":"No."})");
    auto missing = run_harbrix(command(api, "domain", {"resume", "n-1", "--confirm"}));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "harbrix: the API refused the email name with 404\n");
}

TEST(EmailDomain, RecheckPrintsTheQueuedMessage) {
    FakeApi api;
    const std::string path = kEmailDomains + "/n-1/recheck";
    // A recheck is only queued, so it succeeds with 202 and answers a message, not a name.
    api.expect("POST", path).header("content-length", "0").respond_json(202, R"({"message":"Queued."})");
    // The API's message is printed as it is, without the two-space indent that the name line of
    // the other verbs has.
    EXPECT_EQ(run_harbrix(command(api, "domain", {"recheck", "n-1", "--confirm"})).out,
              "Re-observe this name's DNS now.\nQueued.\n");
    api.expect("POST", path).respond_json(202, R"({"message":"Queued."})");
    EXPECT_EQ(ordered_json::parse(
                  run_harbrix(command(api, "domain", {"recheck", "n-1", "--confirm", "--json"})).out)
                  .dump(),
              R"({"sent":true,"description":"Re-observe this name's DNS now.","result":{"message":"Queued."}})");
    // A 200 with the same message is refused, because only 202 says that the observation was
    // queued.
    api.expect("POST", path).respond_json(200, R"({"message":"Queued."})");
    auto wrong = run_harbrix(command(api, "domain", {"recheck", "n-1", "--confirm"}));
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err,
              "harbrix: the API answered the DNS observation with 200 and a body this client could "
              "not read\n");
}

TEST(EmailDomain, ReleaseRecordsTheObservationAsNow) {
    FakeApi api;
    const std::string description =
        "Release this name after the provider cleanup was observed.\n"
        "  The observation is recorded as now, because that is what this command asserts.";
    // The dry run shows both lines of the description, including the statement that the time of
    // the release is taken as the time of the observation.
    EXPECT_EQ(run_harbrix(command(api, "domain", {"release", "n-1", "--dry-run"})).out,
              "Would: " + description + kDryRunEnd);
    // The time comes from the clock during the run, so the body is matched by pattern: UTC to the
    // whole second with a trailing Z. providerReference has to be present as null.
    const std::regex body(
        R"(\{"observedAt":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ","providerReference":null\})");
    // regex_match must cover the whole body, so an additional member would fail the test as well.
    // The lambda holds the pattern by reference, which works because both live until the end of
    // the test.
    api.expect("POST", kEmailDomains + "/n-1/release")
        .header("content-type", "application/json")
        .match([&](const RecordedRequest& r) { return std::regex_match(r.body, body); })
        .respond_json(200, kName);
    auto sent = run_harbrix(command(api, "domain", {"release", "n-1", "--confirm"}));
    ASSERT_EQ(sent.status, 0) << sent.err;
    EXPECT_EQ(sent.out, description + "\n  mail.example  Active\n");
}

// An active hold on the whole service: mailboxUuid is null and releasedAt is not stated.
const std::string kHold =
    R"({"heldAt":"2026-05-01T10:00:00Z","mailboxUuid":null,"reason":"operator","scope":"service",)"
    R"("status":"active","uuid":"h-1"})";
// The same hold as --json prints it, with releasedAt added as null between reason and scope.
const std::string kHoldWritten =
    R"({"heldAt":"2026-05-01T10:00:00Z","mailboxUuid":null,"reason":"operator","releasedAt":null,)"
    R"("scope":"service","status":"active","uuid":"h-1"})";

TEST(EmailHold, ListShowsEveryHold) {
    FakeApi api;
    // This hold states every member, so it must appear in the JSON output unchanged, next to the
    // first one that gains a null.
    const std::string released =
        R"({"heldAt":"2026-04-01T09:00:00Z","mailboxUuid":"m-2","reason":"abuse",)"
        R"("releasedAt":"2026-04-02T09:00:00Z","scope":"mailbox","status":"released","uuid":"h-2"})";
    const std::string list =
        R"({"canManage":true,"holds":[)" + kHold + "," + released + R"(],"serviceUuid":"s-1"})";
    // The list is requested without a query, so there is no paging here. The expectation serves
    // the text run and the JSON run.
    api.expect("GET", kHolds).match([](const RecordedRequest& r) { return r.query.empty(); }).times(2).respond_json(200, list);
    auto text = run_harbrix(command(api, "hold", {"list"}));
    ASSERT_EQ(text.status, 0) << text.err;
    // A hold without a mailbox is shown as "the whole service". The last column is the release
    // time, or "still held" when there is none.
    EXPECT_EQ(text.out,
              "Sending holds (2):  can manage: true\n"
              "  service  the whole service  held 2026-05-01T10:00:00Z  still held\n"
              "  mailbox  m-2  held 2026-04-01T09:00:00Z  2026-04-02T09:00:00Z\n");
    // The JSON output keeps the holds but drops canManage and serviceUuid, which only the text
    // partly shows.
    EXPECT_EQ(ordered_json::parse(run_harbrix(command(api, "hold", {"list", "--json"})).out).dump(),
              R"({"kind":"holds","holds":[)" + kHoldWritten + "," + released + "]}");

    api.expect("GET", kHolds).times(2).respond_json(
        200, R"({"canManage":false,"holds":[],"serviceUuid":"s-1"})");
    EXPECT_EQ(run_harbrix(command(api, "hold", {"list"})).out, "No sending holds.  Can manage: false\n");
    // Compared as raw text and not parsed, which fixes the two-space indent, the empty list on one
    // line and the final newline.
    EXPECT_EQ(run_harbrix(command(api, "hold", {"list", "--json"})).out,
              "{\n  \"kind\": \"holds\",\n  \"holds\": []\n}\n");
}

// The checks run in a fixed order: the reason, then the mailbox, then the confirmation.
TEST(EmailHold, CreateChecksTheReasonThenTheMailboxBeforeTheGate) {
    FakeApi api;
    struct Case {
        std::vector<std::string> flags;
        std::string message;
    };
    // " Abuse " is trimmed but not lower-cased, so it is refused and quoted without its spaces. In
    // the second case the reason and the mailbox are both wrong, and the reason is the one
    // reported, even in a dry run.
    const std::vector<Case> refused = {
        {{"--reason", " Abuse "}, "--reason must be compromise, abuse or operator (got \"Abuse\")."},
        {{"--reason", "spam", "--mailbox", "not-a-uuid", "--dry-run"},
         "--reason must be compromise, abuse or operator (got \"spam\")."},
    };
    for (const auto& c : refused) {
        auto tail = std::vector<std::string>{"create"};
        tail.insert(tail.end(), c.flags.begin(), c.flags.end());
        auto run = run_harbrix(command(api, "hold", tail));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "harbrix: " + c.message + "\n");
    }
    // A mailbox that is no UUID fails before the unconfirmed refusal.
    auto bad = run_harbrix(command(api, "hold", {"create", "--reason", "abuse", "--mailbox", "m-1"}));
    EXPECT_EQ(bad.status, 2);
    // Only the start is compared, because the rest describes why the uuid could not be parsed.
    EXPECT_EQ(bad.err.rfind("harbrix: --mailbox must be a mailbox uuid: ", 0), 0u) << bad.err;
    EXPECT_EQ(bad.err.find("Nothing was sent"), std::string::npos);

    const std::string whole =
        "Hold outbound mail for the whole service because: operator.\n"
        "  Nothing is sent until this hold is released.";
    EXPECT_EQ(run_harbrix(command(api, "hold", {"create", "--reason", "operator", "--dry-run"})).out,
              "Would: " + whole + kDryRunEnd);
    // The next run carries both --dry-run and --confirm. The dry run wins, so "sent" is false and
    // there is no "result".
    const ordered_json dry = {{"sent", false}, {"description", whole}};
    EXPECT_EQ(run_harbrix(command(api, "hold", {"create", "--reason", "operator", "--dry-run",
                                               "--confirm", "--json"}))
                  .out,
              dry.dump(2) + "\n");

    // A blank mailbox holds the whole service; the body always names the mailbox, null here.
    api.expect("POST", kHolds)
        .header("content-type", "application/json")
        .body(R"({"mailboxUuid":null,"reason":"operator"})")
        .respond_json(200, kHold);
    // The leading space before the reason is dropped, so the body holds "operator".
    auto sent = run_harbrix(
        command(api, "hold", {"create", "--reason", " operator", "--mailbox", "  ", "--confirm"}));
    ASSERT_EQ(sent.status, 0) << sent.err;
    // The line is built from the hold in the answer, including its uuid h-1, which the command did
    // not know beforehand.
    EXPECT_EQ(sent.out, whole + "\n  h-1  service  operator  active  held 2026-05-01T10:00:00Z\n");

    // The mailbox stands as typed in the description and in lower-case hyphenated form in the body.
    const std::string upper = "6B7C8D9E-0F1A-4B2C-9D3E-4F5A6B7C8D9E";
    // The uuid is typed in upper case with a space on each side. Sending one normal form means the
    // API sees the same mailbox however it was typed.
    api.expect("POST", kHolds)
        .body(R"({"mailboxUuid":"6b7c8d9e-0f1a-4b2c-9d3e-4f5a6b7c8d9e","reason":"compromise"})")
        .respond_json(200, kHold);
    auto json = ordered_json::parse(
        run_harbrix(command(api, "hold", {"create", "--reason", "compromise", "--mailbox",
                                          " " + upper + " ", "--confirm", "--json"}))
            .out);
    // The surrounding spaces are gone here too, but the upper case stays, so the user recognises
    // what was typed.
    EXPECT_EQ(json["description"],
              "Hold outbound mail for mailbox " + upper +
                  " because: compromise.\n  Nothing is sent until this hold is released.");
    EXPECT_EQ(json["result"].dump(), kHoldWritten);

    // Creating a hold succeeds with 200, so a 201 is refused here, the reverse of `domain add`.
    api.expect("POST", kHolds).respond_json(201, kHold);
    auto wrong = run_harbrix(command(api, "hold", {"create", "--reason", "abuse", "--confirm"}));
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err,
              "harbrix: the API answered the email sending hold with 201 and a body this client "
              "could not read\n");
}

TEST(EmailHold, ReleaseSendsTheHoldAsTyped) {
    FakeApi api;
    // Unconfirmed, the command names the hold with its slash as typed and needs no answer from the
    // API.
    EXPECT_EQ(run_harbrix(command(api, "hold", {"release", "h/1"})).err,
              "harbrix: Release hold h/1." + kNothingSent);
    api.expect("POST", kHolds + "/h%2F1/release").header("content-length", "0").respond_json(200, kHold);
    auto sent = run_harbrix(command(api, "hold", {"release", "h/1", "--confirm"}));
    ASSERT_EQ(sent.status, 0) << sent.err;
    // The description repeats the typed h/1, while the line below it shows h-1 and "active" from
    // the answer. The command prints the state the API reports and does not assume the hold is
    // released.
    EXPECT_EQ(sent.out, "Release hold h/1.\n  h-1  service  operator  active  held 2026-05-01T10:00:00Z\n");
    // Releasing also accepts 200 alone. The error speaks of "the sending hold", where creating one
    // says "the email sending hold", so the two messages are not interchangeable.
    api.expect("POST", kHolds + "/h-1/release").respond_json(201, kHold);
    auto wrong = run_harbrix(command(api, "hold", {"release", "h-1", "--confirm"}));
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err,
              "harbrix: the API answered the sending hold with 201 and a body this client could not "
              "read\n");
}

}  // namespace
}  // namespace email_domain_hold_test
}  // namespace harbrix::testing
