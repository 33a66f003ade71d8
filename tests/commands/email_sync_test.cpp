// `harbrix email sync`: the collection of an email name from an old IMAP host (overview and
// source server), its accounts and the accounts CSV, against the fake API.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/multipart_form.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace email_sync_test {
namespace {

using nlohmann::ordered_json;

// Runs the `email sync` commands against a scripted HTTP server and compares their exit status,
// stdout and stderr with exact text, JSON or message starts. A test queues its expected requests
// and canned answers on a FakeApi, builds an argument line with sync() or account(), and passes it
// to run_harbrix(). The status assertions follow one scheme: 0 for success, 1 when the API
// refuses, 2 when the client stops by itself or cannot read the answer. Assertions that no request
// was recorded have to run before the first command that is meant to reach the server. The canned
// answers and the text expected from them are paired constants, so a change to one usually needs a
// change to the other.
const std::string kSync = "/api/v1/c/acme/email/domains/d-1/mailbox-sync";
// Built from kSync, which works because globals in one source file are initialised in the order
// they are written; keep it below kSync.
const std::string kAccount = kSync + "/accounts/a-1";
// The canonical lower-case, hyphenated spelling. The CSV commit test feeds the same uuid in upper
// case without hyphens and expects this form in the request.
const std::string kMailbox = "3f1c2d4e-5a6b-4c7d-8e9f-0a1b2c3d4e5f";

// The tail always ends the line, and the tests rely on that when they swap or drop the last flag
// with back(), pop_back() and push_back().
std::vector<std::string> sync(const FakeApi& api, std::vector<std::string> tail) {
    std::vector<std::string> line = args(api, {"email", "sync"});
    line.insert(line.end(), tail.begin(), tail.end());
    return line;
}

// Puts the domain d-1 straight after the verb, so for verbs that act on an existing account the
// tail must begin with the account id a-1. `add` has no account yet and starts its tail with
// options. Both ids match the ones inside kAccount.
std::vector<std::string> account(const FakeApi& api, std::string verb,
                                 std::vector<std::string> tail = {}) {
    std::vector<std::string> line = sync(api, {"account", std::move(verb), "d-1"});
    line.insert(line.end(), tail.begin(), tail.end());
    return line;
}

// Parsing and dumping again removes the layout of the output, while ordered_json keeps the keys in
// the order they were printed. A comparison therefore ignores whitespace but still fails if fields
// change order. Output that is not JSON makes parse() throw, which fails the test.
std::string json_of(const RunResult& run) { return ordered_json::parse(run.out).dump(); }

// A stopped account with a failed destination check and a count of zero, then one never checked.
const std::string kOverview =
    R"({"accounts":[{"copiedMessages":0,"destinationError":"quota full","destinationStatus":"failed",)"
    R"("generation":3,"hasSourceCredential":true,"mailboxAddress":"info@x.example","mailboxUuid":"m-1",)"
    R"("recurrence":"until","endsAt":"2026-07-01T00:00:00Z","sourceStatus":"succeeded","sourceUsername":"info",)"
    R"("stoppedAt":"2026-05-02T08:00:00Z","uuid":"a-1"},)"
    R"({"generation":1,"hasSourceCredential":false,"mailboxAddress":"bob@x.example","mailboxUuid":"m-2",)"
    R"("recurrence":"once","sourceError":"no login","sourceUsername":"bob","uuid":"a-2"}],)"
    R"("canManage":true,"emailDomainUuid":"d-1","server":{"encryption":"starttls","host":"imap.old","port":143}})";
// Shows how absent values differ from falsy ones. The first account has copiedMessages 0 and
// prints "0 message(s) copied"; the second has no such field and prints "nothing copied yet".
// Likewise a missing status reads "not checked" even when an error such as "no login" comes with
// it.
const std::string kOverviewText =
    "Name: d-1\n"
    "Server: imap.old:143 (starttls)\n"
    "Can manage: true\n"
    "Accounts (2):\n"
    "  info@x.example  until  0 message(s) copied  stopped 2026-05-02T08:00:00Z\n"
    "    source: succeeded\n"
    "    destination: failed  quota full\n"
    "  bob@x.example  once  nothing copied yet\n"
    "    source: not checked  no login\n"
    "    destination: not checked\n";
// Has no `server` key at all. The text output turns that into a sentence, and the JSON output adds
// the key back as null.
const std::string kEmptyOverview =
    R"({"accounts":[],"canManage":false,"emailDomainUuid":"d-1"})";
const std::string kEmptyOverviewText =
    "Name: d-1\nServer: no collection server configured\nCan manage: false\nNo sync accounts.\n";

// A valid account answer that leaves out the optional fields. Tests also send it with the wrong
// HTTP status, so that the status alone is what makes the client reject it.
const std::string kAccountAnswer =
    R"({"generation":1,"hasSourceCredential":true,"mailboxAddress":"info@x.example","mailboxUuid":"m-1",)"
    R"("recurrence":"once","sourceUsername":"info","uuid":"a-1"})";
// What --json prints for kAccountAnswer: the fields that were absent appear as null, and the keys
// are in alphabetical order. It is compared as a string, so a new field has to be inserted at its
// sorted place.
const std::string kAccountWritten =
    R"({"copiedBytes":null,"copiedMessages":null,"destinationCheckedAt":null,"destinationError":null,)"
    R"("destinationStatus":null,"endsAt":null,"forgetRequestedAt":null,"generation":1,)"
    R"("hasSourceCredential":true,"lastAttemptAt":null,"lastSuccessAt":null,"latestAttempt":null,)"
    R"("mailboxAddress":"info@x.example","mailboxUuid":"m-1","nextRunAt":null,"recurrence":"once",)"
    R"("sourceCheckedAt":null,"sourceError":null,"sourceStatus":null,"sourceUsername":"info",)"
    R"("stoppedAt":null,"uuid":"a-1"})";

// An attempt that is requested but has no startedAt. The start command prints plain "Done." for
// it, whereas a running attempt with a startedAt gets a line of its own.
const std::string kQueued =
    R"({"kind":"sync","queuedAt":"2026-05-01T10:00:00Z","status":"requested","uuid":"t-1"})";

TEST(EmailSyncShow, PrintsTheOverviewWithAndWithoutAServer) {
    FakeApi api;
    api.expect("GET", kSync).respond_json(200, kOverview);
    // A read: neither --dry-run nor --confirm holds it back.
    auto shown = run_harbrix(sync(api, {"show", "d-1", "--dry-run"}));
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out, kOverviewText);

    // Two uses, one for the text run and one for the --json run below.
    api.expect("GET", kSync).times(2).respond_json(200, kEmptyOverview);
    EXPECT_EQ(run_harbrix(sync(api, {"show", "d-1"})).out, kEmptyOverviewText);
    EXPECT_EQ(json_of(run_harbrix(sync(api, {"show", "d-1", "--json"}))),
              R"({"kind":"overview","overview":{"accounts":[],"canManage":false,"emailDomainUuid":"d-1","server":null}})");

    // The slash in the domain is sent as %2F so that it stays inside one path segment, while the
    // error message shows the domain as typed. The API's own "No." does not appear in that
    // message.
    api.expect("GET", "/api/v1/c/acme/email/domains/d%2F2/mailbox-sync")
        .respond_json(404, R"({"message":"No."})");
    auto missing = run_harbrix(sync(api, {"show", "d/2"}));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "harbrix: the API refused mailbox sync for d/2 with 404\n");
}

// The lines carry --dry-run and still end with status 2, which shows that the values are checked
// before the gate decides whether anything may be sent.
TEST(EmailSyncServer, ChecksHostPortAndEncryptionInOrderBeforeTheGate) {
    FakeApi api;
    const std::string port_message = "--port must be a whole number between 1 and 65535.";
    struct Case {
        std::string host;
        std::string port;
        std::string encryption;
        std::string message;
    };
    // The first row is wrong in host, port and encryption at once, yet only the host is reported.
    // Ports 0 and 65536 sit just outside the range; 65535 is accepted in the next test. The last
    // row shows that encryption is trimmed but not lower-cased: " TLS " is reported as "TLS".
    const std::vector<Case> cases = {
        {"   ", "0", "TLS", "sync server needs --host."},
        {"imap.old", "0", "tls", port_message},
        {"imap.old", "-1", "tls", port_message},
        {"imap.old", "65536", "tls", port_message},
        {"imap.old", "993", " TLS ", "--encryption must be tls or starttls (got \"TLS\")."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port + " " + c.encryption);
        auto run = run_harbrix(sync(api, {"server", "d-1", "--host", c.host, "--port", c.port,
                                          "--encryption", c.encryption, "--dry-run"}));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "harbrix: " + c.message + "\n");
    }
    EXPECT_TRUE(api.requests().empty());
}

// Takes one argument line through its four outcomes: refused without a flag, described by a dry
// run, described as JSON, and sent with --confirm. The line is edited in place, so the order of
// the steps matters.
TEST(EmailSyncServer, DescribesTheTrimmedSourceAndPrintsTheServerTheApiStored) {
    FakeApi api;
    const std::string description = "Point the mailbox sync source at imap.old:65535 over starttls.";
    std::vector<std::string> line =
        sync(api, {"server", "d-1", "--host", " imap.old ", "--port", "65535", "--encryption",
                   " starttls "});
    EXPECT_EQ(run_harbrix(line).err, "harbrix: " + description + kNothingSent);
    line.push_back("--dry-run");
    EXPECT_EQ(run_harbrix(line).out, "Would: " + description + kDryRunEnd);
    // Replaces --dry-run with --json, then adds --dry-run again, so the line now ends in two
    // flags. The two pop_back() calls further down remove exactly these before --confirm is added.
    line.back() = "--json";
    line.push_back("--dry-run");
    EXPECT_EQ(json_of(run_harbrix(line)),
              ordered_json({{"sent", false}, {"description", description}}).dump());

    line.pop_back();
    line.pop_back();
    line.push_back("--confirm");
    // The host and encryption arrive trimmed and the port is a JSON number. The answer differs
    // from the request in all three fields on purpose: only then does "imap.new:1  tls" prove that
    // the printed server comes from the answer and not from the arguments.
    api.expect("PUT", kSync + "/server")
        .header("content-type", "application/json")
        .body(R"({"encryption":"starttls","host":"imap.old","port":65535})")
        .respond_json(200, R"({"encryption":"tls","host":"imap.new","port":1})");
    auto sent = run_harbrix(line);
    ASSERT_EQ(sent.status, 0) << sent.err;
    EXPECT_EQ(sent.out, description + "\n  imap.new:1  tls\n");

    // A 204 carries no server to print, so the client ends with 2, the status for an unreadable
    // answer, and not with 1 as for a refusal.
    api.expect("PUT", kSync + "/server").respond(204);
    auto empty = run_harbrix(line);
    EXPECT_EQ(empty.status, 2);
    EXPECT_EQ(empty.err,
              "harbrix: the API answered the sync source server with 204 and a body this client "
              "could not read\n");
}

// GoogleTest builds a new fixture object for every test, so the temporary directory, the queued
// expectations and the recorded requests never carry over from one test to the next.
class EmailSyncAccount : public ::testing::Test {
protected:
    TempDir dir;
    FakeApi api;

    // Returns the path of a file that only its owner may read or write, whatever the umask. The
    // stream is a temporary that closes at the end of its statement, so the text is on disk before
    // the permissions are set. A second call in the same test overwrites the first file.
    std::string password_file(const std::string& text) {
        auto path = dir.path() / "source-password";
        std::ofstream(path, std::ios::binary) << text;
        std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_write);
        return path.string();
    }
};

// The rows also fix the order of the checks. Blank usernames appear in rows one and three: in row
// one the bad recurrence is reported first, and in row three the missing username is reported
// before the missing password.
TEST_F(EmailSyncAccount, AddRefusesBadSchedulesOptionsAndPasswordsBeforeAnythingIsSent) {
    const std::string file = password_file("s3cret\n");
    const std::string combined = "--mailbox must be a mailbox uuid and --ends-at an ISO 8601 instant: ";
    struct Case {
        std::vector<std::string> options;
        std::string message;  // the whole message, or its start when `prefix`
        // Defaults to false so that rows with a complete message can leave it out. Only the two
        // rows whose message ends in a reason for the rejected field set it.
        bool prefix = false;
    };
    // " until " passes after trimming while "Until" does not, so case matters. A blank --ends-at
    // counts as not given. The last row fails because its instant has no zone offset, and it names
    // no recurrence, so `add` checks the end instant even for the default of once.
    const std::vector<Case> cases = {
        {{"--username", " ", "--mailbox", kMailbox, "--recurrence", "Until"},
         "--recurrence must be once or until (got \"Until\")."},
        {{"--username", "info", "--mailbox", kMailbox, "--recurrence", " until ", "--ends-at", " "},
         "--recurrence until needs --ends-at."},
        {{"--username", " ", "--mailbox", kMailbox}, "account add needs --username and --mailbox."},
        {{"--username", "info", "--mailbox", kMailbox},
         "The password must come from --password-file <path> or --password-stdin; it is never "
         "taken from an argument."},
        {{"--username", "info", "--mailbox", kMailbox, "--password-file", file, "--password-stdin"},
         "Pass the password one way only: --password-file or --password-stdin."},
        {{"--username", "info", "--mailbox", "m-1", "--password-file", file, "--ends-at", "nope"},
         combined + "mailboxUuid: ", true},
        {{"--username", "info", "--mailbox", kMailbox, "--password-file", file, "--ends-at",
          "2026-07-01T00:00:00"},
         combined + "endsAt: ", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> line = account(api, "add", c.options);
        line.push_back("--dry-run");
        auto run = run_harbrix(line);
        EXPECT_EQ(run.status, 2);
        if (c.prefix) {
            // rfind with position 0 can match only at the very start, so a result of 0 means
            // "starts with". The reason that follows the prefix is left open.
            EXPECT_EQ(run.err.rfind("harbrix: " + c.message, 0), 0u) << run.err;
        } else {
            EXPECT_EQ(run.err, "harbrix: " + c.message + "\n");
        }
        // The password from the file must not turn up in any error, including those raised in rows
        // that pass --password-file.
        EXPECT_EQ(run.err.find("s3cret"), std::string::npos);
    }
    EXPECT_TRUE(api.requests().empty());
}

// Each schedule runs twice, first as a dry run and then confirmed, with the same description
// expected both times. Only the request body may contain the password.
TEST_F(EmailSyncAccount, AddSendsTheScheduleAndPasswordButNeverShowsThePassword) {
    struct Case {
        std::vector<std::string> schedule;
        std::string runs;
        std::string body_start;
    };
    // body_start is the opening of the JSON body without its closing brace; the expectation below
    // adds the password and username and closes it. The offset +02:00 is kept as typed and not
    // converted to UTC.
    const std::vector<Case> cases = {
        {{}, "once", R"({"mailboxUuid":")" + kMailbox + R"(","recurrence":"once")"},
         // once keeps its end instant in the body but not in the description
        {{"--recurrence", "once", "--ends-at", " 2026-07-01T00:00:00Z "}, "once",
         R"({"endsAt":"2026-07-01T00:00:00Z","mailboxUuid":")" + kMailbox + R"(","recurrence":"once")"},
        {{"--recurrence", "until", "--ends-at", "2026-07-01T09:30:00+02:00"},
         "until 2026-07-01T09:30:00+02:00",
         R"({"endsAt":"2026-07-01T09:30:00+02:00","mailboxUuid":")" + kMailbox +
             R"(","recurrence":"until")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.runs);
        const std::string description = "Add a sync account for info into mailbox " + kMailbox +
                                        ".\n  It runs " + c.runs + ".";
        std::vector<std::string> line =
            account(api, "add", {"--username", " info ", "--mailbox", " " + kMailbox + " ",
                                 "--password-stdin", "--dry-run"});
        // The schedule goes behind --dry-run, so the flag is no longer the last element and back()
        // cannot be used to replace it.
        line.insert(line.end(), c.schedule.begin(), c.schedule.end());
        auto dry = run_harbrix(line, {.input = "s3cret\n"});
        ASSERT_EQ(dry.status, 0) << dry.err;
        EXPECT_EQ(dry.out, "Would: " + description + kDryRunEnd);

        // Finds --dry-run by counting back over the schedule. With the four strings of the `until`
        // case it is the fifth element from the end; with an empty schedule it is the last one.
        line[line.size() - 1 - c.schedule.size()] = "--confirm";
        // Standard input held "s3cret" plus a newline, but the body has "s3cret": the line end is
        // not part of the password. The username and mailbox lose their surrounding blanks too.
        api.expect("POST", kSync + "/accounts")
            .body(c.body_start + R"(,"sourcePassword":"s3cret","sourceUsername":"info"})")
            .respond_json(201, kAccountAnswer);
        // The input is supplied again because this is a separate run that reads the password for
        // itself.
        auto sent = run_harbrix(line, {.input = "s3cret\n"});
        ASSERT_EQ(sent.status, 0) << sent.err;
        EXPECT_EQ(sent.out, description + "\nDone.\n");
        EXPECT_EQ(sent.out.find("s3cret"), std::string::npos);
    }

    const std::string file = password_file("s3cret\n");
    std::vector<std::string> line =
        account(api, "add", {"--username", "info", "--mailbox", kMailbox, "--password-file", file,
                             "--confirm", "--json"});
    api.expect("POST", kSync + "/accounts").respond_json(201, kAccountAnswer);
    EXPECT_EQ(ordered_json::parse(run_harbrix(line).out)["result"].dump(), kAccountWritten);
    line.pop_back();
    // The same body as before but with 200. Creating an account has to be answered with 201, so
    // the client treats this as unreadable and ends with 2. `change` has it the other way round:
    // 200 is accepted and 201 is not.
    api.expect("POST", kSync + "/accounts").respond_json(200, kAccountAnswer);
    auto wrong = run_harbrix(line);
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err,
              "harbrix: the API answered the sync account with 200 and a body this client could "
              "not read\n");
}

// Unlike `add`, no single field is required here, but at least one must remain after blank values
// are dropped.
TEST_F(EmailSyncAccount, ChangeSendsOnlyWhatItSets) {
    struct Case {
        std::vector<std::string> options;
        std::string input;
        std::string message;
    };
    // In the first row four options are present, yet all of them are blank and count as not given.
    // The second row has an empty standard input, which is an error of its own even in a dry run,
    // so an empty password never reaches the API.
    const std::vector<Case> cases = {
        {{"--username", " ", "--mailbox", "", "--recurrence", " ", "--ends-at", " "}, "",
         "account change needs at least one field."},
        {{"--password-stdin"}, "", "The password read was empty."},
        {{"--recurrence", "weekly"}, "", "--recurrence must be once or until (got \"weekly\")."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> line = account(api, "change", {"a-1"});
        line.insert(line.end(), c.options.begin(), c.options.end());
        line.push_back("--dry-run");
        auto run = run_harbrix(line, {.input = c.input});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "harbrix: " + c.message + "\n");
    }
    auto bad_mailbox = run_harbrix(account(api, "change", {"a-1", "--mailbox", "m-1", "--dry-run"}));
    EXPECT_EQ(bad_mailbox.status, 2);
    EXPECT_EQ(bad_mailbox.err.rfind("harbrix: --mailbox must be a mailbox uuid and --ends-at an "
                                    "ISO 8601 instant: mailboxUuid: ",
                                    0),
              0u);
    EXPECT_TRUE(api.requests().empty());

    // The description does not list the fields that would change.
    EXPECT_EQ(run_harbrix(account(api, "change", {"a-1", "--mailbox", kMailbox, "--dry-run"})).out,
              "Would: Change this sync account." + kDryRunEnd);
    // until alone needs no end instant here.
    api.expect("PATCH", kAccount).body(R"({"recurrence":"until"})").respond_json(200, kAccountAnswer);
    auto sent = run_harbrix(account(api, "change", {"a-1", "--recurrence", "until", "--confirm"}));
    ASSERT_EQ(sent.status, 0) << sent.err;
    EXPECT_EQ(sent.out, "Change this sync account.\nDone.\n");

    // This input has no newline at its end, so a password is read whole with or without one. The
    // body holds just the two fields that were set, with the username trimmed.
    api.expect("PATCH", kAccount)
        .body(R"({"sourcePassword":"n3w","sourceUsername":"info2"})")
        .respond_json(201, kAccountAnswer);
    auto created = run_harbrix(
        account(api, "change", {"a-1", "--username", " info2 ", "--password-stdin", "--confirm"}),
        {.input = "n3w"});
    EXPECT_EQ(created.status, 2);
    EXPECT_EQ(created.err,
              "harbrix: the API answered the sync account with 201 and a body this client could "
              "not read\n");
}

// `start` takes no mailbox, so a bad end instant has its own message here instead of the combined
// one that `add` and `change` use.
TEST_F(EmailSyncAccount, StartDescribesAndSendsItsSchedule) {
    auto tomorrow = run_harbrix(account(api, "start", {"a-1", "--recurrence", "until", "--ends-at",
                                                       "tomorrow", "--dry-run"}));
    EXPECT_EQ(tomorrow.status, 2);
    EXPECT_EQ(tomorrow.err.rfind("harbrix: --ends-at must be an ISO 8601 instant: ", 0), 0u);
    auto no_end = run_harbrix(account(api, "start", {"a-1", "--recurrence", "until", "--dry-run"}));
    EXPECT_EQ(no_end.err, "harbrix: --recurrence until needs --ends-at.\n");
    EXPECT_TRUE(api.requests().empty());

    // With no recurrence given the schedule is once, and the description says so before anything
    // is sent.
    EXPECT_EQ(run_harbrix(account(api, "start", {"a-1"})).err,
              "harbrix: Start this account's scheduled sync (once)." + kNothingSent);
    api.expect("POST", kAccount + "/start")
        .header("content-type", "application/json")
        .body(R"({"recurrence":"once"})")
        .respond_json(202, kQueued);
    auto once = run_harbrix(account(api, "start", {"a-1", "--confirm"}));
    ASSERT_EQ(once.status, 0) << once.err;
    EXPECT_EQ(once.out, "Start this account's scheduled sync (once).\nDone.\n");

    const std::string description =
        "Start this account's scheduled sync (until 2026-07-01T00:00:00Z).";
    std::vector<std::string> until =
        account(api, "start", {"a-1", "--recurrence", "until", "--ends-at", "2026-07-01T00:00:00Z"});
    until.push_back("--dry-run");
    EXPECT_EQ(run_harbrix(until).out, "Would: " + description + kDryRunEnd);
    // Swaps the last flag, so the confirmed run has the same schedule as the dry run. The line
    // keeps --confirm for the 200 case at the end of the test.
    until.back() = "--confirm";
    // The queuedAt value "q" is no instant and is still accepted. The printed line uses the status
    // and startedAt, and "no detail" stands where the attempt has no error to show.
    api.expect("POST", kAccount + "/start")
        .body(R"({"endsAt":"2026-07-01T00:00:00Z","recurrence":"until"})")
        .respond_json(202, R"({"kind":"sync","queuedAt":"q","startedAt":"2026-05-01T10:00:01Z",)"
                           R"("status":"running","uuid":"t-1"})");
    EXPECT_EQ(run_harbrix(until).out,
              description + "\n  running  started 2026-05-01T10:00:01Z  no detail\n");

    // Starting must be answered with 202; the same kind of attempt sent with 200 is rejected as
    // unreadable.
    api.expect("POST", kAccount + "/start").respond_json(200, kQueued);
    auto wrong = run_harbrix(until);
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err,
              "harbrix: the API answered the sync account with 200 and a body this client could "
              "not read\n");
}

TEST_F(EmailSyncAccount, StopAndForgetAreGatedAndPrintTheApisMessage) {
    struct Case {
        std::string verb;
        std::string description;
    };
    const std::vector<Case> cases = {
        {"stop", "Stop this account's scheduled sync. The source credential is kept."},
        {"forget", "Forget this account's source credential and stop future work."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.verb);
        // The second verb begins with the requests of the first already recorded, so the test
        // compares counts instead of asking for an empty list.
        const std::size_t before = api.requests().size();
        auto refused = run_harbrix(account(api, c.verb, {"a-1"}));
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.err, "harbrix: " + c.description + kNothingSent);
        EXPECT_EQ(run_harbrix(account(api, c.verb, {"a-1", "--dry-run"})).out,
                  "Would: " + c.description + kDryRunEnd);
        EXPECT_EQ(api.requests().size(), before);

        // Both verbs post without a body, hence the content length of 0. The two uses are the text
        // run and the --json run. The double space in the message is deliberate: it must come
        // through unchanged.
        api.expect("POST", kAccount + "/" + c.verb)
            .header("content-length", "0")
            .times(2)
            .respond_json(200, R"({"message":"Done  as asked."})");
        EXPECT_EQ(run_harbrix(account(api, c.verb, {"a-1", "--confirm"})).out,
                  c.description + "\nDone  as asked.\n");
        EXPECT_EQ(json_of(run_harbrix(account(api, c.verb, {"a-1", "--confirm", "--json"}))),
                  ordered_json({{"sent", true},
                                {"description", c.description},
                                {"result", {{"message", "Done  as asked."}}}})
                      .dump());
        // A refusal without the field map still reads as the refusal it is.
        api.expect("POST", kAccount + "/" + c.verb).respond_json(422, R"({"message":"Busy."})");
        auto busy = run_harbrix(account(api, c.verb, {"a-1", "--confirm"}));
        EXPECT_EQ(busy.status, 1);
        // Only the first line of the error is fixed; whatever the client prints after it is left
        // open.
        EXPECT_EQ(busy.err.rfind("harbrix: the API refused the sync account with 422\n", 0), 0u)
            << busy.err;
    }
}

// These two verbs have no gate: the plain, --dry-run and --json runs all post, which is why the
// expectation is used three times for each verb.
TEST_F(EmailSyncAccount, SyncAndTestQueueAtOnceWhateverTheWriteFlagsSay) {
    const std::string attempt =
        R"({"copiedMessages":12,"destinationStatus":"running","error":"timed out","kind":"test",)"
        R"("queuedAt":"2026-05-01T10:00:00Z","sourceError":"bad login","sourceStatus":"failed",)"
        R"("status":"failed","uuid":"t-2"})";
    // The answer has copiedMessages 12 but no copiedBytes, and the text then says "nothing copied
    // yet". The JSON run below still gives 12 next to a null copiedBytes. The word "test" comes
    // from the `kind` in the answer, since it is expected for the verb `sync` as well.
    const std::string attempt_text =
        "  test  failed  queued 2026-05-01T10:00:00Z\n"
        "    source: failed  bad login\n"
        "    destination: running\n"
        "  nothing copied yet\n"
        "  error: timed out\n";
    for (std::string verb : {"sync", "test"}) {
        SCOPED_TRACE(verb);
        api.expect("POST", kAccount + "/" + verb)
            .header("content-length", "0")
            .times(3)
            .respond_json(202, attempt);
        EXPECT_EQ(run_harbrix(account(api, verb, {"a-1"})).out, attempt_text);
        EXPECT_EQ(run_harbrix(account(api, verb, {"a-1", "--dry-run"})).out, attempt_text);
        auto json = ordered_json::parse(run_harbrix(account(api, verb, {"a-1", "--json"})).out);
        EXPECT_EQ(json["kind"], "attempt");
        EXPECT_EQ(json["attempt"]["copiedBytes"], nullptr);
        EXPECT_EQ(json["attempt"]["copiedMessages"], 12);
    }
    // With both counts present the copy line is printed in full, and there is no error line
    // because the answer has no error.
    api.expect("POST", kAccount + "/sync")
        .respond_json(202, R"({"copiedBytes":2048,"copiedMessages":3,"kind":"sync","queuedAt":"q",)"
                           R"("status":"succeeded","uuid":"t-3"})");
    EXPECT_EQ(run_harbrix(account(api, "sync", {"a-1"})).out,
              "  sync  succeeded  queued q\n    source: not checked\n    destination: not checked\n"
              "  3 message(s) copied, 2048 byte(s)\n");
    api.expect("POST", kAccount + "/test").respond_json(404, R"({"message":"No."})");
    EXPECT_EQ(run_harbrix(account(api, "test", {"a-1"})).err,
              "harbrix: the API refused the connection test with 404\n");
}

// The review of an accounts CSV and the commit of the rows it accepted.
class EmailSyncCsv : public ::testing::Test {
protected:
    TempDir dir;
    FakeApi api;

    // Written in binary so that the bytes on disk equal `content` exactly. The size limit test and
    // the comparisons of the uploaded file depend on that.
    std::string file(const std::string& name, const std::string& content) {
        auto path = dir.path() / name;
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }
};

// The upload is always called accounts.csv, although the local file is import.csv. The --confirm
// in the first run makes no difference, because a preview commits nothing.
TEST_F(EmailSyncCsv, PreviewUploadsTheFileAsAccountsCsvAndAlignsTheRows) {
    const std::string csv = "username,mailbox\nalice,a@x\n";
    const std::string path = file("import.csv", csv);
    // The review's path encodes ":" and "@".
    api.expect("POST", "/api/v1/c/acme/email/domains/d%3A1%40x/mailbox-sync/csv/preview")
        .header("accept", "application/json")
        .match(multipart_form_is({{"file", "accounts.csv", "text/csv", csv}}))
        .respond_json(200, R"({"rows":[{"line":7,"username":"alice","error":"no such mailbox"},)"
                           R"({"line":12,"username":"bob","mailboxAddress":"bob@x.example","mailboxUuid":"m-2"}]})");
    auto shown = run_harbrix(sync(api, {"csv", "preview", "d:1@x", "--file", path, "--confirm"}));
    ASSERT_EQ(shown.status, 0) << shown.err;
    // The line number is right-aligned to six columns and the username padded to 32: "alice" takes
    // 5 + 27 and "bob" 3 + 29, followed by one space. A row without a mailbox address reads
    // "unmatched" and then gives its error.
    EXPECT_EQ(shown.out, "     7  alice" + std::string(27, ' ') + " unmatched  no such mailbox\n" +
                             "    12  bob" + std::string(29, ' ') + " bob@x.example\n");

    api.expect("POST", kSync + "/csv/preview").times(2).respond_json(200, R"({"rows":[]})");
    EXPECT_EQ(run_harbrix(sync(api, {"csv", "preview", "d-1", "--file", path})).out,
              "No rows in that CSV.\n");
    EXPECT_EQ(json_of(run_harbrix(sync(api, {"csv", "preview", "d-1", "--file", path, "--json"}))),
              R"({"kind":"csv-preview","rows":[]})");

    // The refusal names the field that failed, "file", but not the reason "not a CSV" that the API
    // gave for it.
    api.expect("POST", kSync + "/csv/preview")
        .respond_json(422, R"({"message":"Bad.","errors":{"file":["not a CSV"]}})");
    auto refused = run_harbrix(sync(api, {"csv", "preview", "d-1", "--file", path}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the sync csv preview with 422 in file\n");
}

TEST_F(EmailSyncCsv, APathThatIsNoUsableCsvIsRefusedBeforeAnythingIsSent) {
    const std::string folder = dir.str();
    const std::string missing = (dir.path() / "none.csv").string();
    // The limit is 4194304 bytes inclusive. This file is exactly that size and is uploaded at the
    // end of the test; the next one is a single byte larger and is refused.
    const std::string largest = file("largest.csv", std::string(4194304, 'x'));
    const std::string larger = file("larger.csv", std::string(4194305, 'x'));
    struct Case {
        std::string path;
        std::string message;
    };
    const std::vector<Case> cases = {
        {folder, "The CSV [" + folder + "] is not a regular file."},
        {missing, "The CSV [" + missing + "] is not a regular file."},
        {larger, "The CSV [" + larger + "] is larger than a sync import can be."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto run = run_harbrix(sync(api, {"csv", "preview", "d-1", "--file", c.path}));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "harbrix: " + c.message + "\n");
        // The commit is confirmed and still fails on the file itself, before its review is
        // requested.
        auto commit = run_harbrix(sync(api, {"csv", "commit", "d-1", "--file", c.path, "--confirm"}));
        EXPECT_EQ(commit.err, "harbrix: " + c.message + "\n");
    }
    EXPECT_TRUE(api.requests().empty());
    // The form adds its own boundaries and headers, so the body of a file at the limit is larger
    // than the limit. Accepting it shows that the size check applies to the file and not to the
    // request.
    api.expect("POST", kSync + "/csv/preview")
        .match([](const RecordedRequest& r) { return r.body.size() > 4194304; })
        .respond_json(200, R"({"rows":[]})");
    EXPECT_EQ(run_harbrix(sync(api, {"csv", "preview", "d-1", "--file", largest})).status, 0);
}

// The first dry run names a file that does not exist and an end instant of "later", and still
// succeeds, because neither is examined at that stage. What is checked up front is that `until`
// comes with a non-blank --ends-at.
TEST_F(EmailSyncCsv, CommitIsGatedAndChecksItsScheduleFirst) {
    const std::string missing = (dir.path() / "gone.csv").string();
    const std::string description = "Commit the sync accounts in " + missing +
                                    ", once the API has reviewed it.\n  The review is re-read "
                                    "here and only its accepted rows are committed: ";
    // A dry run reads nothing, not even the file.
    EXPECT_EQ(run_harbrix(sync(api, {"csv", "commit", "d-1", "--file", missing, "--recurrence",
                                     "once", "--ends-at", "later", "--dry-run"}))
                  .out,
              "Would: " + description + "once." + kDryRunEnd);
    EXPECT_EQ(run_harbrix(sync(api, {"csv", "commit", "d-1", "--file", missing})).err,
              "harbrix: " + description + "once." + kNothingSent);
    EXPECT_EQ(run_harbrix(sync(api, {"csv", "commit", "d-1", "--file", missing, "--recurrence",
                                     "until", "--ends-at", "  ", "--dry-run"}))
                  .err,
              "harbrix: --recurrence until needs --ends-at.\n");
    EXPECT_TRUE(api.requests().empty());
}

TEST_F(EmailSyncCsv, CommitSendsTheReviewedBytesWithTheAcceptedRows) {
    const std::string csv = "u,m\nalice,a\nbob,b\ncarol,c\n";
    const std::string path = file("import.csv", csv);
    const std::string review =
        R"({"rows":[{"line":2,"username":"alice","mailboxUuid":"3F1C2D4E5A6B4C7D8E9F0A1B2C3D4E5F","error":"renamed"},)"
        R"({"line":3,"username":"bob","mailboxAddress":"bob@x","error":"no mailbox"},)"
        R"({"line":4,"username":"carol","mailboxAddress":"carol@x","mailboxUuid":"00000000-0000-4000-8000-000000000004"}]})";
    // The commit path carries ":" and "@" as they are, while the preview path for the same domain
    // has them as %3A and %40. The two expectations must keep their different spellings.
    const std::string commit_path = "/api/v1/c/acme/email/domains/d:1@x/mailbox-sync/csv/commit";
    auto commit_form = [&](std::string recurrence, std::optional<std::string> ends_at) {
        std::vector<SentFormPart> parts = {
            {"file", "accounts.csv", "text/csv", csv},
            {"mappings[0][line]", std::nullopt, "", "2"},
            {"mappings[0][mailboxUuid]", std::nullopt, "", kMailbox},
            {"mappings[1][line]", std::nullopt, "", "4"},
            {"mappings[1][mailboxUuid]", std::nullopt, "", "00000000-0000-4000-8000-000000000004"},
            {"recurrence", std::nullopt, "", std::move(recurrence)},
        };
        // The field is absent, not empty, when the schedule has no end.
        if (ends_at) parts.push_back({"endsAt", std::nullopt, "", *ends_at});
        return multipart_form_is(std::move(parts));
    };
    const std::string description = "Commit the sync accounts in " + path +
                                    ", once the API has reviewed it.\n  The review is re-read "
                                    "here and only its accepted rows are committed: ";

    api.expect("POST", "/api/v1/c/acme/email/domains/d%3A1%40x/mailbox-sync/csv/preview")
        .match(multipart_form_is({{"file", "accounts.csv", "text/csv", csv}}))
        .respond_json(200, review);
    // The end instant is rewritten for the form: the typed 2026-07-01T09:30:00+02:00 becomes
    // "2026-07-01 9:30:00.0 +02:00:00", with a space for the T, no leading zero in the hour, a
    // fraction and seconds in the offset. The description printed below keeps the typed form,
    // trimmed.
    api.expect("POST", commit_path)
        .header("authorization", "Bearer t")
        .match(commit_form("until", "2026-07-01 9:30:00.0 +02:00:00"))
        // The text fields carry no Content-Type line at all.
        .match([](const RecordedRequest& r) { return r.body.find("Content-Type: \r\n") == std::string::npos; })
        .respond_json(201, kEmptyOverview);
    auto until = run_harbrix(sync(api, {"csv", "commit", "d:1@x", "--file", path, "--recurrence",
                                        "until", "--ends-at", " 2026-07-01T09:30:00+02:00 ",
                                        "--confirm"}));
    ASSERT_EQ(until.status, 0) << until.err;
    EXPECT_EQ(until.out, description + "until 2026-07-01T09:30:00+02:00.\n" + kEmptyOverviewText);

    // Every commit run asks for its own review, so a second preview answer is needed. The commit
    // itself may be answered with 201, as above, or 200, as here.
    api.expect("POST", "/api/v1/c/acme/email/domains/d%3A1%40x/mailbox-sync/csv/preview")
        .respond_json(200, review);
    api.expect("POST", commit_path).match(commit_form("once", std::nullopt)).respond_json(200, kOverview);
    auto once = run_harbrix(
        sync(api, {"csv", "commit", "d:1@x", "--file", path, "--confirm", "--json"}));
    ASSERT_EQ(once.status, 0) << once.err;
    auto answer = ordered_json::parse(once.out);
    EXPECT_EQ(answer["description"], description + "once.");
    EXPECT_EQ(answer["result"]["server"].dump(),
              R"({"encryption":"starttls","host":"imap.old","port":143})");
}

// One argument line is reused throughout, and every run consumes a preview answer first. Statuses
// follow the usual split: 2 when the client stops after the review, 1 when the API refuses the
// commit.
TEST_F(EmailSyncCsv, CommitFailuresAfterTheReview) {
    const std::string path = file("import.csv", "u\n");
    const std::string preview = kSync + "/csv/preview";
    const std::string commit = kSync + "/csv/commit";
    const std::string url = api.api_url() + "/c/acme/email/domains/d-1/mailbox-sync/csv/commit";
    const std::vector<std::string> line =
        sync(api, {"csv", "commit", "d-1", "--file", path, "--confirm"});

    // The only row has an address but no mailboxUuid, so nothing is left to commit and the run
    // ends without a commit request.
    api.expect("POST", preview)
        .respond_json(200, R"({"rows":[{"line":2,"username":"a","mailboxAddress":"a@x","error":"e"}]})");
    auto none = run_harbrix(line);
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.err, "harbrix: The review accepted no row of that file; nothing was committed.\n");

    const std::string accepted = R"({"rows":[{"line":2,"username":"a","mailboxUuid":")" + kMailbox + R"("}]})";
    // "m-1" is present, so the row passes as accepted, but it is not a uuid. The client stops
    // there and blames the review, not the user's arguments.
    api.expect("POST", preview).respond_json(200, R"({"rows":[{"line":2,"username":"a","mailboxUuid":"m-1"}]})");
    auto odd = run_harbrix(line);
    EXPECT_EQ(odd.status, 2);
    EXPECT_EQ(odd.err.rfind("harbrix: the review named a row this client cannot commit: ", 0), 0u);

    // The schedule is once by default, and its end instant "soon" is rejected only after the
    // review has been fetched. That is why this case needs a preview answer, unlike the same
    // mistake in `account add`.
    api.expect("POST", preview).respond_json(200, accepted);
    std::vector<std::string> bad_end = line;
    bad_end.insert(bad_end.end(), {"--ends-at", "soon"});
    auto late = run_harbrix(bad_end);
    EXPECT_EQ(late.status, 2);
    EXPECT_EQ(late.err.rfind("harbrix: --ends-at must be an ISO 8601 instant: ", 0), 0u);

    // One review for each of the two runs below. Their commit answers are queued separately, each
    // just before its run.
    api.expect("POST", preview).times(2).respond_json(200, accepted);
    api.expect("POST", commit).respond_json(422, R"({"message":"Too   many\n rows"})");
    auto refused = run_harbrix(line);
    EXPECT_EQ(refused.status, 1);
    // Runs of blanks and the newline in the API's message shrink to single spaces, so "Too
    // many\n rows" fits on one line as "Too many rows".
    EXPECT_EQ(refused.err, "harbrix: the API refused POST " + url + " with 422: Too many rows\n");
    api.expect("POST", commit).respond(500, "oops");
    auto broken = run_harbrix(line);
    EXPECT_EQ(broken.status, 1);
    // The body "oops" is not JSON and has no message to quote, so the error stops after the
    // status.
    EXPECT_EQ(broken.err, "harbrix: the API refused POST " + url + " with 500\n");
}

}  // namespace
}  // namespace email_sync_test
}  // namespace harbrix::testing
