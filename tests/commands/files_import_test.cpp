// `harbrix files import` against the fake API: the start from a saved connection (by UUID or by
// name) and from a one-off source, its refusals, its dry-run preview and its conflict; the
// list, the status read, the five control writes and the schedule change. The waits of
// `status --wait` and `--preview-deletes` run in process on a hand-moved clock
// (tests/unit/commands/file_import_wait_test.cpp).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace files_import_test {
namespace {

using nlohmann::ordered_json;

// Serves both as the `--environment` value and as part of the paths below, so a stub is matched
// only when the command carries the flag into the URL unchanged.
const std::string kImportEnvironment = "7d1e3f5a-9b2c-4d6e-8f0a-1b3c5d7e9f20";
const std::string kApplication = "0b6f7c1e-3d2a-4c55-9a0e-5f1d2c3b4a59";
// The UUID shape matters: `--connection` with this value is sent on as it stands, while a plain
// name such as "old" first costs a read of the connection list.
const std::string kConnection = "5a4b3c2d-1e0f-4a9b-8c7d-6e5f4a3b2c1d";
// Built from kImportEnvironment, so it has to stay below it: namespace constants in one source
// file are initialised from top to bottom. Requests about one import append "/imp-1", and the
// control writes a verb after that.
const std::string kImports = "/api/v1/c/acme/hosting/environments/" + kImportEnvironment + "/file-imports";
const std::string kConnections = "/api/v1/c/acme/hosting/provider/connections";
// Distinctive enough to be searched for in output. Tests place it in files, on standard input, in
// an address and in an API error, then check that what is printed does not hold it.
const std::string kSecret = "s3cr3t-Pass";
// The tail of a refusal at the confirm gate, put after the sentence that describes the change. It
// brings its own blank line and final newline, so expectations built with it must not add another.
const std::string kUnconfirmed =
    "\n\nNothing was sent. Pass --confirm to make this change, or --dry-run to see it without making it.\n";

// `over` is pasted in after the last member, so it has to begin with a comma to keep the JSON
// valid. The default has no patterns, which the schedule tests rely on to reach the "needs at
// least one" refusal.
std::string schedule_json(const std::string& over = "") {
    return R"({"failedRuns":0,"nextRuns":[],"patterns":[],"summary":"once","type":"once")" + over + "}";
}

// One import; `members` are laid in before the closing brace.
std::string job(const std::string& state, const std::string& members = "", const std::string& schedule = "") {
    // `members` needs a leading comma for the same reason as in schedule_json. An empty `schedule`
    // means the one-time default; otherwise it must be a whole JSON object. The values fixed here
    // (uuid, mode, host, paths, attempts) are repeated in job_text, so change the two together.
    return R"({"application":")" + kApplication + R"(","attempts":0,"createdAt":"2026-01-01T00:00:00Z",)"
           R"("destinationPath":"/","environment":")" + kImportEnvironment + R"(","events":[],"mode":"copy","runs":[],)"
           R"("schedule":)" + (schedule.empty() ? schedule_json() : schedule) +
           R"(,"sourceHost":"old.example","sourcePath":"/www","state":")" + state +
           R"(","uuid":"imp-1","withoutUndoPoint":false)" + members + "}";
}

// What the client prints for job(state). There is no final newline, because the list test joins
// two of these; callers add their own.
std::string job_text(const std::string& state) { return "  imp-1  copy  old.example:/www -> /\n  " + state + ", attempt 0"; }

// Supplies the required flags, so a test states only what it is about. The tail goes last, which
// means that `--json` passed through here also proves that flag is accepted after the subcommand.
std::vector<std::string> start_args(const FakeApi& api, std::initializer_list<std::string> tail) {
    std::vector<std::string> all = args(api, {"files", "import", "start", "--environment", kImportEnvironment,
                                              "--application", kApplication, "--to", "/"});
    all.insert(all.end(), tail);
    return all;
}

// The suggested command repeats company and environment, so that it can be run as printed without
// relying on defaults. The import itself follows in the same form as the status read prints it.
std::string started_text(const std::string& state) {
    return "Started file import imp-1. Follow it with `harbrix files import status imp-1 --company acme "
           "--environment " + kImportEnvironment + " --wait`.\n" + job_text(state) + "\n";
}

// The stream is a temporary, destroyed at the end of its statement, so the content is flushed and
// closed before the permissions change. Setting permissions replaces the old bits, which leaves
// read and write for the owner and nothing for group or others.
std::string private_file(const TempDir& dir, const std::string& name, const std::string& content) {
    const std::filesystem::path path = dir.path() / name;
    std::ofstream(path) << content;
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    return path.string();
}

// A saved connection as the list answers it.
std::string connection(const std::string& name_member, const std::string& uuid) {
    // `name_member` is raw JSON laid in before "port", so it must end in a comma. An empty string
    // gives a connection without a name, and the same slot carries `revokedAt` for a revoked one.
    return R"({"connections":2,"createdAt":"t0","credentialType":"password","credentialVersion":1,"encrypted":true,)"
           R"("hasCredential":true,"host":"old.example","hostImports":1,"kind":"sftp",)" + name_member +
           R"("port":22,"retention":"saved","startPath":"/","status":"verified","updatedAt":"t0","username":"u",)"
           R"("uuid":")" + uuid + R"("})";
}

// Only the POST is stubbed, so a read of the connection list would have nothing to answer it. That
// is how the test shows that a UUID needs no lookup.
TEST(FileImportStart, FromASavedConnectionGivenByUuidSendsOneRequest) {
    FakeApi api;
    // The members are in alphabetical order. `dryRun` and `sourcePath` are sent even when no flag
    // sets them, the latter as null, while mode, limits and undo point choice are left out until a
    // flag asks for them.
    api.expect("POST", kImports)
        .header("content-type", "application/json")
        .body(R"({"application":")" + kApplication + R"(","connection":")" + kConnection +
              R"(","destinationPath":"/","dryRun":false,"schedule":{"type":"once"},"sourcePath":null})")
        .respond_json(201, job("queued"));
    // The spaces around the UUID must be trimmed before it is recognised and sent: the expected
    // body holds it without them.
    auto run = run_harbrix(start_args(api, {"--connection", " " + kConnection + " ", "--confirm"}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, started_text("queued"));

    // A stub answers one request unless `times` says otherwise, so the second run needs its own.
    // It leaves the body unchecked, since only the JSON output matters here.
    api.expect("POST", kImports).respond_json(201, job("queued"));
    auto json = run_harbrix(start_args(api, {"--json", "--connection", kConnection, "--confirm"}));
    auto answer = ordered_json::parse(json.out);
    // ordered_json keeps members in the order they were printed. The plain json type would sort
    // them to company, import, kind, and this check of the order would then fail.
    EXPECT_EQ(keys_of(answer), (std::vector<std::string>{"kind", "company", "import"}));
    EXPECT_EQ(answer["kind"], "file-import-started");
    EXPECT_EQ(answer["company"], "acme");
    EXPECT_EQ(answer["import"]["uuid"], "imp-1");
    // The fixture holds 14 members and the output 24, so the client writes out the ones the API
    // left off as well. A script can then rely on the same set of keys whatever the import's
    // state.
    EXPECT_EQ(answer["import"].size(), 24u);
    api.verify();
}

// The import is started once the API answers: an answer lost on standard output says so, since
// its status alone tells a script that nothing was done.
TEST(FileImportStart, AStartedImportWhoseAnswerIsLostSaysItWasStarted) {
    FakeApi api;
    api.expect("POST", kImports).respond_json(201, job("queued"));
    // The shell takes the binary as `$0` and the arguments as `"$@"`, so none of them needs
    // quoting. Writes to /dev/full fail with "No space left on device". The exit status goes to
    // standard error because the script itself ends with the status of `echo`.
    std::vector<std::string> argv = {"-c", "\"$0\" \"$@\" > /dev/full; echo \"status $?\" >&2",
                                     harbrix_binary()};
    // These must follow the binary in `argv`: the first word after the script becomes `$0`, and
    // the rest become the arguments.
    const auto line = start_args(api, {"--connection", kConnection, "--confirm"});
    argv.insert(argv.end(), line.begin(), line.end());
    const auto run = run_program("sh", argv);
    // `echo` runs once the client has exited, so the status line comes last. Status 2 is also what
    // a refusal before sending gives, hence the words "the change was made" to tell the two apart.
    EXPECT_EQ(run.err,
              "harbrix: could not write the answer to standard output: No space left on device; "
              "the change was made.\nstatus 2\n");
    api.verify();
}

// The list holds four connections and one right answer. The first "old" is revoked, the second has
// no name, "Old" differs in case, and the last one matches. Picking another would put a different
// UUID in the POST body.
TEST(FileImportStart, ByNameWithMirrorLimitsScheduleAndNoUndoPoint) {
    FakeApi api;
    api.expect("GET", kConnections)
        .query("")
        .respond_json(200, "[" + connection(R"("name":"old","revokedAt":"2026-01-01",)",
                                            "11111111-1111-4111-8111-111111111111") +
                               "," + connection("", "22222222-2222-4222-8222-222222222222") + "," +
                               connection(R"("name":"Old",)", "33333333-3333-4333-8333-333333333333") + "," +
                               connection(R"("name":"old",)", kConnection) + "]");
    // The gentle preset becomes `connections` 1 and `requestsPerSecond` 2. The schedule is trimmed
    // and sent as type cron in UTC, although no timezone was given, and `--max-delete 40` arrives
    // as a number. `--from " /www "` is trimmed too.
    api.expect("POST", kImports)
        .body(R"({"application":")" + kApplication + R"(","connection":")" + kConnection +
              R"(","connections":1,"destinationPath":"/","dryRun":false,"maxDelete":40,"mode":"mirror",)"
              R"("requestsPerSecond":2,"schedule":{"patterns":["0 2 * * *"],"timezone":"UTC","type":"cron"},)"
              R"("sourcePath":"/www","withoutUndoPoint":true})")
        .respond_json(201, job("scheduled"));
    auto run = run_harbrix(start_args(api, {"--connection", "old", "--from", " /www ", "--mirror", "--max-delete",
                                            "40", "--preset", "gentle", "--schedule", " 0 2 * * * ",
                                            "--without-undo-point", "--confirm"}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, started_text("scheduled"));
    api.verify();
}

// There is no POST stub, so a start sent in spite of the failed lookup would not be answered as a
// success. The two halves differ in exit status: 2 when the client finds no match, 1 when the API
// refuses the read.
TEST(FileImportStart, AnUnknownOrRevokedNameIsRefusedAfterTheListRead) {
    FakeApi api;
    api.expect("GET", kConnections)
        .respond_json(200, "[" + connection(R"("name":"old","revokedAt":"2026-01-01",)", kConnection) + "]");
    // The name does match an entry, but that entry is revoked, so the message is the same as for a
    // name that does not exist.
    auto run = run_harbrix(start_args(api, {"--connection", "old", "--confirm"}));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "harbrix: No saved provider connection is named \"old\". `harbrix provider-connections list` shows "
              "them.\n");

    // The error names what was being read and the status code. The API's own "No." is not passed
    // on.
    api.expect("GET", kConnections).respond_json(403, R"({"message":"No."})");
    auto refused = run_harbrix(start_args(api, {"--connection", "old", "--confirm"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the provider connections with 403\n");
    api.verify();
}

// Each refused before anything is sent: the fake API holds no stub.
TEST(FileImportStart, RefusalsBeforeAnythingIsSent) {
    FakeApi api;
    TempDir dir;
    // The file really exists, so the refusal of a key with ftps can only be about the protocol and
    // not about a missing file.
    const std::string key = private_file(dir, "key", "KEY");
    const std::string base = "files import start";
    // `err` leaves out the "harbrix: " prefix. Its final newline is optional, because the loop
    // below adds one where it is missing.
    struct Case {
        std::vector<std::string> tail;
        std::string err;
    };
    // The rows also pin the order of the checks. Missing flags come first, and a blank `--to`
    // counts as missing. Without `--confirm`, the application "nope" gets as far as the gate and
    // its summary; with it, the UUID check refuses " nope " and quotes it untrimmed. The name
    // "old" is not looked up in these rows either, as no list read is stubbed.
    const std::vector<Case> cases = {
        {{"--environment", kImportEnvironment, "--application", kApplication, "--connection", "old", "--no-input"},
         "files import start needs --to; in a terminal without --no-input it asks for them."},
        {{"--application", kApplication, "--connection", "old", "--to", " "},
         "files import start needs --environment, --to; in a terminal without --no-input it asks for them."},
        {{"--environment", kImportEnvironment, "--application", "nope", "--connection", "old", "--to", "/srv", "--mirror",
          "--schedule", "0 2 * * *"},
         "Mirror the connection's start folder from the old host into /srv on 1 cron pattern(s)." + kUnconfirmed},
        {{"--environment", kImportEnvironment, "--application", " nope ", "--connection", "old", "--to", "/", "--confirm"},
         "--application must be a uuid (got \" nope \").\n"},
        {{"--environment", kImportEnvironment, "--application", kApplication, "--to", "/", "--source",
          "sftp://u@old.example", "--generate-key", "--confirm"},
         "A one-off import cannot use --generate-key: the key would have to be added on the old host first. Save "
         "the connection with `provider-connections add --generate-key` instead.\n"},
        {{"--environment", kImportEnvironment, "--application", kApplication, "--to", "/", "--source", "u@old.example",
          "--confirm"},
         "--source must name the protocol, the login and the host: sftp://user@host/path.\n"},
        {{"--environment", kImportEnvironment, "--application", kApplication, "--to", "/", "--source",
          "gopher://u@old.example", "--confirm"},
         "--source: \"gopher://\" is not a file connection this step knows; use sftp://, ftps://, ftp://, davs:// "
         "or s3://, or leave it off.\n"},
        {{"--environment", kImportEnvironment, "--application", kApplication, "--to", "/", "--source",
          "ftps://u@old.example", "--key-file", key, "--confirm"},
         "A key signs in over SFTP only; the other kinds take a password (for S3, the secret key).\n"},
        {{"--environment", kImportEnvironment, "--application", kApplication, "--to", "/", "--source",
          "sftp://u@old.example", "--confirm"},
         "The old host's password is missing: pass --password-stdin or --password-file <path>, or --key-file or "
         "--generate-key for SFTP; it is never taken from an argument.\n"},
        {{"--environment", kImportEnvironment, "--application", kApplication, "--to", "/", "--connection", kConnection,
          "--mirror", "--preview-deletes", "--dry-run"},
         "--preview-deletes is its own check; drop --dry-run.\n"},
    };
    for (const Case& c : cases) {
        // Built from the bare command rather than start_args, which would fill in the required
        // flags that the first rows leave out on purpose.
        std::vector<std::string> line = args(api, {"files", "import", "start"});
        line.insert(line.end(), c.tail.begin(), c.tail.end());
        auto run = run_harbrix(line);
        // Refusals made by the client exit with 2 and leave standard output empty, so a script
        // reading the answer gets nothing it could mistake for one.
        EXPECT_EQ(run.status, 2) << c.err;
        EXPECT_EQ(run.out, "");
        std::string expected = "harbrix: " + c.err;
        // Texts that end in kUnconfirmed or in their own newline are left alone; the two "needs"
        // rows get theirs here.
        if (expected.back() != '\n') expected += "\n";
        EXPECT_EQ(run.err, expected);
    }
    api.verify();
}

// The secret reaches the client through a file or standard input and may leave it in the request
// body alone. Each run therefore checks the body exactly and both output streams as well.
TEST(FileImportStart, OneOffSourcesCarryTheirSecretOnlyInTheBody) {
    FakeApi api;
    TempDir dir;
    // The file ends in a newline that the expected credential lacks: the line end is stripped
    // before sending. The stdin row does the same with "\r\n", and the key file below with "\n".
    const std::string password = private_file(dir, "password", kSecret + "\n");
    const std::string key = private_file(dir, "key", "-----KEY " + kSecret + "-----\n");
    // Split from `once` because `oneOff` sorts between `dryRun` and `schedule`, so each row has to
    // put its own part in the middle.
    const std::string head = R"({"application":")" + kApplication + R"(","destinationPath":"/","dryRun":false,)";
    const std::string once = R"("schedule":{"type":"once"},)";
    // `input` is what the run gets on standard input. It is set only in the row with
    // `--password-stdin`; nullopt means the row feeds nothing.
    struct Case {
        std::vector<std::string> tail;
        std::string body;
        std::optional<std::string> input;
    };
    // The address fills the port when none is given: 22 for sftp, 21 for ftp, 443 for s3. Its path
    // becomes `sourcePath`, except for s3, where "/bucket/site" goes into `startPath` and
    // `sourcePath` stays null. `--host-imports` lands inside `oneOff`, not beside it.
    const std::vector<Case> cases = {
        {{"--source", "sftp://u@old.example/www", "--password-file", password},
         head + R"("oneOff":{"credential":")" + kSecret +
             R"(","credentialType":"password","host":"old.example","kind":"sftp","port":22,"username":"u"},)" + once +
             R"("sourcePath":"/www"})",
         std::nullopt},
        {{"--source", "sftp://u@old.example:2222", "--password-stdin", "--host-imports", "2"},
         head + R"("oneOff":{"credential":")" + kSecret +
             R"(","credentialType":"password","host":"old.example","hostImports":2,"kind":"sftp","port":2222,)"
             R"("username":"u"},)" + once + R"("sourcePath":null})",
         kSecret + "\r\n"},
        {{"--source", "sftp://u@old.example", "--key-file", key},
         head + R"("oneOff":{"credential":"-----KEY )" + kSecret +
             R"(-----","credentialType":"private-key","host":"old.example","kind":"sftp","port":22,"username":"u"},)" +
             once + R"("sourcePath":null})",
         std::nullopt},
        {{"--source", "ftp://u@old.example/public_html", "--password-file", password},
         head + R"("oneOff":{"credential":")" + kSecret +
             R"(","credentialType":"password","host":"old.example","kind":"ftp","port":21,"username":"u"},)" + once +
             R"("sourcePath":"/public_html"})",
         std::nullopt},
        {{"--source", "s3://AKIA@s3.example/bucket/site", "--password-file", password},
         head + R"("oneOff":{"credential":")" + kSecret +
             R"(","credentialType":"password","host":"s3.example","kind":"s3","port":443,"startPath":"/bucket/site",)"
             R"("username":"AKIA"},)" + once + R"("sourcePath":null})",
         std::nullopt},
    };
    for (const Case& c : cases) {
        // Stubbed inside the loop, right before the run, so each row's body is compared with its
        // own request.
        api.expect("POST", kImports).body(c.body).respond_json(201, job("queued"));
        std::vector<std::string> line = args(api, {"files", "import", "start", "--environment", kImportEnvironment,
                                                   "--application", kApplication, "--to", "/"});
        line.insert(line.end(), c.tail.begin(), c.tail.end());
        line.push_back("--confirm");
        RunOptions options;
        options.input = c.input;
        auto run = run_harbrix(line, options);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, started_text("queued"));
        // Standard error has to be empty too, which also shows that the secret is not mentioned
        // there in a note or warning.
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out.find(kSecret), std::string::npos);
    }
    // Refused at the gate, a dry run and a refused start say nothing of the secret either.
    auto unconfirmed = run_harbrix(args(api, {"files", "import", "start", "--environment", kImportEnvironment,
                                              "--application", kApplication, "--to", "/", "--source",
                                              "sftp://u@old.example/www", "--password-file", password}));
    // The password file is given, yet without `--confirm` the run ends at the gate. The summary
    // shows the address and says nothing of where the password comes from.
    EXPECT_EQ(unconfirmed.err, "harbrix: Copy sftp://u@old.example/www from the old host into /." + kUnconfirmed);
    // A password typed into the address is left out of the refusal that quotes it.
    auto typed = run_harbrix(args(api, {"files", "import", "start", "--environment", kImportEnvironment, "--application",
                                        kApplication, "--to", "/", "--source", "sftp://u:" + kSecret + "@old.example/www"}));
    EXPECT_EQ(typed.err, "harbrix: Copy sftp://u@old.example/www from the old host into /." + kUnconfirmed);
    // The API repeats the secret in its message, the worst case for a leak. The client prints only
    // the status and the name of the field, `oneOff.credential`, and neither the message nor the
    // "bad" listed under that field.
    api.expect("POST", kImports).respond_json(422, R"({"message":")" + kSecret + R"(","errors":{"oneOff.credential":["bad"]}})");
    auto refused = run_harbrix(args(api, {"files", "import", "start", "--environment", kImportEnvironment, "--application",
                                          kApplication, "--to", "/", "--source", "sftp://u@old.example",
                                          "--password-file", password, "--confirm"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the file import with 422 in oneOff.credential\n");
    EXPECT_EQ(refused.out, "");
    api.verify();
}

// An empty `sourcePath` is printed as "(start folder)". Speed limit and request rate are absent on
// purpose, so that the text shows each of them as "off".
const std::string kPreview =
    R"({"application":")" + kApplication + R"(","destinationPath":"/","keepsRecoveryFolder":false,)"
    R"("limits":{"connections":2,"hostImports":1,"retryWaitSeconds":30},"mode":"copy","schedule":)" +
    schedule_json() +
    R"(,"singleUseConnection":false,"sourceHost":"old.example","sourceKind":"sftp","sourcePath":"","sourcePort":22,)"
    R"("undoPoint":true,"undoPointFits":true,"undoPointNote":"The folder fits."})";

// Unlike the dry run of a control write, this one does send a request: the API works out the
// preview, and `dryRun` true in the body asks it not to start the import.
TEST(FileImportStart, DryRunPrintsThePlatformsPreview) {
    FakeApi api;
    api.expect("POST", kImports)
        .body(R"({"application":")" + kApplication + R"(","connection":")" + kConnection +
              R"(","destinationPath":"/","dryRun":true,"schedule":{"type":"once"},"sourcePath":null})")
        .times(2)
        .respond_json(200, kPreview);
    // `--dry-run` wins over `--confirm`: the body still says `dryRun` true. The JSON run below
    // leaves `--confirm` out and must send the same body, which is why the stub answers twice.
    auto run = run_harbrix(start_args(api, {"--connection", kConnection, "--dry-run", "--confirm"}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Would copy sftp old.example:22 (start folder) into /.\n"
              "  limits: 2 at once, speed off, requests a second off, retry wait 30s\n"
              "  an undo point is taken first: The folder fits.\n"
              "Nothing was recorded (--dry-run). Pass --confirm to start it.\n");
    auto json = ordered_json::parse(run_harbrix(start_args(api, {"--json", "--connection", kConnection, "--dry-run"})).out);
    EXPECT_EQ(keys_of(json), (std::vector<std::string>{"kind", "preview"}));
    EXPECT_EQ(json["kind"], "file-import-preview");
    // The API sent 14 members and 18 come out. The size of the undo point is one of those added,
    // written as null because it was not in the answer.
    EXPECT_EQ(json["preview"].size(), 18u);
    EXPECT_TRUE(json["preview"]["undoPointSizeBytes"].is_null());

    // A mirror that keeps a recovery folder, with no delete limit and a schedule.
    api.expect("POST", kImports)
        .respond_json(200, R"({"application":"a","destinationPath":"/d","keepsRecoveryFolder":true,)"
                           R"("limits":{"connections":1,"hostImports":1,"requestsPerSecond":2,"retryWaitSeconds":60,)"
                           R"("speedLimit":"1M"},"mode":"mirror","schedule":)"
                           R"({"failedRuns":0,"nextRuns":["n1"],"patterns":["p1","p2"],"summary":"nightly","type":"cron"},)"
                           R"("singleUseConnection":true,"sourceHost":"h","sourceKind":"ftps","sourcePath":"/s",)"
                           R"("sourcePort":990,"undoPoint":true,"undoPointFits":false,"undoPointNote":"No room."})");
    // The stub checks no body, and its answer differs from the flags: ftps, /s and a schedule were
    // never asked for here. What is printed must therefore come from the answer alone.
    auto mirror = run_harbrix(start_args(api, {"--connection", kConnection, "--mirror", "--dry-run"}));
    // The schedule lines appear here and not in the preview above, whose schedule runs once.
    // Several patterns are joined with " | ".
    EXPECT_EQ(mirror.out,
              "Would mirror ftps h:990 /s into /d.\n"
              "  limits: 1 at once, speed 1M, requests a second 2, retry wait 60s\n"
              "  an undo point is taken first: No room.\n"
              "  mirror: also deletes files missing on the old host, at most 0 a run\n"
              "  every deleted or replaced file is kept in a dated recovery folder beside the files, outside the web "
              "root\n"
              "  schedule: nightly\n  patterns: p1 | p2\n  next runs: n1\n"
              "Nothing was recorded (--dry-run). Pass --confirm to start it.\n");

    // A conflict has no sentence of its own in a dry run.
    api.expect("POST", kImports).respond_json(409, R"({"message":"m","runningDestinationPath":"/","runningImport":"i"})");
    EXPECT_EQ(run_harbrix(start_args(api, {"--connection", kConnection, "--dry-run"})).err,
              "harbrix: the API refused the file import preview with 409\n");
    api.verify();
}

// A 409 that carries the running import's destination and id gets a sentence built from those two.
// The API's "Busy." and the request id header stay out of the message.
TEST(FileImportStart, AConflictNamesTheRunningImport) {
    FakeApi api;
    api.expect("POST", kImports)
        .respond_json(409, R"({"message":"Busy.","runningDestinationPath":"/wp","runningImport":"imp-0"})",
                      {{"X-Request-Id", "req-1"}});
    auto run = run_harbrix(start_args(api, {"--connection", kConnection, "--confirm"}));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "harbrix: an import is already running into /wp: imp-0\n");
    api.verify();
}

// The client keeps the order in which the API answers and does not sort. The two states differ so
// that a swap would show.
TEST(FileImportList, EmptyAndTwoImportsInTheirOrder) {
    FakeApi api;
    api.expect("GET", kImports).times(2).respond_json(200, "[]");
    EXPECT_EQ(run_harbrix(args(api, {"files", "import", "list", "--environment", kImportEnvironment})).out,
              "This environment has no file imports.\n");
    // An empty list is still a bare JSON array, not the sentence for people, so a script can parse
    // it without a special case.
    EXPECT_EQ(run_harbrix(args(api, {"--json", "files", "import", "list", "--environment", kImportEnvironment})).out, "[]\n");

    api.expect("GET", kImports).respond_json(200, "[" + job("running") + "," + job("failed") + "]");
    EXPECT_EQ(run_harbrix(args(api, {"files", "import", "list", "--environment", kImportEnvironment})).out,
              job_text("running") + "\n" + job_text("failed") + "\n");

    api.expect("GET", kImports).respond_json(404, R"({"message":"No."})");
    EXPECT_EQ(run_harbrix(args(api, {"files", "import", "list", "--environment", kImportEnvironment})).err,
              "harbrix: the API refused the file imports with 404\n");
    api.verify();
}

// The exit status follows the import's state, not just the request: "stopped" exits with 1
// although the read succeeded. The import is printed first, so standard output is complete even on
// failure.
TEST(FileImportStatus, AnImportThatEndedBadlyIsPrintedThenFails) {
    FakeApi api;
    api.expect("GET", kImports + "/imp-1").respond_json(200, job("stopped"));
    auto stopped = run_harbrix(args(api, {"files", "import", "status", "imp-1", "--environment", kImportEnvironment}));
    EXPECT_EQ(stopped.status, 1);
    EXPECT_EQ(stopped.out, job_text("stopped") + "\n");
    EXPECT_EQ(stopped.err, "harbrix: File import imp-1 ended stopped.\n");

    api.expect("GET", kImports + "/imp-1").respond_json(200, job("running"));
    // An import still running is no failure, so without `--wait` the command prints the state it
    // read and exits with 0.
    auto running = run_harbrix(args(api, {"--json", "files", "import", "status", "imp-1", "--environment", kImportEnvironment}));
    EXPECT_EQ(running.status, 0);
    EXPECT_EQ(ordered_json::parse(running.out)["state"], "running");

    // The id is escaped before it goes into the path: "a/b c" becomes "a%2Fb%20c". A raw slash
    // would split it into two path segments and address something else. The error message quotes
    // the id as it was typed.
    api.expect("GET", "/api/v1/c/acme/hosting/environments/" + kImportEnvironment + "/file-imports/a%2Fb%20c")
        .respond_json(404, R"({"message":"No."})");
    EXPECT_EQ(run_harbrix(args(api, {"files", "import", "status", "a/b c", "--environment", kImportEnvironment})).err,
              "harbrix: the API refused file import a/b c with 404\n");
    api.verify();
}

TEST(FileImportControl, GateDryRunSendAndRefusals) {
    FakeApi api;
    // One description serves the gate, the dry run and the sent write, so the user reads the same
    // sentence before and after confirming.
    const std::string stop = "Stop file import imp-1. No further attempt runs; files already copied stay.";
    auto unconfirmed = run_harbrix(args(api, {"files", "import", "stop", "imp-1", "--environment", kImportEnvironment}));
    EXPECT_EQ(unconfirmed.status, 2);
    EXPECT_EQ(unconfirmed.err, "harbrix: " + stop + kUnconfirmed);

    // No stub is registered yet, so this run must not send anything even though `--confirm` is
    // there: `--dry-run` takes precedence.
    auto dry = run_harbrix(
        args(api, {"files", "import", "stop", "imp-1", "--environment", kImportEnvironment, "--dry-run", "--confirm"}));
    EXPECT_EQ(dry.status, 0);
    EXPECT_EQ(dry.out, "Would: " + stop + "\nNothing was sent (--dry-run).\n");
    auto dry_json = ordered_json::parse(
        run_harbrix(args(api, {"--json", "files", "import", "stop", "imp-1", "--environment", kImportEnvironment,
                               "--dry-run"})).out);
    // `result` is missing because nothing was sent. The confirmed resume at the end of this test
    // has the same two keys followed by `result`.
    EXPECT_EQ(keys_of(dry_json), (std::vector<std::string>{"sent", "description"}));

    // `verb` is the word on the command line and `path` the last segment of the URL. They are kept
    // apart so that either can change without the other.
    struct Case {
        std::string verb;
        std::string path;
        std::string description;
    };
    const std::vector<Case> cases = {
        {"stop", "stop", stop},
        {"undo", "undo", "Undo file import imp-1: copy its undo point back over the folder it wrote into."},
        {"run-now", "run-now",
         "Start a run of scheduled file import imp-1 now. The next scheduled run does not move."},
        {"pause", "pause", "Pause the schedule of file import imp-1. A run that is going finishes."},
        {"resume", "resume",
         "Resume the schedule of file import imp-1 from its next run; missed runs are not caught up."},
    };
    for (const Case& c : cases) {
        // An answered import that failed is still a write that was made: exit 0.
        api.expect("POST", kImports + "/imp-1/" + c.path)
            .header("content-length", "0")
            .body("")
            .respond_json(200, job("failed"));
        // Uses the state "failed", which makes the status read exit with an error, to show that
        // here the exit status reports the write and not the import.
        auto sent = run_harbrix(args(api, {"files", "import", c.verb, "imp-1", "--environment", kImportEnvironment,
                                           "--confirm"}));
        EXPECT_EQ(sent.status, 0) << sent.err;
        EXPECT_EQ(sent.out, c.description + "\n" + job_text("failed") + "\n");
    }

    // The same conflict body as for a start, but a control write has no sentence for it: the
    // running import is not named and the general refusal is printed.
    api.expect("POST", kImports + "/imp-1/undo")
        .respond_json(409, R"({"message":"m","runningDestinationPath":"/","runningImport":"i"})");
    auto conflict = run_harbrix(args(api, {"files", "import", "undo", "imp-1", "--environment", kImportEnvironment, "--confirm"}));
    EXPECT_EQ(conflict.status, 1);
    EXPECT_EQ(conflict.err, "harbrix: the API refused file import imp-1 with 409\n");

    // 204 is a success code with no body, yet the client needs an import to print. It therefore
    // exits with 2, and the message keeps the 204 so the user can see that the API did accept the
    // request.
    api.expect("POST", kImports + "/imp-1/pause").respond(204);
    auto empty = run_harbrix(args(api, {"files", "import", "pause", "imp-1", "--environment", kImportEnvironment, "--confirm"}));
    EXPECT_EQ(empty.status, 2);
    EXPECT_EQ(empty.err, "harbrix: the API answered file import imp-1 with 204 and a body this client could not read\n");

    api.expect("POST", kImports + "/imp-1/resume").respond_json(200, job("running"));
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "files", "import", "resume", "imp-1",
                                                           "--environment", kImportEnvironment, "--confirm"})).out);
    EXPECT_EQ(keys_of(json), (std::vector<std::string>{"sent", "description", "result"}));
    EXPECT_EQ(json["result"]["state"], "running");
    api.verify();
}

// Each field has a value that is easy to recognise when it is carried over. The end time has an
// offset of two hours, so the tests can see it turned into UTC.
const std::string kStoredSchedule =
    R"({"failedRuns":0,"nextRuns":[],"patterns":["P"],"summary":"s","timezone":"Europe/Berlin","type":"cron-until",)"
    R"("untilAt":"2026-12-01T18:00:00+02:00"})";

// The PATCH sends a whole schedule, so the command first reads the import and fills in whatever
// the flags leave out. Without that read, changing the timezone would lose the patterns and the
// end time.
TEST(FileImportSchedule, KeepsWhatIsNotGiven) {
    FakeApi api;
    const std::string change = "Change the schedule of file import imp-1.";
    // There is no stub for this run: having nothing to change is refused before the import is
    // read.
    auto nothing = run_harbrix(args(api, {"files", "import", "schedule", "imp-1", "--environment", kImportEnvironment}));
    EXPECT_EQ(nothing.status, 2);
    EXPECT_EQ(nothing.err, "harbrix: schedule needs --schedule, --timezone, --until or --no-until.\n");

    // A dry run checks nothing and reads nothing.
    auto dry = run_harbrix(args(api, {"files", "import", "schedule", "imp-1", "--environment", kImportEnvironment,
                                      "--schedule", " ", "--dry-run"}));
    EXPECT_EQ(dry.status, 0);
    EXPECT_EQ(dry.out, "Would: " + change + "\nNothing was sent (--dry-run).\n");

    struct Case {
        std::vector<std::string> tail;
        std::string body;
    };
    // With only the timezone given, pattern P stays and 18:00+02:00 is sent as 16:00Z.
    // `--no-until` drops the end and turns cron-until into cron, while the blank timezone counts
    // as not given, so Europe/Berlin stays. In the last row "a" and "b" replace P instead of
    // joining it, and the end time gains its seconds.
    const std::vector<Case> cases = {
        {{"--timezone", "Africa/Johannesburg"},
         R"({"schedule":{"patterns":["P"],"timezone":"Africa/Johannesburg","type":"cron-until",)"
         R"("untilAt":"2026-12-01T16:00:00Z"}})"},
        {{"--no-until", "--timezone", " "}, R"({"schedule":{"patterns":["P"],"timezone":"Europe/Berlin","type":"cron"}})"},
        {{"--schedule", "a", "--schedule", " b ", "--until", "2027-01-01T00:00Z"},
         R"({"schedule":{"patterns":["a","b"],"timezone":"Europe/Berlin","type":"cron-until",)"
         R"("untilAt":"2027-01-01T00:00:00Z"}})"},
    };
    // The same stored schedule is served for each row, so a row does not depend on what an earlier
    // one changed.
    for (const Case& c : cases) {
        api.expect("GET", kImports + "/imp-1").respond_json(200, job("scheduled", "", kStoredSchedule));
        api.expect("PATCH", kImports + "/imp-1")
            .header("content-type", "application/json")
            .body(c.body)
            .respond_json(200, job("scheduled"));
        std::vector<std::string> line = args(api, {"files", "import", "schedule", "imp-1", "--environment", kImportEnvironment});
        line.insert(line.end(), c.tail.begin(), c.tail.end());
        line.push_back("--confirm");
        auto run = run_harbrix(line);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, change + "\n" + job_text("scheduled") + "\n");
    }

    // The values are checked after the import was read.
    api.expect("GET", kImports + "/imp-1").respond_json(200, job("completed"));
    // The default job runs once and has no patterns, so a timezone alone leaves nothing to
    // schedule. Only the read is stubbed: the refusal has to come before the PATCH.
    EXPECT_EQ(run_harbrix(args(api, {"files", "import", "schedule", "imp-1", "--environment", kImportEnvironment,
                                     "--timezone", "UTC", "--confirm"})).err,
              "harbrix: A schedule needs at least one --schedule '<cron>'.\n");
    // Six patterns are one more than the limit, so this is the smallest input that is refused for
    // its number.
    api.expect("GET", kImports + "/imp-1").respond_json(200, job("completed"));
    EXPECT_EQ(run_harbrix(args(api, {"files", "import", "schedule", "imp-1", "--environment", kImportEnvironment,
                                     "--schedule", "1", "--schedule", "2", "--schedule", "3", "--schedule", "4",
                                     "--schedule", "5", "--schedule", "6", "--confirm"})).err,
              "harbrix: A schedule takes at most 5 --schedule patterns.\n");
    // The blank pattern is bad too, but the failed read is reported, which shows that the read
    // comes before the check of the values.
    api.expect("GET", kImports + "/imp-1").respond_json(404, R"({"message":"No."})");
    EXPECT_EQ(run_harbrix(args(api, {"files", "import", "schedule", "imp-1", "--environment", kImportEnvironment,
                                     "--schedule", " ", "--confirm"})).err,
              "harbrix: the API refused file import imp-1 with 404\n");
    api.verify();
}

}  // namespace
}  // namespace files_import_test
}  // namespace harbrix::testing
