// `harbrix backups` (the status report and the fresh backup requests) and `harbrix
// backup-destination` (show and remove), against the fake API.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace backups_status_test {
namespace {

using nlohmann::ordered_json;

// Runs the backup commands through run_harbrix against a FakeApi and compares exit status,
// standard output and error text with literals. A test registers the request it expects, then runs
// the command with args(api, ...); a path is registered again once earlier runs have used up its
// previous answer, so the order of statements matters. The cases share one exit code scheme: 1
// when the API refuses with a 4xx, 2 for usage errors, unconfirmed writes and answers the client
// can't read. Text output replaces absent values with words, while JSON output keeps them as null.
const std::string kDestination = "/api/v1/c/acme/hosting/backup-destination";

// Leaves out the top-level lastSuccessAt, and on the db track both application and lastSuccessAt,
// so one body exercises the text fallbacks and the JSON nulls together.
const std::string kBackupStatus =
    R"({"clientCopy":{"destinationArmed":true,"destinationConfigured":true,"failure":"","state":"copied"},)"
    R"("environmentUuid":"env-1","recovery":"Restore within 4 hours","tracks":[)"
    R"({"detail":"nightly dump","kind":"database","name":"db","state":"ready"},)"
    R"({"application":"shop","detail":"hourly","kind":"files","lastSuccessAt":"2026-12-01T10:00:00Z",)"
    R"("name":"files","state":"failed"}]})";

TEST(BackupStatus, TextAndJsonOfTheStatus) {
    FakeApi api;
    // Answers twice because the same record is fetched once for the text run and once for the
    // --json run.
    api.expect("GET", kEnvironment + "/backups")
        .header("accept", "application/json")
        .times(2)
        .respond_json(200, kBackupStatus);
    auto text = run_harbrix(args(api, {"backups", "env-1"}));
    EXPECT_EQ(text.err, "");
    // The absent lastSuccessAt reads as "never" and the db track's absent application as "the
    // environment". The empty failure string adds nothing after "copied"; a non-empty one would
    // append a "failure:" part.
    EXPECT_EQ(text.out,
              "Recovery: Restore within 4 hours\n"
              "Last success: never\n"
              "own bucket   copied\n"
              "Tracks (2):\n"
              "  db  database  the environment  last success never  nightly dump\n"
              "  files  files  shop  last success 2026-12-01T10:00:00Z  hourly\n");
    // Parsing into ordered_json keeps members in the order they were printed, so the dump below
    // checks order and values while ignoring whitespace.
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "backups", "env-1"})).out);
    // The record itself, every member in declared order, absent ones as null.
    EXPECT_EQ(json.dump(),
              R"({"clientCopy":{"attemptedAt":null,"bytes":null,"completedAt":null,"destinationArmed":true,)"
              R"("destinationConfigured":true,"failure":"","objects":null,"state":"copied"},"environmentUuid":"env-1",)"
              R"("lastSuccessAt":null,"recovery":"Restore within 4 hours","tracks":[{"application":null,)"
              R"("detail":"nightly dump","kind":"database","lastAttemptAt":null,"lastSuccessAt":null,"name":"db",)"
              R"("schedule":null,"state":"ready"},{"application":"shop","detail":"hourly","kind":"files",)"
              R"("lastAttemptAt":null,"lastSuccessAt":"2026-12-01T10:00:00Z","name":"files","schedule":null,)"
              R"("state":"failed"}]})");
}

TEST(BackupStatus, OwnBucketLinesAndNoTracks) {
    struct Case {
        // A raw JSON fragment with its own trailing comma, spliced in right after the opening
        // brace. An empty string therefore leaves clientCopy out and the body is still valid JSON.
        std::string copy;
        std::string line;
    };
    // A missing clientCopy and an explicit null must give the same line. The third case has a
    // non-empty failure, so "failed" is followed by "failure: denied".
    const Case cases[] = {
        {"", "own bucket   not configured; backups are written to the platform's bucket only"},
        {R"("clientCopy":null,)", "own bucket   not configured; backups are written to the platform's bucket only"},
        {R"("clientCopy":{"destinationArmed":false,"destinationConfigured":true,"failure":"denied","state":"failed"},)",
         "own bucket   failed  failure: denied"},
    };
    for (const Case& c : cases) {
        // A new fake API per case keeps one case's expectation from answering the next one.
        FakeApi api;
        // "yesterday" is not a timestamp, yet it is expected back unchanged: the text report
        // prints lastSuccessAt as received. The empty tracks array replaces the "Tracks (n):"
        // block with a single sentence.
        api.expect("GET", kEnvironment + "/backups")
            .respond_json(200, "{" + c.copy +
                                   R"("environmentUuid":"env-1","lastSuccessAt":"yesterday","recovery":"r","tracks":[]})");
        EXPECT_EQ(run_harbrix(args(api, {"backups", "env-1"})).out,
                  "Recovery: r\nLast success: yesterday\n" + c.line + "\nNo backup tracks recorded.\n")
            << c.copy;
    }
}

TEST(BackupStatus, UsageAndFailures) {
    FakeApi api;
    // Runs before any expectation is registered: the missing environment argument has to be caught
    // from the command line, with status 2.
    auto usage = run_harbrix(args(api, {"backups"}));
    EXPECT_EQ(usage.status, 2);
    EXPECT_EQ(usage.err, "harbrix: Usage: harbrix backups <environment-uuid> --company <slug>\n");

    // 204 is a success code but carries no record to report, so it counts as an unreadable answer
    // with status 2, not as a refusal with status 1.
    api.expect("GET", kEnvironment + "/backups").respond(204);
    auto no_content = run_harbrix(args(api, {"backups", "env-1"}));
    EXPECT_EQ(no_content.status, 2);
    EXPECT_EQ(no_content.err, "harbrix: the API answered environment env-1 backups with 204 and a body this client "
                              "could not read\n");

    // The X-Request-Id value ends up on a second error line. The API's own message is not part of
    // the expected text.
    api.expect("GET", kEnvironment + "/backups")
        .respond_json(404, R"({"message":"No such environment."})", {{"X-Request-Id", "r-4"}});
    auto missing = run_harbrix(args(api, {"backups", "env-1"}));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "harbrix: the API refused environment env-1 backups with 404\nRequest r-4\n");

    // Well-formed JSON with status 200 still fails when a required member is absent, and the error
    // then adds the member's name after a colon.
    api.expect("GET", kEnvironment + "/backups").respond_json(200, R"({"environmentUuid":"env-1","tracks":[]})");
    auto unreadable = run_harbrix(args(api, {"backups", "env-1"}));
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_EQ(unreadable.err, "harbrix: the API answered environment env-1 backups with 200 and a body this client "
                              "could not read: the body carried no `recovery` field\n");
}

// Has neither completedAt nor failureReason, whereas the failed record below has both, its reason
// being an empty string. The list test relies on that difference between absent and empty.
const std::string kRunning = R"({"requestedAt":"2026-12-01T09:00:00Z","status":"running","uuid":"req-1"})";
const std::string kFailed =
    R"({"completedAt":"2026-12-01T09:30:00Z","failureReason":"","requestedAt":"2026-12-01T09:00:00Z",)"
    R"("status":"failed","uuid":"req-2"})";

TEST(BackupRequests, ListShowAndTheirWords) {
    FakeApi api;
    api.expect("GET", kEnvironment + "/backup-requests")
        .times(2)
        .respond_json(200, R"({"requests":[)" + kRunning + "," + kFailed + "]}");
    // The status "running" is worded "in progress", and a missing completedAt becomes "finished
    // not yet". A reason line is printed when failureReason is present, so the empty reason of
    // req-2 yields a line of two spaces, while req-1 gets no such line.
    EXPECT_EQ(run_harbrix(args(api, {"backups", "requests", "env-1"})).out,
              "request  req-1  in progress\n  asked 2026-12-01T09:00:00Z  finished not yet\n"
              "request  req-2  failed\n  asked 2026-12-01T09:00:00Z  finished 2026-12-01T09:30:00Z\n  \n");
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "backups", "requests", "env-1"})).out);
    EXPECT_EQ(json["kind"], "requests");
    EXPECT_EQ(json["page"]["requests"][0].dump(),
              R"({"completedAt":null,"failureReason":null,"requestedAt":"2026-12-01T09:00:00Z","status":"running",)"
              R"("uuid":"req-1"})");

    // The empty list has its own sentence in text mode, but JSON keeps the usual kind and page
    // wrapper around an empty array. The JSON is compared unparsed here, which also fixes the
    // two-space indent and the final newline.
    api.expect("GET", kEnvironment + "/backup-requests").times(2).respond_json(200, R"({"requests":[]})");
    EXPECT_EQ(run_harbrix(args(api, {"backups", "requests", "env-1"})).out,
              "No fresh backups have been asked for from this environment.\n");
    EXPECT_EQ(run_harbrix(args(api, {"--json", "backups", "requests", "env-1"})).out,
              "{\n  \"kind\": \"requests\",\n  \"page\": {\n    \"requests\": []\n  }\n}\n");

    // The subcommand's own environment is used; the request names the failure.
    api.expect("GET", kEnvironment + "/backup-requests/req%2F9").respond_json(404, R"({"message":"No."})");
    auto missing = run_harbrix(args(api, {"backups", "request-show", "env-1", "req/9"}));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "harbrix: the API refused backup request req/9 with 404\n");

    // A single request is wrapped as "request" under kind "request", unlike the list, which sits
    // under "page".
    api.expect("GET", kEnvironment + "/backup-requests/req-3")
        .respond_json(200, R"({"requestedAt":"t","status":"pending","uuid":"req-3"})");
    auto shown = ordered_json::parse(run_harbrix(args(api, {"--json", "backups", "request-show", "env-1", "req-3"})).out);
    EXPECT_EQ(shown["kind"], "request");
    EXPECT_EQ(shown["request"]["status"], "pending");
}

TEST(BackupRequest, GateDryRunAndSend) {
    // The same sentence is expected in the refusal, the dry run and the confirmed run, so what the
    // user is warned about matches what is later reported as done.
    const std::string description =
        "Ask for a fresh backup of environment env-1: a new capture of its application files and managed "
        "databases, copied to the company's own armed bucket.";
    FakeApi api;
    // Without --confirm the command stops with status 2 and explains what it would have done. No
    // POST is registered at this point.
    auto refused = run_harbrix(args(api, {"backups", "request", "env-1"}));
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "harbrix: " + description + kNothingSent);

    // Passing --dry-run and --confirm together checks precedence: the dry run wins and "sent" is
    // false.
    auto dry = run_harbrix(args(api, {"--json", "--dry-run", "--confirm", "backups", "request", "env-1"}));
    auto dry_json = ordered_json::parse(dry.out);
    EXPECT_EQ(dry_json.dump(), ordered_json({{"kind", "request-write"},
                                             {"outcome", {{"sent", false}, {"description", description}}}})
                                   .dump());

    // The POST has no body, so its length must be 0 and it must have no content type. The lambda
    // checks for the header's absence.
    api.expect("POST", kEnvironment + "/backup-requests")
        .header("content-length", "0")
        .match([](const RecordedRequest& r) { return !r.header("content-type"); })
        .respond_json(201, R"({"requestedAt":"2026-12-01T09:00:00Z","status":"pending","uuid":"req-4"})");
    EXPECT_EQ(run_harbrix(args(api, {"--confirm", "backups", "request", "env-1"})).out,
              description + "\nrequest  req-4  queued\n  asked 2026-12-01T09:00:00Z  finished not yet\n");

    // The body is a readable request record; the status alone makes this fail, since creating a
    // request is expected to answer 201, not 200.
    api.expect("POST", kEnvironment + "/backup-requests").respond_json(200, kRunning);
    auto wrong_status = run_harbrix(args(api, {"--confirm", "backups", "request", "env-1"}));
    EXPECT_EQ(wrong_status.status, 2);
    EXPECT_EQ(wrong_status.err, "harbrix: the API answered environment env-1 fresh backup with 200 and a body this "
                                "client could not read\n");
}

TEST(BackupDestination, ShowBareAndNamed) {
    // Endpoint and region are left out on purpose; the text shows them as "the default endpoint"
    // and "none".
    const std::string configured =
        R"({"accessKeyHint":"WXYZ","armed":true,"bucket":"copies","configured":true,"prefix":"harbrix"})";
    FakeApi api;
    api.expect("GET", kDestination).times(2).respond_json(200, configured);
    const std::string text = "Own backup bucket: configured  armed: true\n  bucket    copies\n"
                             "  endpoint  the default endpoint\n  region    none\n  prefix    harbrix\n"
                             "  key hint  WXYZ\n";
    // The bare command and "show" must print the same text, hence the two answers registered
    // above.
    EXPECT_EQ(run_harbrix(args(api, {"backup-destination"})).out, text);
    EXPECT_EQ(run_harbrix(args(api, {"backup-destination", "show"})).out, text);

    // With configured false the text is one sentence and ignores the bucket, though the JSON form
    // still reports bucket "b" and gives the absent members as null.
    api.expect("GET", kDestination).times(2).respond_json(200, R"({"armed":false,"bucket":"b","configured":false})");
    EXPECT_EQ(run_harbrix(args(api, {"backup-destination", "show"})).out, "Own backup bucket: not configured.\n");
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "backup-destination"})).out);
    EXPECT_EQ(json.dump(),
              R"({"kind":"destination","destination":{"accessKeyHint":null,"armed":false,"bucket":"b",)"
              R"("configured":false,"endpoint":null,"prefix":null,"region":null,"updatedAt":null}})");

    api.expect("GET", kDestination).respond_json(403, R"({"message":"Forbidden."})");
    auto forbidden = run_harbrix(args(api, {"backup-destination"}));
    EXPECT_EQ(forbidden.status, 1);
    EXPECT_EQ(forbidden.err, "harbrix: the API refused the backup destination with 403\n");
}

TEST(BackupDestination, Remove) {
    const std::string paragraph =
        "Remove this company's own backup destination. Copies already written there stay in the bucket; our own "
        "copy and its retention are unaffected.";
    FakeApi api;
    auto refused = run_harbrix(args(api, {"backup-destination", "remove"}));
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "harbrix: " + paragraph + kNothingSent);

    // Has no trailing newline because the JSON form carries this exact text as its description;
    // the text form adds the newline itself.
    const std::string dry_text = "Would: " + paragraph + "\nNothing was sent (--dry-run).";
    EXPECT_EQ(run_harbrix(args(api, {"--dry-run", "backup-destination", "remove"})).out, dry_text + "\n");
    auto dry_json = ordered_json::parse(run_harbrix(args(api, {"--json", "--dry-run", "backup-destination", "remove"})).out);
    EXPECT_EQ(dry_json.dump(), ordered_json({{"kind", "destination-removed"}, {"description", dry_text}}).dump());

    // An empty 204 is the successful answer to a removal, the reverse of the status report, where
    // 204 is unreadable.
    api.expect("DELETE", kDestination).respond(204);
    EXPECT_EQ(run_harbrix(args(api, {"--confirm", "backup-destination", "remove"})).out,
              "Removed the company's own backup destination.\n");

    struct Case {
        int status;
        int exit;
        std::string err;
    };
    // A 200 with a body is not accepted as proof of removal and exits with 2, while a 409 is a
    // plain refusal and exits with 1. In both cases standard output stays empty, so a failed
    // removal is not announced as done.
    const Case cases[] = {
        {200, 2, "harbrix: the API answered the backup destination with 200 and a body this client could not read\n"},
        {409, 1, "harbrix: the API refused the backup destination with 409\n"},
    };
    for (const Case& c : cases) {
        api.expect("DELETE", kDestination).respond_json(c.status, R"({"message":"m"})");
        auto failed = run_harbrix(args(api, {"--confirm", "backup-destination", "remove"}));
        EXPECT_EQ(failed.status, c.exit) << c.status;
        EXPECT_EQ(failed.out, "") << c.status;
        EXPECT_EQ(failed.err, c.err) << c.status;
    }
}

// The secret key comes from a file or standard input, trimmed, and reaches the body only.
TEST(BackupDestination, SetReadsTheSecretFirstAndSendsTheSerializedEndpoint) {
    TempDir dir;
    const std::string secret = (dir.path() / "secret").string();
    {
        // Binary mode keeps the \r\n bytes as written on any platform, so the trimming is tested
        // on known input. The enclosing block closes the file, which flushes it before the command
        // reads it.
        std::ofstream file(secret, std::ios::binary);
        file << "  s3cr3t-KEY \r\n";
    }
    // The description shows the endpoint as typed, spaces and capitals included, while the request
    // below carries the serialized form: lower-case scheme and host, default port 443 dropped,
    // path "/" added. The prefix "  backups " is trimmed, and the key id AKIAABCDWXYZ is shortened
    // to its last four characters.
    const std::string description =
        "Point this company's backups at copies in eu-1 ( HTTPS://S3.Example.COM:443 ), under backups/, using key "
        "WXYZ, left disarmed.";
    FakeApi api;
    // One PUT is registered for three runs, since the refused run and the dry run must not send
    // anything.
    api.expect("PUT", kDestination)
        .header("content-type", "application/json")
        .body(R"({"accessKeyId":"AKIAABCDWXYZ","armed":false,"bucket":"copies",)"
              R"("endpoint":"https://s3.example.com/","prefix":"backups","region":"eu-1",)"
              R"("secretAccessKey":"s3cr3t-KEY"})")
        .respond_json(200, R"({"accessKeyHint":"WXYZ","armed":false,"bucket":"copies","configured":true,)"
                           R"("endpoint":"https://s3.example.com/","prefix":"backups","region":"eu-1"})");
    // Puts the global flags before the subcommand and the varying options after the fixed ones, so
    // the three runs differ in their flags alone.
    auto set = [&](std::initializer_list<std::string> flags, std::vector<std::string> tail = {}) {
        std::vector<std::string> all = args(api, flags);
        for (const char* word : {"backup-destination", "set", "--endpoint", " HTTPS://S3.Example.COM:443 ",
                                 "--bucket", "copies", "--region", "eu-1", "--access-key-id", "AKIAABCDWXYZ"}) {
            all.emplace_back(word);
        }
        all.insert(all.end(), tail.begin(), tail.end());
        return run_harbrix(all);
    };
    const std::vector<std::string> from_file{"--secret-key-file", secret, "--prefix", "  backups "};

    auto refused = set({}, from_file);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "harbrix: " + description + kNothingSent);
    auto dry = set({"--dry-run"}, from_file);
    EXPECT_EQ(dry.out, "Would: " + description + "\nNothing was sent (--dry-run).\n");
    auto sent = set({"--confirm"}, from_file);
    EXPECT_EQ(sent.err, "");
    EXPECT_EQ(sent.out, description +
                            "\nOwn backup bucket: configured  armed: false\n  bucket    copies\n"
                            "  endpoint  https://s3.example.com/\n  region    eu-1\n  prefix    backups\n"
                            "  key hint  WXYZ\n");
    // Looks through both output streams of all three runs. The search text is just the first part
    // of the key, so a partly printed key would be caught too.
    for (const auto& run : {refused, dry, sent}) {
        EXPECT_EQ((run.out + run.err).find("s3cr3t"), std::string::npos) << "the secret is never shown";
    }

    // Armed, no prefix (blank counts as none), the key from standard input, a JSON answer.
    api.expect("PUT", kDestination)
        .body(R"({"accessKeyId":"AKIAABCDWXYZ","armed":true,"bucket":"copies","endpoint":"https://s3.example.com/",)"
              R"("prefix":null,"region":"eu-1","secretAccessKey":"from-stdin"})")
        .respond_json(200, R"({"armed":true,"bucket":"copies","configured":true})");
    std::vector<std::string> all = args(api, {"--json", "--confirm"});
    for (const char* word : {"backup-destination", "set", "--endpoint", "https://s3.example.com", "--bucket", "copies",
                             "--region", "eu-1", "--access-key-id", "AKIAABCDWXYZ", "--secret-key-stdin", "--prefix",
                             "   ", "--arm"}) {
        all.emplace_back(word);
    }
    // The newline after the key must be trimmed, as the expected body holds "from-stdin" without
    // it.
    auto json = run_harbrix(all, {.input = "from-stdin\n"});
    EXPECT_EQ(json.err, "");
    // Without a prefix the "under ..." part disappears, and --arm changes the ending to "and start
    // copying to it". The result reflects the API's answer, not the request: endpoint and region
    // were sent, but are null here because the answer omits them.
    EXPECT_EQ(ordered_json::parse(json.out).dump(),
              R"({"kind":"destination-write","outcome":{"sent":true,"description":"Point this company's backups at )"
              R"(copies in eu-1 (https://s3.example.com), using key WXYZ, and start copying to it.","result":)"
              R"({"accessKeyHint":null,"armed":true,"bucket":"copies","configured":true,"endpoint":null,)"
              R"("prefix":null,"region":null,"updatedAt":null}}})");
}

TEST(BackupDestination, SetRefusesBeforeSending) {
    TempDir dir;
    const std::string secret = (dir.path() / "secret").string();
    // The temporary stream is destroyed at the end of the statement, so the file is closed and
    // complete before a command reads it.
    std::ofstream(secret) << "k\n";
    FakeApi api;
    // Runs everything with --dry-run, so even the input that passes validation must not cause a
    // request.
    auto set = [&](std::vector<std::string> tail) {
        std::vector<std::string> all = args(api, {"--dry-run"});
        for (const char* word : {"backup-destination", "set", "--bucket", "b", "--region", "r", "--access-key-id", "abc"}) {
            all.emplace_back(word);
        }
        all.insert(all.end(), tail.begin(), tail.end());
        return run_harbrix(all);
    };
    // No secret source fails before the endpoint is looked at, even under --dry-run.
    auto no_secret = set({"--endpoint", "not a url"});
    // Checks fragments of the message to prove the order: the missing secret option is named, and
    // the bad endpoint given in the same command is not mentioned.
    EXPECT_EQ(no_secret.status, 2);
    EXPECT_NE(no_secret.err.find("--secret-key-file"), std::string::npos) << no_secret.err;
    EXPECT_EQ(no_secret.err.find("is not a URL"), std::string::npos) << no_secret.err;

    // A host name without a scheme is rejected, not completed with https. The brackets mark
    // exactly which value was read.
    auto bare_host = set({"--endpoint", "s3.example.com", "--secret-key-file", secret});
    EXPECT_EQ(bare_host.status, 2);
    EXPECT_EQ(bare_host.err, "harbrix: --endpoint [s3.example.com] is not a URL.\n");

    // The key id "abc" has fewer than four characters, so the description shows it whole instead
    // of taking the last four.
    auto short_key = set({"--endpoint", "https://x.test", "--secret-key-file", secret});
    EXPECT_EQ(short_key.status, 0);
    EXPECT_EQ(short_key.out,
              "Would: Point this company's backups at b in r (https://x.test), using key abc, left disarmed.\n"
              "Nothing was sent (--dry-run).\n");
    // Covers all three runs above: neither the two rejected commands nor the accepted dry run
    // reached the API.
    EXPECT_TRUE(api.requests().empty());
}

}  // namespace
}  // namespace backups_status_test
}  // namespace harbrix::testing
