// `harbrix email mailbox`: the word grammar, the read of one mailbox and its verbs (add, change,
// remove, forward, preferences, credential), against the fake API.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace email_mailbox_test {
namespace {

using nlohmann::ordered_json;

// The trailing slash lets a test append the percent-encoded domain word directly, as in
// "d-1/mailboxes/m-1". The prefix itself fixes the account segment, acme.
const std::string kMailboxDomains = "/api/v1/c/acme/email/domains/";
// The text has no final newline, so each expectation adds its own. It stands alone after "harbrix:
// " when the words make no form, and after a specific complaint and a blank line when the form is
// right but a needed flag is missing.
const std::string kMailboxUsage =
    "usage: harbrix email mailbox <email-domain-uuid> <mailbox-uuid>\n"
    "       harbrix email mailbox add <email-domain-uuid> --local <name> --quota <gb-5|gb-10|gb-20>\n"
    "       harbrix email mailbox change <email-domain-uuid> <mailbox-uuid> [--status "
    "enabled|suspended] [--quota <size>]\n"
    "       harbrix email mailbox <preferences|preferences-set|credential|reset-credential|remove|"
    "forward> <email-domain-uuid> <mailbox-uuid>\n"
    "       harbrix email mailbox preferences-set <email-domain-uuid> <mailbox-uuid> [--vacation "
    "on|off] [--spam-threshold <n>] \u2026";

// A mailbox as the API sends it, deliberately uneven: four of the members the client writes are
// absent and one it does not know, "extra", is present. Comparing output with kMailboxWritten
// therefore proves both that gaps become null and that unknown members are dropped.
const std::string kMailbox =
    R"({"address":"info@x.example","capacityBytes":5368709120,"credentialVersion":3,)"
    R"("emailDomainUuid":"d-1","forwardingAddresses":["a@y.example"],"localPart":"info",)"
    R"("quota":"gb-5","status":"active","statusName":"Active","uuid":"m-1","extra":1})";
// The mailbox as the answers write it: all fourteen members, absent ones as null.
const std::string kMailboxWritten =
    R"({"address":"info@x.example","capacityBytes":5368709120,"credentialVersion":3,)"
    R"("emailDomainUuid":"d-1","fallbackAddress":null,"fallbackVerifiedAt":null,)"
    R"("forwardingAddresses":["a@y.example"],"forwardingConfiguredAt":null,"localPart":"info",)"
    R"("quota":"gb-5","releasedAt":null,"status":"active","statusName":"Active","uuid":"m-1"})";
// What a sent mailbox write prints after its description.
const std::string kMailboxSummary = "\n  info@x.example  Active  \u2192 nobody\n";

// Builds the full argument list for one run: whatever args supplies for this fake API and the two
// command words, then the test's own tail. A test that reuses a line copies it or pushes flags on
// the end, so flag order in these tests is simply order of appending.
std::vector<std::string> mailbox(const FakeApi& api, std::vector<std::string> tail) {
    std::vector<std::string> line = args(api, {"email", "mailbox"});
    line.insert(line.end(), tail.begin(), tail.end());
    return line;
}

// Status 2 with an empty standard output is the shape of a refusal made by the client itself. The
// flag cases matter because flags and their values do not count as words: in "preferences-set d-1
// --spam-threshold 3 --confirm" the 3 belongs to the flag, leaving two words, which must not fall
// through to the two-word read.
TEST(EmailMailbox, WordListsThatMakeNoFormGetTheUsageAndSendNothing) {
    FakeApi api;
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"add", "d-1", "m-1"},
        {"Remove", "d-1", "m-1"},  // letter case counts: no verb, and three words
        {"remove", "d-1"},         // never the read of mailbox "d-1" in a name called "remove"
        {"a", "b", "c"},
        {"preferences-set", "d-1", "--spam-threshold", "3", "--confirm"},
        {"credential", "d-1", "--dry-run"},
    };
    for (const auto& words : cases) {
        // The empty case has to be tested first, since front() on an empty vector is undefined
        // behaviour.
        SCOPED_TRACE(words.empty() ? "no words" : words.front());
        auto run = run_harbrix(mailbox(api, words));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "harbrix: " + kMailboxUsage + "\n");
    }
    // No expectation was registered in this test, so this check on the recorded requests is what
    // shows that a bad word list is rejected before any traffic.
    EXPECT_TRUE(api.requests().empty());
}

TEST(EmailMailbox, ShowReadsOneMailboxWithItsWordsEncoded) {
    FakeApi api;
    // Both words contain a character that would change the URL if sent raw: the slash in "Dom/X"
    // would open another path segment and the space in "m 1" is not valid there. They become
    // Dom%2FX and m%201, with letter case kept.
    const std::string path = kMailboxDomains + "Dom%2FX/mailboxes/m%201";
    const std::string detail = R"({"canManage":false,"mailbox":)" + kMailbox + "}";
    // Two answers are needed because the same read is run twice, once as text and once with
    // --json.
    api.expect("GET", path).times(2).respond_json(200, detail);
    auto text = run_harbrix(mailbox(api, {"Dom/X", "m 1"}));
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out,
              "info@x.example (m-1)\n"
              "  status      Active\n"
              "  capacity    5368709120 byte(s)\n"
              "  quota       gb-5\n"
              "  credential  version 3\n"
              "  can manage  false\n");
    // Parsing and dumping again removes differences in whitespace, while ordered_json keeps
    // members in the order they were printed. The comparison therefore still pins member order,
    // which plain json would hide by sorting the keys.
    EXPECT_EQ(ordered_json::parse(run_harbrix(mailbox(api, {"Dom/X", "m 1", "--json"})).out).dump(),
              R"({"canManage":false,"mailbox":)" + kMailboxWritten + "}");

    // One failing answer: the HTTP status and body the fake returns, then the exit status and the
    // message expected. The message leaves out the "harbrix: " prefix and the closing newline,
    // which the loop adds.
    struct Case {
        int status;
        std::string body;
        int exit;
        std::string message;
    };
    // Exit status separates the two kinds of failure: 2 when the answer cannot be used, as with
    // the 204 or the missing canManage, and 1 when the API refuses. The message names the mailbox
    // as typed, "m 1", not in its encoded form, and the API's own text "No such mailbox." is not
    // repeated.
    const std::vector<Case> cases = {
        {204, "", 2, "the API answered mailbox m 1 with 204 and a body this client could not read"},
        {200, R"({"mailbox":)" + kMailbox + "}", 2,
         "the API answered mailbox m 1 with 200 and a body this client could not read: the body "
         "carried no `canManage` field"},
        {404, R"({"message":"No such mailbox."})", 1,
         "the API refused mailbox m 1 with 404\nRequest req-4"},
    };
    for (const auto& c : cases) {
        // The request id header is sent with all three answers, yet only the 404 expects it in the
        // message, so printing it for an unreadable answer would fail here.
        api.expect("GET", path).respond_json(c.status, c.body, {{"X-Request-Id", "req-4"}});
        auto failed = run_harbrix(mailbox(api, {"Dom/X", "m 1"}));
        EXPECT_EQ(failed.status, c.exit);
        EXPECT_EQ(failed.out, "");
        EXPECT_EQ(failed.err, "harbrix: " + c.message + "\n");
    }
}

TEST(EmailMailbox, AddTrimsTheLocalPartAndNeedsBothFlags) {
    FakeApi api;
    const std::string path = kMailboxDomains + "d-1/mailboxes";
    const std::string description = "Create mailbox info@\u2026 with a gb-5 quota.";
    // The spaces around the name are there to be trimmed: the description and the request body
    // below must both carry plain "info".
    const auto line = mailbox(api, {"add", "d-1", "--local", "  info ", "--quota", "gb-5"});

    // The third set gives both flags, but a name of two spaces trims to nothing and counts as
    // missing. --dry-run is present each time, which shows that the flags are checked before the
    // dry run is described.
    for (const auto& flags : std::vector<std::vector<std::string>>{
             {"--local", "info"}, {"--quota", "gb-5"}, {"--local", "  ", "--quota", "gb-5"}}) {
        auto tail = std::vector<std::string>{"add", "d-1", "--dry-run"};
        tail.insert(tail.end(), flags.begin(), flags.end());
        auto refused = run_harbrix(mailbox(api, tail));
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.err,
                  "harbrix: mailbox add needs --local and --quota.\n\n" + kMailboxUsage + "\n");
    }
    // Without --confirm the description goes to standard error with status 2, so a script cannot
    // mistake the refusal for a completed write.
    auto unconfirmed = run_harbrix(line);
    EXPECT_EQ(unconfirmed.status, 2);
    EXPECT_EQ(unconfirmed.err, "harbrix: " + description + kNothingSent);
    // When both flags are given, --dry-run wins over --confirm. No POST has been registered yet at
    // this point, so nothing here relies on the API answering.
    auto both = line;
    both.insert(both.end(), {"--dry-run", "--confirm"});
    EXPECT_EQ(run_harbrix(both).out, "Would: " + description + kDryRunEnd);
    // The JSON form of a dry run has "sent" as false and no "result" member at all, unlike the
    // sent form further down.
    both.push_back("--json");
    EXPECT_EQ(ordered_json::parse(run_harbrix(both).out).dump(),
              R"({"sent":false,"description":")" + description + R"("})");

    auto confirmed = line;
    confirmed.push_back("--confirm");
    api.expect("POST", path)
        .header("content-type", "application/json")
        .body(R"({"localPart":"info","quota":"gb-5"})")
        .respond_json(201, kMailbox);
    auto sent = run_harbrix(confirmed);
    ASSERT_EQ(sent.status, 0) << sent.err;
    EXPECT_EQ(sent.out, description + kMailboxSummary);

    api.expect("POST", path).respond_json(201, kMailbox);
    // --json must be the last word pushed, because the pop_back below removes it to return to text
    // output for the two failure runs.
    confirmed.push_back("--json");
    EXPECT_EQ(ordered_json::parse(run_harbrix(confirmed).out).dump(),
              R"({"sent":true,"description":")" + description + R"(","result":)" +
                  kMailboxWritten + "}");
    confirmed.pop_back();

    // Creation is accepted only with 201. A 200 carrying a perfectly readable mailbox is still
    // reported as an unreadable answer with status 2. The message calls the mailbox "info", its
    // local part, since there is no uuid to name before it exists.
    api.expect("POST", path).respond_json(200, kMailbox);
    auto wrong = run_harbrix(confirmed);
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err,
              "harbrix: the API answered mailbox info with 200 and a body this client could not "
              "read\n");
    // For a 422 the message lists the names of the offending fields, here localPart, and leaves
    // out both the general message and the reason "taken".
    api.expect("POST", path)
        .respond_json(422, R"({"message":"Invalid.","errors":{"localPart":["taken"]}})");
    auto invalid = run_harbrix(confirmed);
    EXPECT_EQ(invalid.status, 1);
    EXPECT_EQ(invalid.out, "");
    EXPECT_EQ(invalid.err, "harbrix: the API refused mailbox info with 422 in localPart\n");
}

TEST(EmailMailbox, ChangeSendsOnlyWhatWasGiven) {
    FakeApi api;
    const std::string path = kMailboxDomains + "d-1/mailboxes/m-1";
    // --local is a flag the command accepts but change does not use, so it does not satisfy the
    // need for --status or --quota. The dry run does not soften the refusal.
    auto refused = run_harbrix(mailbox(api, {"change", "d-1", "m-1", "--dry-run", "--local", "x"}));
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err,
              "harbrix: mailbox change needs --status, --quota or both.\n\n" + kMailboxUsage + "\n");

    struct Case {
        std::vector<std::string> flags;
        std::string body;
        std::string description;
    };
    // The second case gives --quota before --status, but the description names status first, so
    // its wording follows a fixed order and not the command line. The first case shows that a flag
    // not given is absent from the body instead of being sent as null, which leaves the stored
    // status alone.
    const std::vector<Case> cases = {
        {{"--quota", "gb-10"}, R"({"quota":"gb-10"})", "Set this mailbox's quota to gb-10."},
        {{"--quota", "gb-20", "--status", "suspended"}, R"({"quota":"gb-20","status":"suspended"})",
         "Set this mailbox's status to suspended and quota to gb-20."},
    };
    for (const auto& c : cases) {
        auto tail = std::vector<std::string>{"change", "d-1", "m-1"};
        tail.insert(tail.end(), c.flags.begin(), c.flags.end());
        // The same words run twice, first unconfirmed and then with --confirm added, so the
        // sentence a user is shown before agreeing is checked to be the one printed after the
        // write.
        auto unconfirmed = run_harbrix(mailbox(api, tail));
        EXPECT_EQ(unconfirmed.err, "harbrix: " + c.description + kNothingSent);
        tail.push_back("--confirm");
        api.expect("PATCH", path).body(c.body).respond_json(200, kMailbox);
        auto sent = run_harbrix(mailbox(api, tail));
        ASSERT_EQ(sent.status, 0) << sent.err;
        EXPECT_EQ(sent.out, c.description + kMailboxSummary);
    }
}

TEST(EmailMailbox, RemoveDeletesWithoutABody) {
    FakeApi api;
    // The description shows the mailbox word as typed, "m/1", while the request path below needs
    // it as m%2F1. Encoding must stay confined to the URL.
    EXPECT_EQ(ordered_json::parse(
                  run_harbrix(mailbox(api, {"remove", "d-1", "m/1", "--dry-run", "--json"})).out)
                  .dump(),
              R"({"sent":false,"description":"Delete mailbox m/1."})");
    // Besides an empty body, the matcher requires that no content-type header is sent, since there
    // is no content to describe. The answer is still a mailbox, which feeds the usual summary.
    api.expect("DELETE", kMailboxDomains + "d-1/mailboxes/m%2F1")
        .match([](const RecordedRequest& r) { return r.body.empty() && !r.header("content-type"); })
        .respond_json(200, kMailbox);
    auto sent = run_harbrix(mailbox(api, {"remove", "d-1", "m/1", "--confirm"}));
    ASSERT_EQ(sent.status, 0) << sent.err;
    EXPECT_EQ(sent.out, "Delete mailbox m/1." + kMailboxSummary);
}

TEST(EmailMailbox, ForwardReplacesTheWholeList) {
    FakeApi api;
    const std::string path = kMailboxDomains + "d-1/mailboxes/m-1/forwarding";
    const std::string description = "Forward this mailbox to:\n  a@x.example\n  b@y.example\n  a@x.example";
    auto line = mailbox(api, {"forward", "d-1", "m-1", "--destinations",
                              " A@X.example, ,b@y.EXAMPLE,a@x.example,,", "--vacation", "on"});
    EXPECT_EQ(run_harbrix(line).err, "harbrix: " + description + kNothingSent);
    line.push_back("--confirm");
    // PUT carries the complete list, so an address left off the command line is no longer part of
    // what the API is asked to store.
    api.expect("PUT", path)
        .body(R"({"destinationAddresses":["a@x.example","b@y.example","a@x.example"]})")
        .respond_json(200, kMailbox);
    EXPECT_EQ(run_harbrix(line).out, description + kMailboxSummary);

    // Nothing given, or only commas, stops forwarding.
    for (const auto& tail : std::vector<std::vector<std::string>>{
             {"forward", "d-1", "m-1", "--confirm"},
             {"forward", "d-1", "m-1", "--destinations", " , ,", "--confirm"}}) {
        api.expect("PUT", path).body(R"({"destinationAddresses":[]})").respond_json(200, kMailbox);
        EXPECT_EQ(run_harbrix(mailbox(api, tail)).out, "Stop forwarding this mailbox." + kMailboxSummary);
    }
}

// All eleven members are present and already in output order, so the JSON read can expect this
// text unchanged. Two values are chosen for the tests below: appliedGeneration is null, and the
// vacation start has a time of day while the end is a plain day.
const std::string kPreferences =
    R"({"appliedGeneration":null,"canManage":true,"configured":true,"desiredGeneration":4,)"
    R"("spamMarkAsRead":true,"spamThreshold":5,"vacationBody":"Back soon.","vacationEnabled":false,)"
    R"("vacationEndDate":"2026-07-10","vacationStartDate":"2026-07-01T08:00:00Z","vacationSubject":"Away"})";

TEST(EmailMailbox, PreferencesIsAReadWithItsKind) {
    FakeApi api;
    const std::string path = kMailboxDomains + "d-1/mailboxes/m-1/preferences";
    api.expect("GET", path).times(2).respond_json(200, kPreferences);
    // --spam-threshold 9 has no effect on the read: no request body comes of it and the text still
    // shows the stored 5.
    auto text = run_harbrix(mailbox(api, {"preferences", "d-1", "m-1", "--spam-threshold", "9"}));
    ASSERT_EQ(text.status, 0) << text.err;
    // The last line depends on appliedGeneration. Null gives "not applied yet" with the desired
    // generation, whereas a number gives the "applied at generation" form seen after a write. The
    // vacation subject and dates are shown even while the vacation is off.
    EXPECT_EQ(text.out,
              "Preferences for mailbox:  configured true  can manage true\n"
              "  vacation        off (Away)  2026-07-01T08:00:00Z to 2026-07-10\n"
              "  spam threshold  5\n"
              "  spam as read    yes\n"
              "  not applied yet  desired generation 4\n");
    // The JSON form wraps the set in an object with a "kind" member, so a reader can tell this
    // answer from that of the plain mailbox read.
    EXPECT_EQ(ordered_json::parse(run_harbrix(mailbox(api, {"preferences", "d-1", "m-1", "--json"})).out)
                  .dump(),
              R"({"kind":"preferences","preferences":)" + kPreferences + "}");

    api.expect("GET", path).respond_json(204, "");
    auto empty = run_harbrix(mailbox(api, {"preferences", "d-1", "m-1"}));
    EXPECT_EQ(empty.status, 2);
    EXPECT_EQ(empty.err,
              "harbrix: the API answered the preferences for mailbox m-1 with 204 and a body this "
              "client could not read\n");
}

TEST(EmailMailbox, PreferencesSetReadsMergesAndWritesTheWholeSet) {
    FakeApi api;
    const std::string path = kMailboxDomains + "d-1/mailboxes/m-1/preferences";
    // The body, the days and nothing at all change nothing the API acts on.
    for (const auto& flags : std::vector<std::vector<std::string>>{
             {}, {"--vacation-body", "b"}, {"--vacation-start", "2026-08-01", "--vacation-end", "2026-08-02"}}) {
        // --confirm is already in place, so the refusal can only come from the missing flags.
        // Dates and body are accepted alongside one of the four named flags, as the later case
        // with --vacation-start shows, but do not count on their own.
        auto tail = std::vector<std::string>{"preferences-set", "d-1", "m-1", "--confirm"};
        tail.insert(tail.end(), flags.begin(), flags.end());
        auto refused = run_harbrix(mailbox(api, tail));
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.err,
                  "harbrix: preferences-set needs --vacation, --spam-threshold, --spam-mark-read or "
                  "--vacation-subject.\n\n" + kMailboxUsage + "\n");
    }
    // This has to stand before the first expected GET. It shows that the flag check comes ahead of
    // the read, so a refused call costs no request.
    EXPECT_TRUE(api.requests().empty());

    // A dry run and an unconfirmed call still read the stored set, and write nothing.
    const std::string description =
        "Set this mailbox's preferences:\n  vacation off  spam threshold -7  mark read yes";
    // The description states the merged result, which is why the read cannot be skipped: "vacation
    // off" and "mark read yes" come from the stored set and only -7 from the command line. The
    // value -7 also shows that a leading minus is read as a number and not as another flag.
    api.expect("GET", path).times(2).respond_json(200, kPreferences);
    EXPECT_EQ(run_harbrix(mailbox(api, {"preferences-set", "d-1", "m-1", "--spam-threshold", "-7",
                                        "--dry-run"}))
                  .out,
              "Would: " + description + kDryRunEnd);
    auto unconfirmed =
        run_harbrix(mailbox(api, {"preferences-set", "d-1", "m-1", "--spam-threshold", "-7"}));
    EXPECT_EQ(unconfirmed.status, 2);
    EXPECT_EQ(unconfirmed.err, "harbrix: " + description + kNothingSent);

    // Only --vacation given: everything else goes back as stored, except a stored start that is
    // not a plain day, which the body can only carry as null.
    api.expect("GET", path).respond_json(200, kPreferences);
    // The answer to the write leaves out the vacation body and both dates, so the text below
    // prints "any time" and the JSON result prints those three as null.
    const std::string updated =
        R"({"appliedGeneration":4,"canManage":true,"configured":true,"desiredGeneration":5,)"
        R"("spamMarkAsRead":true,"spamThreshold":5,"vacationEnabled":true,"vacationSubject":"Away"})";
    // The body holds the seven settings and none of the four members that report state, canManage,
    // configured and the two generations. The stored end, 2026-07-10, goes back as it is, while
    // the stored start 2026-07-01T08:00:00Z becomes null.
    api.expect("PUT", path)
        .header("content-type", "application/json")
        .body(R"({"spamMarkAsRead":true,"spamThreshold":5,"vacationBody":"Back soon.",)"
              R"("vacationEnabled":true,"vacationEndDate":"2026-07-10","vacationStartDate":null,)"
              R"("vacationSubject":"Away"})")
        .respond_json(200, updated);
    auto sent = run_harbrix(mailbox(api, {"preferences-set", "d-1", "m-1", "--vacation", "on", "--confirm"}));
    ASSERT_EQ(sent.status, 0) << sent.err;
    // The first two lines describe what was asked for, merged from flag and stored set. Everything
    // after them is rendered from the API's answer.
    EXPECT_EQ(sent.out,
              "Set this mailbox's preferences:\n  vacation on  spam threshold 5  mark read yes\n"
              "Preferences for mailbox:  configured true  can manage true\n"
              "  vacation        on (Away)  any time\n"
              "  spam threshold  5\n"
              "  spam as read    yes\n"
              "  applied at generation 4  desired generation 5\n");

    // Given values win; an empty subject is sent as an empty text, never as null.
    api.expect("GET", path).respond_json(200, kPreferences);
    // The empty --vacation-subject counts as given, so the check must look at whether the flag is
    // present and not whether its text is empty. Falling back on an empty value would send the
    // stored "Away" and make the subject impossible to clear.
    api.expect("PUT", path)
        .body(R"({"spamMarkAsRead":false,"spamThreshold":5,"vacationBody":"Back soon.",)"
              R"("vacationEnabled":false,"vacationEndDate":"2026-09-02","vacationStartDate":"2026-09-01",)"
              R"("vacationSubject":""})")
        .respond_json(200, updated);
    auto json = ordered_json::parse(
        run_harbrix(mailbox(api, {"preferences-set", "d-1", "m-1", "--vacation-subject", "",
                                  "--spam-mark-read", "off", "--vacation-start", "2026-09-01",
                                  "--vacation-end", "2026-09-02", "--confirm", "--json"}))
            .out);
    EXPECT_EQ(json["sent"], true);
    // The result repeats the API's answer and not the request: spamMarkAsRead is true here
    // although false was sent. Filling it from the sent body would hide what the API reports.
    EXPECT_EQ(json["result"].dump(),
              R"({"appliedGeneration":4,"canManage":true,"configured":true,"desiredGeneration":5,)"
              R"("spamMarkAsRead":true,"spamThreshold":5,"vacationBody":null,"vacationEnabled":true,)"
              R"("vacationEndDate":null,"vacationStartDate":null,"vacationSubject":"Away"})");

    // A failed read ends the command before anything is written.
    api.expect("GET", path).respond_json(404, R"({"message":"Gone."})");
    auto failed = run_harbrix(mailbox(api, {"preferences-set", "d-1", "m-1", "--vacation", "on", "--confirm"}));
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err, "harbrix: the API refused the preferences for mailbox m-1 with 404\n");
}

// Both verbs are POSTs and need --confirm, even credential, which returns the current password
// without changing it. Without the flag it ends with status 2 like any other unconfirmed write.
TEST(EmailMailbox, CredentialAndResetAreGatedAndShowThePasswordOnce) {
    FakeApi api;
    const std::string base = kMailboxDomains + "d-1/mailboxes/m-1/credential";
    const std::string reveal =
        R"({"address":"info@x.example","credentialVersion":3,"mailboxUuid":"m-1","password":"pa55-w0rd","revealed":true})";
    const std::string reset_description =
        "Set a new password for this mailbox and return it once.\n"
        "  The previous password stops working when the change is applied.";

    auto refused = run_harbrix(mailbox(api, {"credential", "d-1", "m-1"}));
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "harbrix: Return this mailbox's current password once." + kNothingSent);
    EXPECT_EQ(run_harbrix(mailbox(api, {"reset-credential", "d-1", "m-1", "--dry-run", "--confirm"})).out,
              "Would: " + reset_description + kDryRunEnd);

    // The request has no body but must state a content length of 0.
    api.expect("POST", base).header("content-length", "0").respond_json(200, reveal);
    auto shown = run_harbrix(mailbox(api, {"credential", "d-1", "m-1", "--confirm"}));
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out,
              "Return this mailbox's current password once.\n"
              "  info@x.example: pa55-w0rd\n"
              "  This is the only time it is shown.\n");

    // Reset uses its own path below the credential, so mixing up the two verbs would meet no
    // matching answer here.
    api.expect("POST", base + "/reset").header("content-length", "0").respond_json(200, reveal);
    auto json = ordered_json::parse(
        run_harbrix(mailbox(api, {"reset-credential", "d-1", "m-1", "--confirm", "--json"})).out);
    // Three pairs that each start with a string make nlohmann build an object, and ordered_json
    // keeps them as listed, so the dump also fixes the order sent, description, result.
    const ordered_json expected = {
        {"sent", true}, {"description", reset_description}, {"result", ordered_json::parse(reveal)}};
    EXPECT_EQ(json.dump(), expected.dump());

    // No password: the member stays, as null, and the text has no password line.
    const std::string none =
        R"({"address":"info@x.example","credentialVersion":4,"mailboxUuid":"m-1","password":null,"revealed":false})";
    // One answer serves the text run and one the JSON run. In text the credential has neither a
    // status name nor a destination, so the summary line shows four spaces where a mailbox has its
    // status between two pairs.
    api.expect("POST", base + "/reset").times(2).respond_json(200, none);
    EXPECT_EQ(run_harbrix(mailbox(api, {"reset-credential", "d-1", "m-1", "--confirm"})).out,
              reset_description + "\n  info@x.example    \u2192 nobody\n");
    EXPECT_EQ(ordered_json::parse(run_harbrix(mailbox(api, {"reset-credential", "d-1", "m-1",
                                                            "--confirm", "--json"}))
                                      .out)["result"]
                  .dump(),
              none);

    // A password in an answer that cannot be read is never repeated.
    struct Case {
        int status;
        std::string body;
        std::string message;
    };
    // Each body contains the password. The first fails on its status, as 200 is required, the
    // second on a missing member, and the third on a type: "revealed" holds the password text
    // instead of a boolean, so an error that quoted the bad value would leak it.
    const std::vector<Case> cases = {
        {201, reveal,
         "the API answered the mailbox credential with 201 and a body this client could not read"},
        {200, R"({"address":"info@x.example","password":"pa55-w0rd"})",
         "the API answered the mailbox credential with 200 and a body this client could not "
         "read: the body carried no `credentialVersion` field"},
        {200, R"({"address":"info@x.example","credentialVersion":3,"mailboxUuid":"m-1","password":"pa55-w0rd","revealed":"pa55-w0rd"})",
         ""},
    };
    for (const auto& c : cases) {
        api.expect("POST", base).respond_json(c.status, c.body);
        auto failed = run_harbrix(mailbox(api, {"credential", "d-1", "m-1", "--confirm"}));
        EXPECT_EQ(failed.status, 2);
        EXPECT_EQ(failed.out, "");
        // Searching for just the first characters also catches a shortened or cut-off password.
        // The check runs for all three cases, including the one whose wording is left open.
        EXPECT_EQ(failed.err.find("pa55"), std::string::npos) << failed.err;
        // The answer may have held the password all the same.
        if (!c.message.empty()) {
            // After the reason come the description and a warning that the write may have
            // happened. A bare error would suggest that nothing took place, although the API may
            // already have issued the secret.
            EXPECT_EQ(failed.err,
                      "harbrix: " + c.message +
                          "\nReturn this mailbox's current password once.\nThe API may have "
                          "carried out this write and issued a secret that cannot be shown again; "
                          "it was not shown.\n");
        }
    }
}

}  // namespace
}  // namespace email_mailbox_test
}  // namespace harbrix::testing
