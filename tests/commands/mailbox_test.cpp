// `harbrix mailbox`: the mail-client settings and their emailed instructions, the fallback
// address, reset links, the owner's own recovery and the bulk import, against the fake API.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/signed_in_profile.hpp"

namespace harbrix::testing {
namespace mailbox_test {
namespace {

// The tests type the mailbox as `m/1`. The slash must be encoded as `%2F`, or it would split the
// identifier into two path segments.
const std::string kMailboxPath = "/api/v1/c/acme/email/domains/d-1/mailboxes/m%2F1";
const std::string kImport = "/api/v1/c/acme/email/domains/d-1/mailboxes/import";
const std::string kRecovery = "/api/v1/email/mailbox-recovery";
// There is no fallback member here, which is what makes `fallback remove` print `fallback none`.
// The import test reuses it as the one created mailbox.
const std::string kMailbox =
    R"({"address":"info@x.example","capacityBytes":1,"credentialVersion":1,"emailDomainUuid":"d-1",)"
    R"("forwardingAddresses":[],"localPart":"info","quota":"gb-5","status":"active","statusName":"Active",)"
    R"("uuid":"m-1"})";

// The tail is appended after the word `mailbox`, so flags such as `--confirm`, `--json` and
// `--dry-run` in these tests are parsed there, while the recovery tests put them in front of the
// command.
std::vector<std::string> mailbox(const FakeApi& api, std::vector<std::string> tail) {
    std::vector<std::string> line = args(api, {"mailbox"});
    line.insert(line.end(), tail.begin(), tail.end());
    return line;
}

// The answer mixes both ways of leaving something out: the incoming host and port are null, while
// the outgoing ones and the webmail address are absent. Text output shows a dash for either.
TEST(Mailbox, SetupPrintsDashesForWhatTheApiLeftOut) {
    FakeApi api;
    const std::string settings =
        R"({"address":"info@x.example","authenticationRequired":false,"copyText":"c","mailboxUuid":"m-1",)"
        R"("username":"info@x.example","incomingHost":null,"incomingPort":null})";
    // One answer serves the text run and the JSON run. The text run passes `--dry-run` and still
    // prints the settings, because the flag holds back writes and this is a read.
    api.expect("GET", kMailboxPath + "/setup").times(2).respond_json(200, settings);
    auto text = run_harbrix(mailbox(api, {"--dry-run", "setup", "d-1", "m/1"}));
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out,
              "info@x.example\n  incoming  \u2014:\u2014  \u2014\n  outgoing  \u2014:\u2014  \u2014\n"
              "  username  info@x.example\n  auth      not required\n  webmail   \u2014\n");
    auto json = run_harbrix(mailbox(api, {"--json", "setup", "d-1", "m/1"}));
    // Seven members were sent and thirteen come out, so the JSON form fills in the optional ones
    // the API omitted.
    EXPECT_EQ(nlohmann::json::parse(json.out).size(), 13U);
    // `copyText` is required, unlike the host and port members: without it the whole answer is
    // rejected, nothing goes to standard output, and the error names the field.
    api.expect("GET", kMailboxPath + "/setup").respond_json(200, R"({"address":"a","authenticationRequired":true,
        "mailboxUuid":"m","username":"u"})");
    auto missing = run_harbrix(mailbox(api, {"setup", "d-1", "m/1"}));
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err,
              "harbrix: the API answered the setup settings for mailbox m/1 with 200 and a body this client could "
              "not read: the body carried no `copyText` field\n");
}

TEST(Mailbox, InstructionsWithoutRecipientSendNoBody) {
    FakeApi api;
    // Without `--recipient` the request must have a zero length and no body, not an empty JSON
    // object.
    api.expect("POST", kMailboxPath + "/setup-instructions")
        .header("content-length", "0")
        .body("")
        .respond_json(202, R"({"message":"Queued."})");
    auto sent = run_harbrix(mailbox(api, {"--confirm", "instructions", "d-1", "m/1"}));
    ASSERT_EQ(sent.status, 0) << sent.err;
    EXPECT_EQ(sent.out,
              "Email mail-client setup instructions for m/1 to the mailbox's stored fallback address.\nQueued.\n");
    // The body is as readable as before, but the status is 200 where the first run had 202. That
    // alone makes the command exit with 2.
    api.expect("POST", kMailboxPath + "/setup-instructions")
        .body(R"({"recipient":"it@y.example"})")
        .respond_json(200, R"({"message":"Queued."})");
    auto wrong = run_harbrix(mailbox(api, {"--confirm", "instructions", "d-1", "m/1", "--recipient", "it@y.example"}));
    EXPECT_EQ(wrong.status, 2);
}

// Takes `fallback set` through its stages, unconfirmed, dry run and refused by the API, and then
// removes the address.
TEST(Mailbox, FallbackWrites) {
    FakeApi api;
    // The address is passed on exactly as typed, blanks included, which explains the two spaces
    // after `to` and the one before the semicolon. `recovery request` differs: it trims its
    // address.
    const std::string set = "Set the fallback address for mailbox m/1 to  me@y.example ; it stays unconfirmed until "
                            "the verification link is completed.";
    auto unconfirmed = run_harbrix(mailbox(api, {"fallback", "set", "d-1", "m/1", "--address", " me@y.example "}));
    EXPECT_EQ(unconfirmed.err, "harbrix: " + set + kNothingSent);
    // `--dry-run` wins when `--confirm` is given too: `sent` is false and the description is the
    // same sentence the confirmed write would use.
    auto dry = run_harbrix(
        mailbox(api, {"--json", "--dry-run", "--confirm", "fallback", "set", "d-1", "m/1", "--address", " me@y.example "}));
    EXPECT_EQ(nlohmann::json::parse(dry.out), (nlohmann::json{{"sent", false}, {"description", set}}));

    // The blanks around the address must survive into the body. The 422 exits with 1 and reports
    // the field name and request id, leaving out the API's own `Bad.` and `invalid`.
    api.expect("PUT", kMailboxPath + "/fallback")
        .body(R"({"address":" me@y.example "})")
        .respond_json(422, R"({"message":"Bad.","errors":{"address":["invalid"]}})", {{"X-Request-Id", "r-1"}});
    auto refused = run_harbrix(mailbox(api, {"--confirm", "fallback", "set", "d-1", "m/1", "--address", " me@y.example "}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the fallback of mailbox m/1 with 422 in address\nRequest r-1\n");

    api.expect("DELETE", kMailboxPath + "/fallback").respond_json(200, kMailbox);
    auto removed = run_harbrix(mailbox(api, {"--confirm", "fallback", "remove", "d-1", "m/1"}));
    ASSERT_EQ(removed.status, 0) << removed.err;
    EXPECT_EQ(removed.out,
              "Remove the fallback address for mailbox m/1 and revoke its outstanding recovery and verification "
              "links.\ninfo@x.example  fallback none\n");
}

// What is printed depends on whether the answer holds a `url`, not on the mode asked for. The
// first two requests cross them on purpose: `email` gets a link back and `copy` gets none.
TEST(Mailbox, RecoveryLinkShowsTheLinkOnceWhenTheApiReturnsIt) {
    FakeApi api;
    // Refused before any credential is looked for.
    auto both = run_harbrix({"mailbox", "recovery-link", "copy", "d-1", "m/1", "--destination", "x@y.example"});
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(both.err, "harbrix: --destination is only for `mailbox recovery-link email`.\n");

    api.expect("POST", kMailboxPath + "/recovery-link")
        .body(R"({"mode":"email"})")
        .respond_json(200, R"({"expiresAt":"2026-12-02T10:00:00Z","mailboxUuid":"m-1","url":"https://r.example/x"})");
    auto link = run_harbrix(mailbox(api, {"--confirm", "recovery-link", "email", "d-1", "m/1"}));
    ASSERT_EQ(link.status, 0) << link.err;
    EXPECT_EQ(link.out,
              "Email a mailbox reset link for m/1 to the mailbox's stored fallback address; issuing it does not "
              "change the password.\n  Reset link (shown once, expires 2026-12-02T10:00:00Z):\n  https://r.example/x\n"
              "  Anyone holding this link can reset the mailbox password. Share it only with the mailbox owner, over "
              "a channel you trust.\n");

    // With no `url` in the answer, the output falls back to the queued wording, even though `copy`
    // was requested.
    api.expect("POST", kMailboxPath + "/recovery-link")
        .body(R"({"mode":"copy"})")
        .respond_json(200, R"({"expiresAt":"2026-12-02T10:00:00Z","mailboxUuid":"m-1"})");
    auto queued = run_harbrix(mailbox(api, {"--confirm", "recovery-link", "copy", "d-1", "m/1"}));
    // Only the ending is compared, so the sentence describing the action, which comes first, is
    // not pinned here.
    EXPECT_TRUE(queued.out.ends_with(
        "\n  A reset link was queued for the stored fallback address.\n  Expires 2026-12-02T10:00:00Z. Queued is not "
        "delivered; it does not confirm the message arrived.\n"))
        << queued.out;
    // `--destination` joins the body only when given; the first `email` request above had `mode`
    // alone. In the JSON result the missing `url` appears as null, so scripts find the key either
    // way.
    api.expect("POST", kMailboxPath + "/recovery-link")
        .body(R"({"destination":"x@y.example","mode":"email"})")
        .respond_json(200, R"({"expiresAt":"e","mailboxUuid":"m-1","sentTo":"x@y.example"})");
    auto json = run_harbrix(
        mailbox(api, {"--json", "--confirm", "recovery-link", "email", "d-1", "m/1", "--destination", "x@y.example"}));
    EXPECT_EQ(nlohmann::json::parse(json.out)["result"],
              nlohmann::json::parse(R"({"expiresAt":"e","mailboxUuid":"m-1","sentTo":"x@y.example","url":null})"));
}

// A valid signed-in profile is set up first, so there is a bearer token the client could send.
// Without it, the check that no request carries an `authorization` header would prove nothing.
TEST(MailboxRecovery, SendsNoBearerTokenAndTakesTheTokenOnlyFromAFileOrStdin) {
    FakeApi api;
    TempDir config;
    StoredCredential stored;
    // The commands below pass no `--api-url`, so the address of the fake API has to come from this
    // profile. The expiry lies an hour ahead to keep the credential current for the whole test.
    stored.api_url = api.api_url();
    stored.expires_at = now_seconds() + 3600;
    write_signed_in_profile(config.str(), stored);
    RunOptions signed_in;
    signed_in.config_home = config.str();
    TempDir dir;
    // Both files end in a newline that must not be sent: `rt-1\n` goes out as `rt-1`. The space
    // inside `new pass` has to stay.
    const std::string token = write_file(dir, "token", "rt-1\n");
    const std::string password = write_file(dir, "password", "new pass\n");

    api.expect("POST", kRecovery + "/request")
        .body(R"({"address":"o@x.example"})")
        .respond_json(202, R"({"message":"If it can be recovered, a link is on its way."})");
    api.expect("POST", kRecovery + "/verify").body(R"({"token":"rt-1"})").respond_json(200, R"({"message":"Verified."})");
    // The password is read once from its file and sent twice, as `password` and as
    // `passwordConfirmation`.
    api.expect("POST", kRecovery + "/reset")
        .body(R"({"password":"new pass","passwordConfirmation":"new pass","token":"rt-1"})")
        .respond_json(200, R"({"message":"Password set."})");
    // The blanks around the address are trimmed, both in the request body and in the printed
    // sentence.
    auto request = run_harbrix({"--confirm", "mailbox", "recovery", "request", "--address", " o@x.example "}, signed_in);
    ASSERT_EQ(request.status, 0) << request.err;
    EXPECT_EQ(request.out,
              "Request a mailbox recovery link for o@x.example. The answer is the same for an unknown mailbox, one "
              "with no confirmed fallback, and an eligible one.\nIf it can be recovered, a link is on its way.\n");
    EXPECT_EQ(run_harbrix({"--confirm", "--token-file", token, "mailbox", "recovery", "verify"}, signed_in).status, 0);
    auto reset = run_harbrix({"--confirm", "--token-file", token, "mailbox", "recovery", "reset", "--password-file",
                              password},
                             signed_in);
    ASSERT_EQ(reset.status, 0) << reset.err;
    EXPECT_EQ(reset.out, "Reset the mailbox password with the token from the reset link.\nPassword set.\n");
    // Covers the request, verify and reset calls together, since all three were made with the
    // signed-in profile.
    for (const auto& sent : api.requests()) EXPECT_FALSE(sent.header("authorization")) << sent.path;

    // The plain --token is never the recovery token.
    auto plain = run_harbrix({"--confirm", "--token", "rt-1", "mailbox", "recovery", "verify"}, signed_in);
    EXPECT_EQ(plain.status, 2);
    EXPECT_NE(plain.err.find("--token-file"), std::string::npos) << plain.err;
    // Still the three requests from before, so the refused `--token` run sent nothing.
    EXPECT_EQ(api.requests().size(), 3U);
}

// Each case must stop with status 2 and exactly one line on standard error, and the fake API must
// have seen no request by the end.
TEST(MailboxRecovery, RefusalsBeforeAnythingIsReadOrSent) {
    FakeApi api;
    const std::string url = api.api_url();
    struct Case {
        std::vector<std::string> line;
        std::string refusal;
    };
    // The cases are an address that is empty once trimmed, a run with neither a URL nor a profile
    // to take one from, and two secrets that both claim standard input, which can be read only
    // once.
    const std::vector<Case> cases = {
        {{"--api-url", url, "--confirm", "mailbox", "recovery", "request", "--address", "  "},
         "--address must name the mailbox address to recover."},
        {{"--confirm", "mailbox", "recovery", "request", "--address", "o@x.example"},
         "no API URL: pass --api-url or sign in with `harbrix login`"},
        {{"--api-url", url, "--confirm", "--token-stdin", "mailbox", "recovery", "reset", "--password-stdin"},
         "--password-stdin and --token-stdin cannot both read standard input; give one of them as a file "
         "(--password-file or --token-file)."},
    };
    // Input is supplied to every case, so a refusal cannot be the mere result of an empty standard
    // input.
    RunOptions options;
    options.input = "secret\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        auto run = run_harbrix(c.line, options);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "harbrix: " + c.refusal + "\n");
    }
    // A dry run reads neither secret.
    auto dry = run_harbrix({"--api-url", url, "--dry-run", "mailbox", "recovery", "reset"});
    // Neither a token nor a password source is named on this command line, and the dry run still
    // succeeds.
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(dry.out, "Would: Reset the mailbox password with the token from the reset link.\nNothing was sent "
                       "(--dry-run).\n");
    EXPECT_TRUE(api.requests().empty());
}

// A confirm is two requests: it previews the file afresh, takes `reviewToken` from that answer,
// and sends it with the same contents. No token from an earlier `preview` run is passed on the
// command line.
TEST(MailboxImport, TheConfirmReviewsTheFileAgainAndSendsThatReviewsToken) {
    FakeApi api;
    TempDir dir;
    // These two sit on either side of the size limit: 65536 bytes is accepted and 65537 is
    // refused.
    const std::string largest = write_file(dir, "largest.csv", std::string(65536, 'a'));
    const std::string larger = write_file(dir, "larger.csv", std::string(65537, 'a'));
    // The byte `\xe9` is an accented e in Latin-1, but in UTF-8 it opens a three-byte sequence,
    // which the newline after it breaks. The file is small enough, so its encoding is what gets it
    // refused.
    const std::string latin1 = write_file(dir, "latin1.csv", "caf\xe9\n");
    const std::string file = write_file(dir, "boxes.csv", "info,gb-5\n");
    // Builds either half of the import from the same arguments, with the flags placed before
    // `import`, so preview and confirm runs differ only in the verb, the file and the flags.
    auto half = [&](const std::string& verb, const std::string& path, std::vector<std::string> flags = {}) {
        std::vector<std::string> tail = flags;
        tail.insert(tail.end(), {"import", verb, "d-1", "--format", "csv", "--file", path});
        return mailbox(api, tail);
    };
    // The file is read and checked even under `--dry-run`, so a bad file is reported without a
    // request being made.
    EXPECT_EQ(run_harbrix(half("confirm", larger, {"--dry-run"})).err,
              "harbrix: the file [" + larger + "] is not a regular file of at most 65536 bytes\n");
    EXPECT_EQ(run_harbrix(half("confirm", latin1, {"--dry-run"})).err,
              "harbrix: the file [" + latin1 + "] could not be read\n");
    // A confirm's dry run stops before its own preview as well, which is why no request at all is
    // recorded after it.
    auto dry = run_harbrix(half("confirm", largest, {"--dry-run"}));
    EXPECT_EQ(dry.out,
              "Would: Create missing mailboxes on email domain d-1 from reviewed csv declarations; matching mailboxes "
              "stay unchanged. No passwords, DNS or message sync changes.\nNothing was sent (--dry-run).\n");
    EXPECT_TRUE(api.requests().empty());

    // One row is accepted and one refused, so both line formats appear, with the error text only
    // on the refused row. The confirm run gets this same answer and still goes on to send.
    const std::string preview =
        R"({"additionalQuotaBytes":0,"canConfirm":false,"createCount":1,"matchingCount":0,"refusedCount":1,)"
        R"("reviewToken":"rv-1","rows":[{"address":"info@x.example","line":1,"localPart":"info","quota":"gb-5",)"
        R"("status":"created"},{"address":"bad@x.example","error":"Taken.","line":2,"localPart":"bad",)"
        R"("quota":"gb-10","status":"refused"}]})";
    // Used twice: once by the `preview` command and once by the review that `confirm` makes for
    // itself.
    api.expect("POST", kImport + "/preview")
        .body(R"({"contents":"info,gb-5\n","format":"csv"})")
        .times(2)
        .respond_json(200, preview);
    // A preview creates nothing, so `--dry-run` does not hold it back: the request is sent and the
    // rows are printed.
    auto reviewed = run_harbrix(half("preview", file, {"--dry-run"}));
    ASSERT_EQ(reviewed.status, 0) << reviewed.err;
    EXPECT_EQ(reviewed.out,
              "Line 1: info@x.example \u2014 gb-5, created\nLine 2: bad@x.example \u2014 gb-10, refused: Taken.\n"
              "Create 1; keep 0 matching; 1 refused.\n"
              "Preview only. Mailbox creation does not start message sync or change DNS.\n");
    // The contents are sent in full again next to the token. The accepted count of 1 in the output
    // matches the single mailbox in `created`, and the empty `matching` gives 0.
    api.expect("POST", kImport + "/confirm")
        .body(R"({"contents":"info,gb-5\n","format":"csv","reviewToken":"rv-1"})")
        .respond_json(200, R"({"created":[)" + kMailbox + R"(],"matching":[]})");
    auto confirmed = run_harbrix(half("confirm", file, {"--confirm"}));
    ASSERT_EQ(confirmed.status, 0) << confirmed.err;
    EXPECT_TRUE(confirmed.out.ends_with(
        "\nAccepted 1 new mailbox(es); kept 0 matching mailbox(es). Native provisioning is asynchronous; use email "
        "mailboxes to inspect current state.\n"));
    // Request 0 belongs to the separate `preview` run. Requests 1 and 2 are the confirm's own, and
    // their order matters because the token exists only after the preview has answered.
    ASSERT_EQ(api.requests().size(), 3U);
    EXPECT_EQ(api.requests()[1].path, kImport + "/preview");
    EXPECT_EQ(api.requests()[2].path, kImport + "/confirm");
}

}  // namespace
}  // namespace mailbox_test
}  // namespace harbrix::testing
