// `harbrix secret-connection` against the fake API: the reads with their texts and JSON, the
// reachability test, and the writes through the gate, with the identity's secret and the CA
// certificate read from private files or standard input and carried only in the body.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace secret_connection_test {
namespace {

using nlohmann::ordered_json;

const std::string kSecretConnections = "/api/v1/c/acme/hosting/environments/env-1/secret-connections";
const std::string kSecretConnection = kSecretConnections + "/c-1";

// Holds one resolved and one failed reference, and leaves out members such as `lastErrorAt` and
// `lastRevision`. kMappedText and kMappedJson are the two renderings of this same answer, so the
// three have to change together.
const std::string kMapped =
    R"({"endpoint":"https://vault.example","environment":"production","identityConfigured":true,)"
    R"("projectId":"p-1","provider":"infisical","references":[)"
    R"({"name":"DATABASE_URL","remoteKey":"DB_URL","remotePath":"app/prod","resolved":true,"uuid":"r-1"},)"
    R"({"lastError":"denied","name":"API_KEY","remoteKey":"KEY","remotePath":"app","resolved":false,"uuid":"r-2"}],)"
    R"("revoked":false,"status":{"status":"active","lastSuccessAt":"2026-03-01T08:00:00Z"},"uuid":"c-1"})";
// Path and key are joined with a slash, so `app/prod` and `DB_URL` read `app/prod/DB_URL`. The
// second reference's own `denied` does not appear in the text, only that it is not resolved yet.
// There is no final newline here; the tests add it.
const std::string kMappedText =
    "  c-1  infisical  active\n"
    "  https://vault.example  project p-1  env production\n"
    "  identity stored\n"
    "  DATABASE_URL <- app/prod/DB_URL  resolved\n"
    "  API_KEY <- app/KEY  not resolved yet";
// The opposite of kMapped in each optional part of the text: no stored identity, revoked, no
// references, and an error on the connection's status instead of on a reference.
const std::string kBare =
    R"({"endpoint":"https://v.example","environment":"dev","identityConfigured":false,"projectId":"p-2",)"
    R"("provider":"infisical","references":[],"revoked":true,"status":{"lastError":"denied","status":"failing"},)"
    R"("uuid":"c-2"})";
// REVOKED and the `last error` line have no counterpart in kMappedText. An error held by the
// connection's status is printed, unlike one held by a single reference.
const std::string kSecretBareText =
    "  c-2  infisical  failing  REVOKED\n"
    "  https://v.example  project p-2  env dev\n"
    "  identity NOT stored - no value will be served\n"
    "  last error: denied\n"
    "  nothing mapped yet";

// The connection as the JSON answer writes it: every member in order, absent texts as null.
const std::string kMappedJson =
    R"({"endpoint":"https://vault.example","environment":"production","identityConfigured":true,)"
    R"("projectId":"p-1","provider":"infisical","references":[)"
    R"({"lastError":null,"lastErrorAt":null,"lastRevision":null,"lastSyncedAt":null,"name":"DATABASE_URL",)"
    R"("remoteKey":"DB_URL","remotePath":"app/prod","resolved":true,"uuid":"r-1"},)"
    R"({"lastError":"denied","lastErrorAt":null,"lastRevision":null,"lastSyncedAt":null,"name":"API_KEY",)"
    R"("remoteKey":"KEY","remotePath":"app","resolved":false,"uuid":"r-2"}],"revoked":false,)"
    R"("status":{"lastAttemptAt":null,"lastError":null,"lastErrorAt":null,"lastRevision":null,)"
    R"("lastSuccessAt":"2026-03-01T08:00:00Z","status":"active"},"uuid":"c-1"})";

// ordered_json keeps insertion order, so `sent` comes before `description` as in the program's
// output. A dry run has no `result` member, which sets it apart from the JSON of a write that was
// sent.
std::string dry_json(const std::string& description) {
    return pretty_line(ordered_json{{"sent", false}, {"description", description}}.dump());
}

// The tail follows the base arguments that point the program at this fake API. `testing::`
// resolves to harbrix::testing here, because lookup meets that namespace before gtest's global
// one.
std::vector<std::string> secret_args(const FakeApi& api, const std::vector<std::string>& tail) {
    return with(testing::args(api, {}), tail);
}

// Searches both streams for a plain substring. Pass a distinctive fragment of the secret rather
// than the whole, so that a partly printed value is caught too.
void expect_no_secret(const RunResult& run, const std::string& secret) {
    EXPECT_EQ(run.out.find(secret), std::string::npos) << run.out;
    EXPECT_EQ(run.err.find(secret), std::string::npos) << run.err;
}

TEST(SecretConnectionList, EmptyAndTwoConnectionsAsTextAndJson) {
    const std::string empty = R"({"connections":[],"providers":[{"capability":"read","description":"Reads keys",)"
                              R"("provider":"infisical","supported":true}]})";
    // The connections are spliced in as raw JSON text, so both constants must stay complete
    // objects.
    const std::string two = "{\"connections\":[" + kMapped + "," + kBare + "],\"providers\":[]}";
    FakeApi api;
    // Two answers are registered for one path and are used in order: the first two runs get the
    // empty list, the next two get both connections. Moving a run across that border changes what
    // it receives.
    api.expect("GET", kSecretConnections).header("accept", "application/json").times(2).respond_json(200, empty);
    api.expect("GET", kSecretConnections).times(2).respond_json(200, two);

    auto none = run_harbrix(secret_args(api, {"secret-connection", "list", "env-1"}));
    EXPECT_EQ(none.status, 0) << none.err;
    EXPECT_EQ(none.out, "This environment has no secret connections.\n");
    // The providers appear only in the JSON form; the text form of the same answer speaks of
    // connections alone.
    EXPECT_EQ(run_harbrix(secret_args(api, {"--json", "secret-connection", "list", "env-1"})).out, pretty_line(empty));

    // The list is shorter than `show`: c-2 is revoked and has no identity, yet its line carries
    // only the id, provider, status and endpoint.
    EXPECT_EQ(run_harbrix(secret_args(api, {"secret-connection", "list", "env-1"})).out,
              "  c-1  infisical  active  https://vault.example\n"
              "  c-2  infisical  failing  https://v.example\n");
    auto listed = ordered_json::parse(run_harbrix(secret_args(api, {"--json", "secret-connection", "list", "env-1"})).out);
    // ordered_json compares objects member by member in sequence, so this checks the order of the
    // members as well as the nulls filled in for those kMapped lacks.
    EXPECT_EQ(listed["connections"][0], ordered_json::parse(kMappedJson));
    EXPECT_TRUE(listed["providers"].empty());
}

TEST(SecretConnectionShow, TextBlocksJsonAndFailures) {
    FakeApi api;
    // Needed twice because the text run and the JSON run each make their own request.
    api.expect("GET", kSecretConnection).times(2).respond_json(200, kMapped);
    api.expect("GET", kSecretConnections + "/c-2").respond_json(200, kBare);
    EXPECT_EQ(run_harbrix(secret_args(api, {"secret-connection", "show", "env-1", "c-1"})).out, kMappedText + "\n");
    EXPECT_EQ(run_harbrix(secret_args(api, {"secret-connection", "show", "env-1", "c-2"})).out, kSecretBareText + "\n");
    EXPECT_EQ(run_harbrix(secret_args(api, {"--json", "secret-connection", "show", "env-1", "c-1"})).out, pretty_line(kMappedJson));

    // The connection stays one segment; the failure names it as typed.
    api.expect("GET", kSecretConnections + "/a%2Fb%20c")
        .respond_json(404, R"({"message":"No."})", {{"X-Request-Id", "req-1"}});
    auto missing = run_harbrix(secret_args(api, {"secret-connection", "show", "env-1", "a/b c"}));
    // Exit status 1 stands for a refusal by the API, while an answer that cannot be read gives 2,
    // as below. The body's own message is not repeated, and the `Request` line comes from the
    // X-Request-Id header.
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "harbrix: the API refused secret connection a/b c with 404\nRequest req-1\n");

    // `endpoint` is present, so `environment` is the first member missing in the order of
    // kMappedJson, and it is the one the error names.
    api.expect("GET", kSecretConnection).respond_json(200, R"({"endpoint":"e"})");
    auto unreadable = run_harbrix(secret_args(api, {"secret-connection", "show", "env-1", "c-1"}));
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_NE(unreadable.err.find("the API answered secret connection c-1 with 200 and a body this client could not "
                                  "read: the body carried no `environment` field"),
              std::string::npos)
        << unreadable.err;

    // 204 is a success code, but a list needs a body, so it counts as unreadable. With no body to
    // inspect, the message ends without naming a field.
    api.expect("GET", kSecretConnections).respond(204);
    auto empty = run_harbrix(secret_args(api, {"secret-connection", "list", "env-1"}));
    EXPECT_EQ(empty.status, 2);
    EXPECT_EQ(empty.err,
              "harbrix: the API answered the secret connections with 204 and a body this client could not read\n");
}

TEST(SecretConnectionPreview, MappingsAndTheProcessesARefreshReaches) {
    // Both fragments are bare members without outer braces or edge commas. Each case joins them
    // itself, so one half can be swapped for an empty list.
    const std::string references =
        R"("references":[{"name":"DATABASE_URL","remoteKey":"DB_URL","remotePath":"app/prod","resolved":true,)"
        R"("uuid":"r-1"}],"status":{"status":"active"})";
    const std::string processes =
        R"("processes":[{"application":"app","process":"web","variable":"DATABASE_URL"},)"
        R"({"application":"app","process":"worker","variable":"DATABASE_URL"}])";
    // The first case has processes but no references, and the text still says a refresh reaches
    // nothing: an empty mapping list decides before the processes are looked at. The second has a
    // mapping but no process. The third has both and joins each pair as `application/process`,
    // giving `app/web, app/worker`.
    struct Case {
        std::string answer;
        std::string text;
    } cases[] = {
        {"{" + processes + R"(,"references":[],"status":{"status":"active"}})",
         "Nothing is mapped, so a refresh would reach nothing.\n"},
        {R"({"processes":[],)" + references + "}",
         "  DATABASE_URL <- app/prod/DB_URL  resolved\n  reaches no process\n"},
        {"{" + processes + "," + references + "}",
         "  DATABASE_URL <- app/prod/DB_URL  resolved\n  reaches app/web, app/worker\n"},
    };
    FakeApi api;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Registered inside the loop and used up by the one run that follows, so each case meets
        // its own answer although the path is the same.
        api.expect("GET", kSecretConnection + "/preview").header("accept", "application/json").respond_json(200, c.answer);
        auto run = run_harbrix(secret_args(api, {"secret-connection", "preview", "env-1", "c-1"}));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.text);
    }
    api.expect("GET", kSecretConnection + "/preview").respond_json(200, "{" + processes + "," + references + "}");
    auto json = ordered_json::parse(run_harbrix(secret_args(api, {"--json", "secret-connection", "preview", "env-1", "c-1"})).out);
    // The parsed object keeps the order of the output, so its first key shows that `processes` is
    // written first.
    EXPECT_EQ(json.begin().key(), "processes");
    EXPECT_EQ(json["processes"][1], ordered_json::parse(R"({"application":"app","process":"worker","variable":"DATABASE_URL"})"));
    // References and status get the same null filling inside a preview as they do in a connection.
    EXPECT_TRUE(json["references"][0]["lastSyncedAt"].is_null());
    EXPECT_TRUE(json["status"]["lastAttemptAt"].is_null());

    api.expect("GET", kSecretConnection + "/preview").respond_json(403, R"({"message":"No."})");
    EXPECT_EQ(run_harbrix(secret_args(api, {"secret-connection", "preview", "env-1", "c-1"})).err,
              "harbrix: the API refused the preview of secret connection c-1 with 403\n");
}

TEST(SecretConnectionTest, ReachableAndUnreachableAreBothAnswers) {
    FakeApi api;
    // Returns the stub by reference so that a caller could constrain it further. The request must
    // be a POST with an explicit zero length and no body.
    auto test_stub = [&](const std::string& answer) -> Stub& {
        return api.expect("POST", kSecretConnection + "/test")
            .header("content-length", "0")
            .header("accept", "application/json")
            .body("")
            .respond_json(200, answer);
    };
    // The four answers are used in the order registered, one for each run below. The second and
    // fourth are the same: one is read as text, the other as JSON.
    test_stub(R"({"checkedAt":"2026-03-01T08:09:00Z","reachable":true,"status":"ok"})");
    test_stub(R"({"reachable":false,"status":"failing"})");
    test_stub(R"({"checkedAt":"2026-03-01T08:09:00Z","message":"folder not found","reachable":false,"status":"x"})");
    test_stub(R"({"reachable":false,"status":"failing"})");
    EXPECT_EQ(run_harbrix(secret_args(api, {"secret-connection", "test", "env-1", "c-1"})).out,
              "Reachable as of 2026-03-01T08:09:00Z.\n");
    auto unreachable = run_harbrix(secret_args(api, {"secret-connection", "test", "env-1", "c-1"}));
    // An unreachable store is a valid result of the test, so the exit status stays 0; scripts have
    // to read the output to tell the two apart. A missing `checkedAt` reads as `never` and a
    // missing `message` as `no reason given`.
    EXPECT_EQ(unreachable.status, 0);
    EXPECT_EQ(unreachable.out, "Not reachable as of never: no reason given\n");
    EXPECT_EQ(run_harbrix(secret_args(api, {"secret-connection", "test", "env-1", "c-1"})).out,
              "Not reachable as of 2026-03-01T08:09:00Z: folder not found\n");
    EXPECT_EQ(run_harbrix(secret_args(api, {"--json", "secret-connection", "test", "env-1", "c-1"})).out,
              pretty_line(R"({"checkedAt":null,"message":null,"reachable":false,"status":"failing"})"));

    // Here the API refuses to run the test at all, which is a failure with status 1, unlike an
    // answer whose `reachable` is false.
    api.expect("POST", kSecretConnection + "/test").respond_json(409, R"({"message":"Busy."})");
    auto busy = run_harbrix(secret_args(api, {"secret-connection", "test", "env-1", "c-1"}));
    EXPECT_EQ(busy.status, 1);
    EXPECT_EQ(busy.err, "harbrix: the API refused secret connection c-1 with 409\n");
}

// Names the provider and the endpoint but neither the client id nor the secret. The tests compare
// it exactly, as text and inside JSON.
const std::string kSecretAddDescription = "Connect infisical at http://vault.internal:8080 to this environment.";

// Supplies each option the command needs except the source of the secret. The tail adds that,
// along with `--confirm`, `--dry-run` or `--json`, which therefore come after the subcommand here.
std::vector<std::string> secret_add_args(const FakeApi& api, const std::vector<std::string>& tail) {
    return with(secret_args(api, {"secret-connection", "add", "env-1", "--provider", "infisical", "--endpoint",
                           "http://vault.internal:8080", "--project-id", "p-1", "--remote-environment", "production",
                           "--client-id", "id-1"}),
                tail);
}

TEST(SecretConnectionAdd, TheSecretAndCertificateTravelOnlyInTheBody) {
    TempDir dir;
    const std::string secret_file = (dir.path() / "secret").string();
    const std::string ca_file = (dir.path() / "ca.pem").string();
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // any run reads the file. The final newline is on purpose: the expected body holds the secret
    // without it.
    std::ofstream(secret_file) << "s3cret-ID\n";
    // Unlike the secret file, this one is not narrowed to mode 0600 and is still accepted.
    std::ofstream(ca_file) << "-----BEGIN CERTIFICATE-----\nQ0VSVA==\n-----END CERTIFICATE-----\n";
    ::chmod(secret_file.c_str(), 0600);
    // A raw string, so each `\n` is a JSON escape and not a line break. The inner newlines of the
    // certificate survive, while the one that ends the file is dropped.
    const std::string ca_json = R"("-----BEGIN CERTIFICATE-----\nQ0VSVA==\n-----END CERTIFICATE-----")";
    // The endpoint goes as typed, http included: its form is the API's to judge.
    auto body = [](const std::string& ca) {
        // `ca` must already be JSON: the bare word `null` when no certificate is given, or a
        // quoted string. The value of `--remote-environment` travels as `environment`.
        return R"({"caCertificate":)" + ca +
               R"(,"clientId":"id-1","clientSecret":"s3cret-ID","endpoint":"http://vault.internal:8080",)"
               R"("environment":"production","projectId":"p-1","provider":"infisical"})";
    };
    // The secret arrives ending in `\n`, in `\r\n` and with no line end, and all three must send
    // exactly `s3cret-ID`. The statuses show that both 200 and 201 count as success for this
    // command.
    struct Case {
        std::vector<std::string> tail;
        std::string input;
        std::string expected_body;
        int status;
    } cases[] = {
        {{"--client-secret-file", secret_file}, "", body("null"), 201},
        {{"--client-secret-stdin"}, "s3cret-ID\r\n", body("null"), 200},
        {{"--client-secret-stdin", "--ca-file", ca_file}, "s3cret-ID", body(ca_json), 201},
    };
    FakeApi api;
    for (const Case& c : cases) {
        api.expect("POST", kSecretConnections)
            .header("content-type", "application/json")
            .header("accept", "application/json")
            .body(c.expected_body)
            .respond_json(c.status, kMapped);
        RunOptions options;
        options.input = c.input;
        auto run = run_harbrix(secret_add_args(api, with({"--confirm"}, c.tail)), options);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, kSecretAddDescription + "\n" + kMappedText + "\n");
        // Fragments shorter than the real values are searched, so a cut-off secret or certificate
        // would be found as well.
        expect_no_secret(run, "s3cret");
        expect_no_secret(run, "Q0VSVA");
    }

    api.expect("POST", kSecretConnections).respond_json(201, kMapped);
    RunOptions piped;
    piped.input = "s3cret-ID";
    auto json = run_harbrix(secret_add_args(api, {"--json", "--confirm", "--client-secret-stdin"}), piped);
    // Dumping the description turns it into a quoted, escaped JSON string, and the result is
    // spliced in as text to keep its member order.
    EXPECT_EQ(json.out, pretty_line(R"({"sent":true,"description":)" + ordered_json(kSecretAddDescription).dump() +
                               R"(,"result":)" + kMappedJson + "}"));

    // Neither a dry run nor a refusal to send shows the secret; both still need it.
    auto dry = run_harbrix(secret_add_args(api, {"--dry-run", "--client-secret-file", secret_file, "--ca-file", ca_file}));
    // The files are read even in a dry run, as the failing dry runs further down show, but only
    // the description is printed.
    EXPECT_EQ(dry.out, dry_text(kSecretAddDescription));
    auto dry_json_run = run_harbrix(secret_add_args(api, {"--json", "--dry-run", "--client-secret-file", secret_file}));
    EXPECT_EQ(dry_json_run.out, dry_json(kSecretAddDescription));
    // With neither `--confirm` nor `--dry-run` the command stops at the gate with status 2, and
    // the description goes to standard error instead of standard output.
    auto refused = run_harbrix(secret_add_args(api, {"--client-secret-file", secret_file}));
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "harbrix: " + kSecretAddDescription + kNothingSent);
    for (const auto& run : {dry, dry_json_run, refused}) expect_no_secret(run, "s3cret");

    auto no_secret = run_harbrix(secret_add_args(api, {"--dry-run"}));
    EXPECT_EQ(no_secret.status, 2);
    EXPECT_EQ(no_secret.out, "");
    EXPECT_EQ(no_secret.err,
              "harbrix: The client-secret must come from --client-secret-file <path> or --client-secret-stdin; it is "
              "never taken from an argument.\n");

    // The client secret's failure comes first, before the certificate is looked at.
    auto both_bad = run_harbrix(secret_add_args(api, {"--dry-run", "--client-secret-file", secret_file,
                                               "--client-secret-stdin", "--ca-file", dir.str()}));
    EXPECT_EQ(both_bad.err,
              "harbrix: Pass the client-secret one way only: --client-secret-file or --client-secret-stdin.\n");
    // The same directory stands in for the certificate, now beside a valid secret. Its error
    // appears this time, which proves that the run above held two faults and reported only the
    // first.
    auto bad_ca = run_harbrix(secret_add_args(api, {"--dry-run", "--client-secret-file", secret_file, "--ca-file", dir.str()}));
    EXPECT_EQ(bad_ca.status, 2);
    EXPECT_EQ(bad_ca.err,
              "harbrix: The CA certificate file [" + dir.str() + "] must be a regular file of at most 65536 bytes.\n");

    // The API lists `projectId` before `endpoint`, but the message sorts the field names, so the
    // expected text does not depend on the order of the answer. The reasons given for each field
    // are left out.
    api.expect("POST", kSecretConnections)
        .respond_json(422, R"({"errors":{"projectId":["bad"],"endpoint":["bad"]},"message":"No."})");
    auto invalid = run_harbrix(secret_add_args(api, {"--confirm", "--client-secret-file", secret_file}));
    EXPECT_EQ(invalid.status, 1);
    EXPECT_EQ(invalid.err, "harbrix: the API refused the connection on environment env-1 with 422 in endpoint, projectId\n");
    // Adding must return the connection, so an empty 204 is unreadable here even though `remove`
    // expects exactly that status.
    api.expect("POST", kSecretConnections).respond(204);
    auto no_content = run_harbrix(secret_add_args(api, {"--confirm", "--client-secret-file", secret_file}));
    EXPECT_EQ(no_content.status, 2);
    EXPECT_EQ(no_content.err, "harbrix: the API answered the connection on environment env-1 with 204 and a body this "
                              "client could not read\n");
}

// One write of a connection: its command line, its description and the request it sends.
struct WriteCase {
    std::string name;
    // Starts at the subcommand; the test puts `secret-connection` and the flags in front.
    std::vector<std::string> command;
    std::string description;
    std::string method;
    // Written as it appears on the wire, with identifiers already percent-encoded.
    std::string path;
    std::string body;  // empty: no body
    // 204 also selects a different set of checks in the test: no answer body is served and the
    // request must carry no accept header.
    int status;
    std::string answer;
    std::string sent_text;    // after the description line
    std::string result_json;  // the sent JSON's `result`
};

std::vector<WriteCase> write_cases() {
    // Wraps a connection instead of being one, so `revoke` needs its own text and JSON
    // expectations.
    const std::string revocation = R"({"affectedProcesses":[{"application":"app","process":"web","variable":"X"}],)"
                                   R"("connection":)" + kBare + R"(,"loadedValuesRetained":true})";
    // This is kBare as the program writes it, with null for each status member the API left out.
    // Both `sync` and `revoke` expect it, so a change to kBare has to be repeated here.
    const std::string bare_json = ordered_json::parse(R"({"endpoint":"https://v.example","environment":"dev",)"
                                                      R"("identityConfigured":false,"projectId":"p-2",)"
                                                      R"("provider":"infisical","references":[],"revoked":true,)"
                                                      R"("status":{"lastAttemptAt":null,"lastError":"denied",)"
                                                      R"("lastErrorAt":null,"lastRevision":null,"lastSuccessAt":null,)"
                                                      R"("status":"failing"},"uuid":"c-2"})")
                                      .dump();
    // `link` takes its options in one order and sends the members in another: name, remoteKey,
    // remotePath. `unlink` encodes `r/2` as `r%2F2` in the path but describes it as typed.
    // `revoke` prints the connection and whether loaded values are retained, while the affected
    // processes show only in its JSON. `remove` has no answer to render, so its text is `done` and
    // its result is null.
    return {
        {"link",
         {"link", "env-1", "c-1", "--remote-key", "DB_URL", "--name", "DATABASE_URL", "--remote-path", "app/prod"},
         "Map app/prod/DB_URL onto the declared secret \"DATABASE_URL\". It resolves once refreshed.",
         "POST", kSecretConnection + "/links", R"({"name":"DATABASE_URL","remoteKey":"DB_URL","remotePath":"app/prod"})", 201,
         kMapped, kMappedText, kMappedJson},
        {"unlink", {"unlink", "env-1", "c-1", "r/2"}, "Stop supplying the name mapped by reference r/2.", "DELETE",
         kSecretConnection + "/links/r%2F2", "", 200, kMapped, kMappedText, kMappedJson},
        {"sync", {"sync", "env-1", "c-1"}, "Refresh every mapping now.", "POST", kSecretConnection + "/sync", "", 200, kBare,
         kSecretBareText, bare_json},
        {"revoke", {"revoke", "env-1", "c-1"}, "Stop serving new values. Values already loaded are retained.", "POST",
         kSecretConnection + "/revoke", "", 200, revocation, kSecretBareText + "\n  revoked; loaded values retained: yes",
         R"({"affectedProcesses":[{"application":"app","process":"web","variable":"X"}],"connection":)" + bare_json +
             R"(,"loadedValuesRetained":true})"},
        {"remove", {"remove", "env-1", "c-1"}, "Delete this connection, its mappings and our copy of its identity.",
         "DELETE", kSecretConnection, "", 204, "", "  done", "null"},
    };
}

TEST(SecretConnectionWrites, EachWriteThroughTheGate) {
    for (const WriteCase& c : write_cases()) {
        SCOPED_TRACE(c.name);
        FakeApi api;
        const std::vector<std::string> command = with({"secret-connection"}, c.command);
        // Twice, because only the text run and the JSON run with `--confirm` reach the API; the
        // three runs after them must send nothing. The reference is kept so that the checks below
        // can be added according to the kind of request.
        auto& sent = api.expect(c.method, c.path).times(2).body(c.body);
        // A POST without a body must still state a length of zero. The DELETE cases are not held
        // to that.
        if (c.method == "POST" && c.body.empty()) sent.header("content-length", "0");
        if (!c.body.empty()) sent.header("content-type", "application/json");
        if (c.status == 204) {
            // There is nothing to receive with a 204, so the request must not ask for a content
            // type.
            sent.match([](const RecordedRequest& r) { return !r.header("accept"); });
            sent.respond(204);
        } else {
            sent.header("accept", "application/json").respond_json(c.status, c.answer);
        }
        auto text = run_harbrix(secret_args(api, with({"--confirm"}, command)));
        EXPECT_EQ(text.status, 0) << text.err;
        EXPECT_EQ(text.out, c.description + "\n" + c.sent_text + "\n");
        auto json = run_harbrix(secret_args(api, with({"--json", "--confirm"}, command)));
        EXPECT_EQ(json.out, pretty_line(R"({"sent":true,"description":)" + ordered_json(c.description).dump() +
                                   R"(,"result":)" + c.result_json + "}"));

        // Both flags make a dry run; neither sends nothing and says why.
        EXPECT_EQ(run_harbrix(secret_args(api, with({"--dry-run", "--confirm"}, command))).out, dry_text(c.description));
        EXPECT_EQ(run_harbrix(secret_args(api, with({"--json", "--dry-run"}, command))).out, dry_json(c.description));
        // Without a gate flag, standard output stays empty, so a script that captures it does not
        // mistake the description for a result.
        auto refused = run_harbrix(secret_args(api, command));
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(refused.err, "harbrix: " + c.description + kNothingSent);
    }
}

TEST(SecretConnectionWrites, AnswersOutsideTheSuccessStatusesFail) {
    // Success is fixed per command, not per status class. `sync` rejects 201 although the body is
    // a readable connection, and `remove` rejects 200 because it expects 204. `revoke` gets the
    // right status but lacks one member, which the message names. `link` is refused outright, with
    // the field names sorted.
    struct Case {
        std::vector<std::string> command;
        std::string method;
        std::string path;
        int status;
        std::string body;
        std::string error;
    } cases[] = {
        {{"sync", "env-1", "c-1"}, "POST", kSecretConnection + "/sync", 201, kMapped,
         "harbrix: the API answered secret connection c-1 with 201 and a body this client could not read\n"},
        {{"remove", "env-1", "c-1"}, "DELETE", kSecretConnection, 200, kMapped,
         "harbrix: the API answered secret connection c-1 with 200 and a body this client could not read\n"},
        {{"revoke", "env-1", "c-1"}, "POST", kSecretConnection + "/revoke", 200,
         R"({"affectedProcesses":[],"connection":)" + kBare + "}",
         "harbrix: the API answered secret connection c-1 with 200 and a body this client could not read: the body "
         "carried no `loadedValuesRetained` field\n"},
        {{"link", "env-1", "c-1", "--name", "N", "--remote-path", "p", "--remote-key", "k"}, "POST",
         kSecretConnection + "/links", 422, R"({"errors":{"remoteKey":["x"],"name":["y"]},"message":"No."})",
         "harbrix: the API refused secret connection c-1 with 422 in name, remoteKey\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        FakeApi api;
        api.expect(c.method, c.path).respond_json(c.status, c.body);
        auto run = run_harbrix(secret_args(api, with({"--confirm", "secret-connection"}, c.command)));
        // A refusal from 400 upwards exits with 1; a success code that the command cannot use
        // exits with 2.
        EXPECT_EQ(run.status, c.status >= 400 ? 1 : 2);
        EXPECT_EQ(run.err, c.error);
    }
}

TEST(SecretConnectionRotate, TheNewIdentityGoesOnlyInTheBody) {
    const std::string description =
        "Replace this connection's machine identity. The superseded identity is removed from the store.";
    FakeApi api;
    // The `\n` in the expected body is a JSON escape inside a raw string, so the secret itself is
    // expected to end in one newline.
    api.expect("POST", kSecretConnection + "/rotate")
        .header("content-type", "application/json")
        .body(R"({"clientId":"id-2","clientSecret":"n3w-secret\n"})")
        .respond_json(200, kMapped);
    const std::vector<std::string> rotate{"secret-connection", "rotate", "env-1", "c-1", "--client-id", "id-2"};
    RunOptions two_line_ends;
    // Just one line end is removed from the input: of `n3w-secret\n\n` the first newline stays as
    // part of the secret. Trimming all trailing white space would alter such a secret and fail the
    // body check.
    two_line_ends.input = "n3w-secret\n\n";
    auto sent = run_harbrix(secret_args(api, with(with({"--confirm"}, rotate), {"--client-secret-stdin"})), two_line_ends);
    EXPECT_EQ(sent.status, 0) << sent.err;
    EXPECT_EQ(sent.out, description + "\n" + kMappedText + "\n");

    RunOptions secret;
    secret.input = "n3w-secret";
    auto dry = run_harbrix(secret_args(api, with(with({"--dry-run"}, rotate), {"--client-secret-stdin"})), secret);
    EXPECT_EQ(dry.out, dry_text(description));
    // Even a dry run must be given a source for the secret, so it stops with status 2 before
    // describing anything.
    auto no_secret = run_harbrix(secret_args(api, with({"--dry-run"}, rotate)));
    EXPECT_EQ(no_secret.status, 2);
    EXPECT_EQ(no_secret.out, "");
    // Removing the single `\r\n` leaves nothing, and an empty secret is an error rather than a
    // value to send.
    RunOptions only_line_end;
    only_line_end.input = "\r\n";
    auto empty = run_harbrix(secret_args(api, with(with({"--dry-run"}, rotate), {"--client-secret-stdin"})), only_line_end);
    EXPECT_EQ(empty.err, "harbrix: The client-secret read was empty.\n");
    for (const auto& run : {sent, dry}) expect_no_secret(run, "n3w-secret");
}

}  // namespace
}  // namespace secret_connection_test
}  // namespace harbrix::testing
