// `harbrix registry-connections` against the fake API: the reads and the check (sent under
// --dry-run too), and the writes through the gate with the credential from standard input or
// HARBRIX_REGISTRY_CREDENTIAL, carried only in the body.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace registry_connections_test {
namespace {

using nlohmann::ordered_json;

// Every path the tests expect is built from this one, for the company acme. The exit statuses keep
// one pattern throughout: 1 when the API refuses with an error status, 2 when the client stops by
// itself or gets an answer it cannot accept.
const std::string kRegistryConnections = "/api/v1/c/acme/hosting/registry/connections";
const std::string kConnection = kRegistryConnections + "/rc-1";
const std::string kCredentialVariable = "HARBRIX_REGISTRY_CREDENTIAL";

// The API's answer leaves out authService, lastCheckedAt, lastFailureCode and revokedAt. That gap
// is deliberate input: kVerifiedJson must show the same four keys as null.
const std::string kVerified =
    R"({"authRealm":"https://ghcr.io/token","createdAt":"2026-01-01T00:00:00Z","credentialVersion":2,)"
    R"("expiresAt":"2026-12-31T23:59:59Z","hasCredential":true,"host":"ghcr.io","lastVerifiedAt":"2026-03-01T08:09:00Z",)"
    R"("lastVerifiedReference":"v1","lastVerifiedRepository":"acme/web","name":"ci","provider":"ghcr",)"
    R"("repositoryScope":"acme/*","status":"verified","updatedAt":"2026-01-02T00:00:00Z","username":"bot","uuid":"rc-1"})";
// There is no newline at the end, so a test can put a description before the block or another
// block after it and add the line break itself. "credential v2" comes from credentialVersion 2,
// and "acme/web:v1" joins the last verified repository and reference.
const std::string kVerifiedText =
    "  rc-1  ci  ghcr  verified\n"
    "  ghcr.io  scope acme/*  user bot  credential v2\n"
    "  expires 2026-12-31T23:59:59Z\n"
    "  verified acme/web:v1 at 2026-03-01T08:09:00Z";
// What --json must print for kVerified: the fields the answer carried, plus an explicit null for
// each one it left out. Several tests compare this as text, so a changed key or value here fails
// them all.
const std::string kVerifiedJson =
    R"({"authRealm":"https://ghcr.io/token","authService":null,"createdAt":"2026-01-01T00:00:00Z",)"
    R"("credentialVersion":2,"expiresAt":"2026-12-31T23:59:59Z","hasCredential":true,"host":"ghcr.io",)"
    R"("lastCheckedAt":null,"lastFailureCode":null,"lastVerifiedAt":"2026-03-01T08:09:00Z",)"
    R"("lastVerifiedReference":"v1","lastVerifiedRepository":"acme/web","name":"ci","provider":"ghcr",)"
    R"("repositoryScope":"acme/*","revokedAt":null,"status":"verified","updatedAt":"2026-01-02T00:00:00Z",)"
    R"("username":"bot","uuid":"rc-1"})";
// This registry has credentialVersion 3 but hasCredential false, and no expiresAt or
// lastVerifiedAt. The values "c" and "u" for createdAt and updatedAt are not dates, yet the list
// must still be read, so those two cannot be parsed strictly.
const std::string kRevokedRegistry =
    R"({"createdAt":"c","credentialVersion":3,"hasCredential":false,"host":"quay.io","lastFailureCode":"unauthorized",)"
    R"("name":"old","provider":"quay","repositoryScope":"acme","revokedAt":"2026-04-01T00:00:00Z","status":"revoked",)"
    R"("updatedAt":"u","username":"robot","uuid":"rc-2"})";
// hasCredential decides the credential text: false gives "no credential stored" even though a
// version number is present. The missing expiresAt drops the expiry line, while the missing
// lastVerifiedAt gives "never verified" instead of dropping the line.
const std::string kRevokedText =
    "  rc-2  old  quay  revoked\n"
    "  REVOKED 2026-04-01T00:00:00Z\n"
    "  quay.io  scope acme  user robot  no credential stored\n"
    "  never verified\n"
    "  last failure: unauthorized";

// The description goes through the JSON library because it may hold quotes, as the one for add
// does around "ci". The result is pasted in as it stands, so it must already be valid JSON text.
std::string sent_json(const std::string& description, const std::string& result) {
    return pretty_line(R"({"sent":true,"description":)" + ordered_json(description).dump() + R"(,"result":)" + result + "}");
}

// The tail holds global flags and the command together, so callers put flags such as --json or
// --confirm before the command name themselves.
std::vector<std::string> registry_args(const FakeApi& api, const std::vector<std::string>& tail) {
    return with(testing::args(api, {}), tail);
}

// Sets only the variable and leaves standard input at its default. The client refuses a credential
// offered both ways, so each helper fills in just one source.
RunOptions credential_variable(std::string value) {
    RunOptions options;
    options.env.emplace_back(kCredentialVariable, std::move(value));
    return options;
}

// Filling standard input is not enough by itself: the command line must also carry
// --credential-stdin for the client to take the credential from there.
RunOptions credential_stdin(std::string value) {
    RunOptions options;
    options.input = std::move(value);
    return options;
}

// Looks in both streams, since a leak could come through a printed description as well as through
// an error message.
void expect_secret_absent(const RunResult& run, const std::string& secret) {
    EXPECT_EQ(run.out.find(secret), std::string::npos) << run.out;
    EXPECT_EQ(run.err.find(secret), std::string::npos) << run.err;
}

// The two answers for the same route are used up in the order they were registered: the first two
// runs see an empty list, the next two see both connections. Moving a run or changing a count
// shifts the answers of those after it.
TEST(RegistryConnectionsList, EmptyBlocksAndJson) {
    FakeApi api;
    api.expect("GET", kRegistryConnections).header("accept", "application/json").times(2).respond_json(200, "[]");
    api.expect("GET", kRegistryConnections).times(2).respond_json(200, "[" + kVerified + "," + kRevokedRegistry + "]");
    EXPECT_EQ(run_harbrix(registry_args(api, {"registry-connections", "list"})).out,
              "This company has no registry connections.\n");
    // With --json an empty list stays an empty array, so a script never has to parse the sentence
    // meant for people.
    EXPECT_EQ(run_harbrix(registry_args(api, {"--json", "registry-connections", "list"})).out, "[]\n");
    // The blocks follow each other with a single line break and no blank line between them.
    EXPECT_EQ(run_harbrix(registry_args(api, {"registry-connections", "list"})).out, kVerifiedText + "\n" + kRevokedText + "\n");
    auto json = ordered_json::parse(run_harbrix(registry_args(api, {"--json", "registry-connections", "list"})).out);
    EXPECT_EQ(json[0], ordered_json::parse(kVerifiedJson));
    EXPECT_TRUE(json[1]["lastVerifiedAt"].is_null());

    // A page envelope is no bare array.
    api.expect("GET", kRegistryConnections).respond_json(200, R"({"data":[]})");
    auto envelope = run_harbrix(registry_args(api, {"registry-connections", "list"}));
    EXPECT_EQ(envelope.status, 2);
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    // Whatever follows the prefix in the message is left open.
    EXPECT_EQ(envelope.err.rfind("harbrix: the API answered the registry connections with 200 and a body this client "
                                 "could not read",
                                 0),
              0u)
        << envelope.err;
}

TEST(RegistryConnectionsShow, TheConnectionAndItsFailures) {
    FakeApi api;
    api.expect("GET", kConnection).times(2).respond_json(200, kVerified);
    EXPECT_EQ(run_harbrix(registry_args(api, {"registry-connections", "show", "rc-1"})).out, kVerifiedText + "\n");
    EXPECT_EQ(run_harbrix(registry_args(api, {"--json", "registry-connections", "show", "rc-1"})).out, pretty_line(kVerifiedJson));

    // The slash and the space in the identifier must be percent-encoded, a/b c becoming a%2Fb%20c,
    // or the slash would split it into two path segments. The error still shows the identifier as
    // typed. It adds the request id from the header but not the "No." from the body.
    api.expect("GET", kRegistryConnections + "/a%2Fb%20c").respond_json(404, R"({"message":"No."})", {{"X-Request-Id", "r-9"}});
    auto missing = run_harbrix(registry_args(api, {"registry-connections", "show", "a/b c"}));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "harbrix: the API refused registry connection a/b c with 404\nRequest r-9\n");
}

// check takes part in neither --confirm nor the dry-run stop: the run with --dry-run must reach
// the API and print the real answer.
TEST(RegistryConnectionsCheck, IsSentUnderDryRunWithTrimmedValues) {
    const std::string answer =
        R"({"affectedApplications":[{"name":"web","uuid":"a-1"},{"name":"worker","uuid":"a-2"}],)"
        R"("checkedAt":"2026-03-01T10:09:00.250+02:00","digest":"sha256:abc","reference":"v1","repository":"acme/web"})";
    FakeApi api;
    // Two uses, one for the --dry-run run and one for the --json run. The body holds "acme/web"
    // although the argument is " acme/web ", so the trimming has to happen before the request is
    // built.
    api.expect("POST", kConnection + "/check")
        .header("content-type", "application/json")
        .body(R"({"reference":"v1","repository":"acme/web"})")
        .times(2)
        .respond_json(200, answer);
    const std::vector<std::string> check{"registry-connections", "check", "rc-1", "--repository", " acme/web ",
                                         "--reference", "v1"};
    auto dry = run_harbrix(registry_args(api, with({"--dry-run"}, check)));
    EXPECT_EQ(dry.status, 0) << dry.err;
    // The time keeps the offset it came with and is not turned into UTC. The fraction .250 loses
    // its trailing zero and the offset gains seconds, so 10:09:00.250+02:00 prints as 10:09:00.25
    // +02:00:00. The JSON form below shortens the fraction too but keeps the offset as +02:00.
    EXPECT_EQ(dry.out, "  acme/web:v1  sha256:abc  checked 2026-03-01 10:09:00.25 +02:00:00\n  used by web, worker\n");
    EXPECT_EQ(run_harbrix(registry_args(api, with({"--json"}, check))).out,
              pretty_line(R"({"affectedApplications":[{"name":"web","uuid":"a-1"},{"name":"worker","uuid":"a-2"}],)"
                     R"("checkedAt":"2026-03-01T10:09:00.25+02:00","digest":"sha256:abc","reference":"v1",)"
                     R"("repository":"acme/web"})"));

    api.expect("POST", kConnection + "/check")
        .respond_json(200, R"({"affectedApplications":[],"checkedAt":"2026-03-01T08:09:00Z","digest":"d",)"
                           R"("reference":"v1","repository":"acme/web"})");
    // Z is printed as the offset +00:00:00, the hour has no leading zero and a whole second still
    // shows one decimal: 08:09:00Z becomes 8:09:00.0. An empty application list gets its own
    // sentence in place of "used by".
    EXPECT_EQ(run_harbrix(registry_args(api, check)).out,
              "  acme/web:v1  d  checked 2026-03-01 8:09:00.0 +00:00:00\n  no application uses it yet\n");

    // A repository of spaces only is empty after trimming, so it gets the same error as an option
    // that was not given. No answer is left for the route at this point, so the refusal must come
    // before any request.
    for (const auto& tail : std::vector<std::vector<std::string>>{{"--repository", "   ", "--reference", "v1"},
                                                                  {"--repository", "acme/web"}}) {
        auto refused = run_harbrix(registry_args(api, with({"registry-connections", "check", "rc-1"}, tail)));
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.err, "harbrix: check needs --repository and --reference.\n");
    }
}

// Shows the cleaned values: add_args passes " ci " and " GHCR ", and the description must say ci
// and ghcr.
const std::string kAddDescription = "Store registry connection \"ci\" for ghcr at ghcr.io, reading acme/*.";
// Optional values that were not given are sent as explicit nulls, not left out. The credential
// appears here, in the body, and nowhere in the output.
const std::string kAddBody =
    R"({"authRealm":null,"authService":null,"confirmAuthRelationship":true,"credential":"tok-SECRET",)"
    R"("expiresAt":null,"host":"ghcr.io","name":"ci","provider":"ghcr","repositoryScope":"acme/*","username":"bot"})";

// The padded name and the upper-case provider are there on purpose, so each add test also covers
// trimming and lower-casing. The tail comes last and carries the flags that differ between runs.
std::vector<std::string> add_args(const FakeApi& api, const std::vector<std::string>& tail) {
    return with(registry_args(api, {"registry-connections", "add", "--name", " ci ", "--provider", " GHCR ", "--host", "ghcr.io",
                           "--username", "bot", "--repository-scope", "acme/*"}),
                tail);
}

TEST(RegistryConnectionsAdd, TheCredentialFromStdinOrTheVariable) {
    FakeApi api;
    api.expect("POST", kRegistryConnections)
        .header("content-type", "application/json")
        .header("accept", "application/json")
        .body(kAddBody)
        .times(2)
        .respond_json(201, kVerified);
    // Registered after the two-use answer, so it serves the third confirmed run. The leading space
    // in " tok-SECRET" must survive, while the realm and the expiry lose theirs.
    api.expect("POST", kRegistryConnections)
        .body(R"({"authRealm":"realm","authService":"svc","confirmAuthRelationship":true,"credential":" tok-SECRET",)"
              R"("expiresAt":"2026-12-31T23:59:59+02:00","host":"ghcr.io","name":"ci","provider":"ghcr",)"
              R"("repositoryScope":"acme/*","username":"bot"})")
        .respond_json(201, kVerified);
    // Only the line ending is taken off the credential: "tok-SECRET\r\n" must arrive as
    // tok-SECRET. The next run shows the same for a "\n" at the end of the variable.
    auto from_stdin = run_harbrix(add_args(api, {"--confirm", "--confirm-auth-relationship", "--credential-stdin"}),
                                  credential_stdin("tok-SECRET\r\n"));
    EXPECT_EQ(from_stdin.status, 0) << from_stdin.err;
    EXPECT_EQ(from_stdin.out, kAddDescription + "\n" + kVerifiedText + "\n");
    auto from_variable = run_harbrix(add_args(api, {"--json", "--confirm", "--confirm-auth-relationship"}),
                                     credential_variable("tok-SECRET\n"));
    EXPECT_EQ(from_variable.out, sent_json(kAddDescription, kVerifiedJson));
    // A space in the credential belongs to it; realm, service and expiry are trimmed.
    auto full = run_harbrix(add_args(api, {"--confirm", "--confirm-auth-relationship", "--auth-realm", " realm ",
                                           "--auth-service", "svc", "--expires-at", " 2026-12-31T23:59:59+02:00 "}),
                            credential_variable(" tok-SECRET"));
    EXPECT_EQ(full.status, 0) << full.err;

    // The three answers are used up by now, so neither this run nor the next may send anything.
    // With --dry-run the description goes to standard output; without --dry-run and --confirm it
    // goes to standard error, with status 2.
    auto dry = run_harbrix(add_args(api, {"--dry-run", "--confirm-auth-relationship"}), credential_variable("tok-SECRET"));
    EXPECT_EQ(dry.out, dry_text(kAddDescription));
    auto refused = run_harbrix(add_args(api, {"--confirm-auth-relationship"}), credential_variable("tok-SECRET"));
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "harbrix: " + kAddDescription + kNothingSent);
    for (const auto& run : {from_stdin, from_variable, full, dry, refused}) expect_secret_absent(run, "tok-SECRET");
}

// The cases pass --dry-run, which shows that validation comes before the dry-run output: a bad
// command fails instead of printing a description.
TEST(RegistryConnectionsAdd, LocalChecksFailBeforeAnythingIsSent) {
    struct Case {
        std::vector<std::string> command;
        RunOptions options;
        std::string error;
    };
    FakeApi api;
    const std::vector<std::string> confirmed{"--dry-run", "--confirm-auth-relationship"};
    // The order of the checks shows in the first two cases. Both lack a host, yet the first
    // reports the name and the second the provider. " Hub " is quoted as "hub" because it is
    // trimmed and lower-cased before the lookup. A variable holding only "\n" counts as no
    // credential. On standard input the size limit includes the line ending: 4096 bytes plus
    // "\r\n" make 4098, which is too many.
    Case cases[] = {
        {registry_args(api, {"registry-connections", "add", "--dry-run"}), credential_variable("tok-SECRET"),
         "--name is required."},
        {registry_args(api, {"registry-connections", "add", "--name", "ci", "--provider", " Hub ", "--dry-run"}),
         credential_variable("tok-SECRET"),
         "--provider must be one of docker-hub, ghcr, gitlab, quay, acr, ecr, gar, custom (got \"hub\")."},
        {add_args(api, with(confirmed, {"--credential-stdin"})), [] {
             // Built in place because the helpers each set one source, and this case needs the
             // variable and standard input filled at once.
             RunOptions both = credential_variable("tok-SECRET");
             both.input = "tok-SECRET";
             return both;
         }(),
         "Pass the registry credential one way only: --credential-stdin or HARBRIX_REGISTRY_CREDENTIAL."},
        {add_args(api, confirmed), credential_variable("\n"),
         "The registry credential must come from --credential-stdin or HARBRIX_REGISTRY_CREDENTIAL; it is never taken "
         "from an argument and never printed."},
        {add_args(api, with(confirmed, {"--credential-stdin"})), credential_stdin(std::string(4096, 'x') + "\r\n"),
         "The credential is larger than 4096 bytes."},
        {add_args(api, {"--dry-run"}), credential_variable("tok-SECRET"),
         "add needs --confirm-auth-relationship: confirm that this account may read this registry host and scope."},
        {add_args(api, with(confirmed, {"--expires-at", "2026-12-31"})), credential_variable("tok-SECRET"),
         "--expires-at must be an ISO 8601 instant such as 2026-12-31T23:59:59Z (got \"2026-12-31\")."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        auto run = run_harbrix(c.command, c.options);
        EXPECT_EQ(run.status, 2);
        // Standard output must stay empty, so a script that reads it never takes a half-checked
        // command for a description.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "harbrix: " + c.error + "\n");
        expect_secret_absent(run, "tok-SECRET");
    }

    // Only 201 is the stored connection.
    api.expect("POST", kRegistryConnections).respond_json(200, kVerified);
    // The body is the same one that succeeds with 201, so the status alone causes the failure. The
    // message names the connection ci, the trimmed name, as the command has no identifier to show.
    auto ok_status = run_harbrix(add_args(api, {"--confirm", "--confirm-auth-relationship"}),
                                 credential_variable("tok-SECRET"));
    EXPECT_EQ(ok_status.status, 2);
    EXPECT_EQ(ok_status.err,
              "harbrix: the API answered registry connection ci with 200 and a body this client could not read\n");
}

// The definition an update sends back when no option changes it, taken from kVerified. It has no
// credential key at all, unlike the unset authService, which is sent as null.
const std::string kStoredBody =
    R"({"authRealm":"https://ghcr.io/token","authService":null,"confirmAuthRelationship":true,)"
    R"("expiresAt":"2026-12-31T23:59:59Z","host":"ghcr.io","name":"ci","provider":"ghcr","repositoryScope":"acme/*",)"
    R"("username":"bot"})";

TEST(RegistryConnectionsUpdate, RestatesTheStoredDefinition) {
    // Has no full stop, because the tests finish the sentence themselves: "." when nothing more
    // changes, ", credential." when a secret goes along.
    const std::string base = "Restate registry connection rc-1 in acme: name, host, username, repository scope";
    FakeApi api;
    const std::vector<std::string> update{"registry-connections", "update", "rc-1", "--confirm-auth-relationship"};

    // A dry run reads nothing, not even the stored connection.
    EXPECT_EQ(run_harbrix(registry_args(api, with({"--dry-run"}, update))).out, dry_text(base + "."));

    // One read for each of the three confirmed updates below. An update fetches the stored
    // connection first and then sends the whole definition, with the given options laid over the
    // stored values.
    api.expect("GET", kConnection).times(3).respond_json(200, kVerified);
    api.expect("PUT", kConnection)
        .header("content-type", "application/json")
        .body(kStoredBody)
        .respond_json(200, kVerified);
    // For update a blank credential means "keep the stored one": the key stays out of the body and
    // the description does not name it. add and rotate treat a missing credential as an error
    // instead.
    auto unchanged = run_harbrix(registry_args(api, with({"--confirm"}, update)), credential_variable("  \n"));
    EXPECT_EQ(unchanged.status, 0) << unchanged.err;
    EXPECT_EQ(unchanged.out, base + ".\n" + kVerifiedText + "\n");

    api.expect("PUT", kConnection)
        .body(R"({"authRealm":"https://ghcr.io/token","authService":null,"confirmAuthRelationship":true,)"
              R"("credential":"tok-SECRET","expiresAt":"2026-12-31T23:59:59Z","host":"ghcr.io","name":"ci",)"
              R"("provider":"ghcr","repositoryScope":"acme/*","username":"bot"})")
        .respond_json(200, kVerified);
    auto with_credential = run_harbrix(registry_args(api, with({"--confirm"}, update)), credential_variable("tok-SECRET"));
    EXPECT_EQ(with_credential.out, base + ", credential.\n" + kVerifiedText + "\n");
    expect_secret_absent(with_credential, "tok-SECRET");

    // A blank name keeps the stored one; a blank realm or expiry clears it, and both are named.
    api.expect("PUT", kConnection)
        .body(R"({"authRealm":null,"authService":null,"confirmAuthRelationship":true,"expiresAt":null,)"
              R"("host":"ghcr.io","name":"ci","provider":"docker-hub","repositoryScope":"acme/*","username":"bot"})")
        .respond_json(200, kVerified);
    // Traced through: the name "  " keeps ci, "Docker-Hub" is sent as docker-hub, and the empty
    // realm and expiry are sent as null. Only a provider, realm or expiry given on the command
    // line is added to the described fields, while name, host, username and scope are always
    // listed.
    auto restated = run_harbrix(registry_args(api, with(with({"--confirm"}, update), {"--name", "  ", "--provider", "Docker-Hub",
                                                                             "--auth-realm", "", "--expires-at", ""})));
    // Only the first line is compared, since the connection block follows it.
    EXPECT_EQ(restated.out.substr(0, restated.out.find('\n')),
              "Restate registry connection rc-1 in acme: name, provider, host, username, repository scope, auth realm, "
              "expiry.");

    auto unconfirmed = run_harbrix(registry_args(api, {"--dry-run", "registry-connections", "update", "rc-1"}));
    EXPECT_EQ(unconfirmed.status, 2);
    EXPECT_EQ(unconfirmed.err, "harbrix: update needs --confirm-auth-relationship: confirm that this account may read "
                               "this registry host and scope.\n");
    // Unlike a blank name, a blank provider does not fall back to the stored value. It is looked
    // up like any other and refused, even in a dry run.
    auto bad_provider = run_harbrix(registry_args(api, with({"--dry-run"}, with(update, {"--provider", ""}))));
    EXPECT_EQ(bad_provider.err, "harbrix: --provider must be one of docker-hub, ghcr, gitlab, quay, acr, ecr, gar, "
                                "custom (got \"\").\n");
    // The flag and the variable together are enough for the refusal; nothing has to be waiting on
    // standard input.
    auto both_ways = run_harbrix(registry_args(api, with({"--dry-run"}, with(update, {"--credential-stdin"}))),
                                 credential_variable("tok-SECRET"));
    EXPECT_EQ(both_ways.err,
              "harbrix: Pass the registry credential one way only: --credential-stdin or HARBRIX_REGISTRY_CREDENTIAL.\n");

    // A stored provider this client does not know is not echoed back.
    api.expect("GET", kConnection).respond_json(
        200, R"({"createdAt":"c","credentialVersion":1,"hasCredential":true,"host":"h","name":"n","provider":"Harbor",)"
             R"("repositoryScope":"s","status":"ok","updatedAt":"u","username":"u","uuid":"rc-1"})");
    // This check can only run after the read, because the bad value comes from the API and not
    // from an option. "Harbor" is lower-cased before it is reported, and the message still speaks
    // of --provider. No answer to a PUT is registered, so nothing may be written.
    auto unknown = run_harbrix(registry_args(api, with({"--confirm"}, update)));
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err, "harbrix: --provider must be one of docker-hub, ghcr, gitlab, quay, acr, ecr, gar, custom "
                           "(got \"harbor\").\n");
}

TEST(RegistryConnectionsRotate, TheNewCredentialWithOrWithoutAnExpiry) {
    const std::string description =
        "Replace registry connection rc-1's secret. The earlier verification is cleared, so the next check is the "
        "first against the new material.";
    FakeApi api;
    // Serves the run without --expires-at and the one with a blank value, which must send the same
    // body. The null is explicit and no stored connection is read first, so an earlier expiry is
    // not carried over.
    api.expect("POST", kConnection + "/rotate")
        .header("content-type", "application/json")
        .body(R"({"credential":"tok-NEW","expiresAt":null})")
        .times(2)
        .respond_json(200, kVerified);
    api.expect("POST", kConnection + "/rotate")
        .body(R"({"credential":"tok-NEW","expiresAt":"2026-12-31T23:59:59Z"})")
        .respond_json(200, kVerified);
    const std::vector<std::string> rotate{"registry-connections", "rotate", "rc-1"};
    auto sent = run_harbrix(registry_args(api, with({"--confirm"}, with(rotate, {"--credential-stdin"}))),
                            credential_stdin("tok-NEW\n"));
    EXPECT_EQ(sent.status, 0) << sent.err;
    EXPECT_EQ(sent.out, description + "\n" + kVerifiedText + "\n");
    auto json = run_harbrix(registry_args(api, with({"--json", "--confirm"}, with(rotate, {"--expires-at", " "}))),
                            credential_variable("tok-NEW"));
    EXPECT_EQ(json.out, sent_json(description, kVerifiedJson));
    auto expiring = run_harbrix(registry_args(api, with({"--confirm"}, with(rotate, {"--expires-at", "2026-12-31T23:59:59Z"}))),
                                credential_variable("tok-NEW"));
    EXPECT_EQ(expiring.status, 0) << expiring.err;
    for (const auto& run : {sent, json, expiring}) expect_secret_absent(run, "tok-NEW");

    // The credential is required even in a dry run, so a rehearsal without one fails just as the
    // real run would.
    auto missing = run_harbrix(registry_args(api, with({"--dry-run"}, rotate)));
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "harbrix: The registry credential must come from --credential-stdin or "
                           "HARBRIX_REGISTRY_CREDENTIAL; it is never taken from an argument and never printed.\n");
    // One byte over the limit of 4096. The wording differs from the one for standard input: here
    // it says "The registry credential", there "The credential", so the two messages cannot be
    // swapped in the tests.
    auto too_long = run_harbrix(registry_args(api, with({"--dry-run"}, rotate)), credential_variable(std::string(4097, 'x')));
    EXPECT_EQ(too_long.err, "harbrix: The registry credential is larger than 4096 bytes.\n");

    // The three earlier answers are used up, so this run gets the 204. Rotating must return the
    // updated connection, and a success status without one is reported as unreadable.
    api.expect("POST", kConnection + "/rotate").respond(204);
    auto no_content = run_harbrix(registry_args(api, with({"--confirm"}, rotate)), credential_variable("tok-NEW"));
    EXPECT_EQ(no_content.status, 2);
    EXPECT_EQ(no_content.err,
              "harbrix: the API answered registry connection rc-1 with 204 and a body this client could not read\n");
}

// Both verbs run the same steps, and the table holds what differs. The result column is only
// compared with "null", to tell remove, which has nothing to return, from revoke, which returns
// the connection. The path has a%2Fb while the description keeps a/b.
TEST(RegistryConnectionsRetire, RevokeAndRemoveThroughTheGate) {
    struct Case {
        std::string verb;
        std::string description;
        std::string method;
        std::string path;
        int status;
        std::string text;
        std::string result;
    } cases[] = {
        {"revoke",
         "Retire registry connection a/b and discard its stored secret. Nothing is deleted; remove does that.", "POST",
         kRegistryConnections + "/a%2Fb/revoke", 200, kRevokedText, ""},
        {"remove", "Delete registry connection a/b. Deleting is not a way to revoke one.", "DELETE",
         kRegistryConnections + "/a%2Fb", 204, "  deleted", "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verb);
        // A new fake API for each verb, so an answer unused by one cannot serve the other.
        FakeApi api;
        // Two uses, for the confirmed text run and the confirmed JSON run. The later runs have no
        // answer left and so must not send. The reference is kept so that each branch can finish
        // the same expectation.
        auto& sent = api.expect(c.method, c.path).times(2).body("");
        if (c.status == 204) {
            // A delete expects no content back, so the request must not carry an accept header at
            // all.
            sent.match([](const RecordedRequest& r) { return !r.header("accept"); }).respond(204);
        } else {
            // A POST without a body must still state a length of 0, and it asks for JSON because
            // the revoked connection comes back.
            sent.header("content-length", "0").header("accept", "application/json").respond_json(200, kRevokedRegistry);
        }
        const std::vector<std::string> command{"registry-connections", c.verb, "a/b"};
        auto text = run_harbrix(registry_args(api, with({"--confirm"}, command)));
        EXPECT_EQ(text.status, 0) << text.err;
        EXPECT_EQ(text.out, c.description + "\n" + c.text + "\n");
        auto json = ordered_json::parse(run_harbrix(registry_args(api, with({"--json", "--confirm"}, command))).out);
        EXPECT_EQ(json["description"], c.description);
        EXPECT_EQ(c.result == "null", json["result"].is_null());

        // When both flags are given, --dry-run wins over --confirm and nothing is sent.
        EXPECT_EQ(run_harbrix(registry_args(api, with({"--dry-run", "--confirm"}, command))).out, dry_text(c.description));
        // The JSON form of a dry run has sent set to false and no result key, in contrast to
        // sent_json.
        EXPECT_EQ(run_harbrix(registry_args(api, with({"--json", "--dry-run"}, command))).out,
                  pretty_line(ordered_json{{"sent", false}, {"description", c.description}}.dump()));
        auto refused = run_harbrix(registry_args(api, command));
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.err, "harbrix: " + c.description + kNothingSent);
    }

    FakeApi api;
    // The two answers are used in order. A 200 with a readable connection is still not accepted
    // for remove, which takes only the 204 as proof of deletion.
    api.expect("DELETE", kConnection).respond_json(200, kRevokedRegistry);
    api.expect("DELETE", kConnection).respond_json(422, R"({"detail":"Revoke it first.","message":"No."})");
    EXPECT_EQ(run_harbrix(registry_args(api, {"--confirm", "registry-connections", "remove", "rc-1"})).err,
              "harbrix: the API answered registry connection rc-1 with 200 and a body this client could not read\n");
    auto not_revoked = run_harbrix(registry_args(api, {"--confirm", "registry-connections", "remove", "rc-1"}));
    EXPECT_EQ(not_revoked.status, 1);
    // The whole error text is compared, so neither the detail nor the message from the API's body
    // may show up in it.
    EXPECT_EQ(not_revoked.err, "harbrix: the API refused registry connection rc-1 with 422\n");
}

}  // namespace
}  // namespace registry_connections_test
}  // namespace harbrix::testing
