// The operator's one-request reads against the fake API: a hostname's claim looked up by its
// lower-cased name, the GitHub App and Yahoo feedback summaries, the two schema documents with
// their kind and version checks, the consumer declarations and the PostgreSQL extension usage.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/test_files.hpp"

namespace harbrix::testing {
namespace platform_reads_test {
namespace {

using nlohmann::ordered_json;

// The text output, the JSON output and a refusal are checked in turn. Lower-casing has to cover
// more than ASCII, because the hostname mixes Latin and Greek capitals, and the expected query
// holds the lower-cased form.
TEST(PlatformDomainLookup, SendsTheFullyLowerCasedHostnameAndPrintsTheClaim) {
    FakeApi api;
    // The name ends in a capital sigma, which lower-cases to a final sigma (ς, not σ); the
    // leading space is sent as typed.
    api.expect("GET", "/api/v1/platform/domains")
        .query("filter%5Bhostname%5D=+shop.example.%CE%BF%CE%B4%CE%BF%CF%82")
        .header("accept", "application/json")
        .header("authorization", "Bearer t")
        .respond_json(200, golden("domain_claim.json"));
    // In the query the leading space becomes `+`, and each Greek letter becomes the two
    // percent-encoded bytes of its UTF-8 form, so the last letter is sent as `%CF%82`. Path
    // segments are encoded differently: the schema test below expects `%20` for a space.
    auto run = run_harbrix(platform(api, {"domain-lookup", "--hostname", " Shop.Example.ΟΔΟΣ"}));
    EXPECT_EQ(run.status, 0) << run.err;
    // The first line shows the hostname from the answer, not the one typed, so the printed claim
    // describes what the API returned.
    EXPECT_EQ(run.out,
              "shop.example.co.za\n"
              "  company   Acme (Pty) Ltd (acme)\n"
              "  claim     verified  active true\n"
              "  attest    none\n"
              "  routing   2 observation(s)\n"
              "    edge  ready  ok  Certificate issued.\n"
              "    mail  not ready  \xE2\x80\x94\n");

    api.expect("GET", "/api/v1/platform/domains")
        .query("filter%5Bhostname%5D=shop.example.co.za")
        .respond_json(200, golden("domain_claim.json"));
    // `ordered_json` keeps members in the order they were written. With plain `nlohmann::json` the
    // keys would be sorted, `claim` would come before `kind`, and the check on the first key would
    // say nothing about the output.
    auto json = ordered_json::parse(run_harbrix(platform(api, {"--json", "domain-lookup", "--hostname", "SHOP.example.co.za"})).out);
    EXPECT_EQ(json.begin().key(), "kind");
    EXPECT_EQ(json["kind"], "domain-claim");
    // Objects in `ordered_json` compare member by member in sequence, so this also fails if the
    // claim holds the right members in another order.
    EXPECT_EQ(json["claim"], ordered_json::parse(golden("domain_claim.json")));

    api.expect("GET", "/api/v1/platform/domains").respond_json(404, R"({"message":"No claim."})");
    // The error names `nope.test`, not the `NOPE.test` that was typed, so the message uses the
    // lower-cased name too. The API's own `No claim.` text does not appear, standard output stays
    // empty, and a refusal exits with 1.
    auto missing = run_harbrix(platform(api, {"domain-lookup", "--hostname", "NOPE.test"}));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "harbrix: the API refused the domain claim for nope.test with 404\n");
    api.verify();
}

// Runs through a readable answer in both output modes, then an answer with a required field
// missing, then a refusal. The last two must stay distinct: an unreadable body exits with 2, a
// refusal by the API with 1.
TEST(PlatformGithubApp, CountsChecksThatAreNotExactlyOk) {
    FakeApi api;
    // The four statuses are `ok`, `OK`, `failed` and an empty string. The match is exact and
    // case-sensitive, so just the first passes and the summary reads 4 checks, 3 not ok. `appSlug`
    // is left out on purpose to show that it may be absent.
    api.expect("GET", "/api/v1/platform/github-app/status")
        .query("")
        .respond_json(200, R"({"callbackUrl":"https://p.test/cb","checks":[)"
                           R"({"detail":"","name":"a","status":"ok"},{"detail":"","name":"b","status":"OK"},)"
                           R"({"detail":"x","name":"c","status":"failed"},{"detail":"","name":"d","status":""}],)"
                           R"("configured":false,"webhookUrl":"https://p.test/wh"})");
    auto run = run_harbrix(platform(api, {"github-app"}));
    EXPECT_EQ(run.status, 0) << run.err;
    // The bytes E2 80 94 are an em dash in UTF-8, printed here because the answer carried no
    // `appSlug`.
    EXPECT_EQ(run.out,
              "Configured: false\nApp:        \xE2\x80\x94\nCallback:   https://p.test/cb\n"
              "Webhook:    https://p.test/wh\nChecks:     4 (3 not ok)\n");

    api.expect("GET", "/api/v1/platform/github-app/status")
        .respond_json(200, R"({"appSlug":"harbrix-app","callbackUrl":"c","checks":[],"configured":true,"webhookUrl":"w"})");
    // Comparing the raw text pins the layout as well as the data: two-space indentation, an empty
    // array kept as `[]`, the answer nested under `app`, and one newline at the end.
    EXPECT_EQ(run_harbrix(platform(api, {"--json", "github-app"})).out,
              "{\n  \"kind\": \"github-app\",\n  \"app\": {\n    \"appSlug\": \"harbrix-app\",\n"
              "    \"callbackUrl\": \"c\",\n    \"checks\": [],\n    \"configured\": true,\n    \"webhookUrl\": \"w\"\n  }\n}\n");

    // `webhookUrl` is missing, and unlike `appSlug` it is required. The status of 200 does not
    // save the answer: the run exits with 2 and names the missing field.
    api.expect("GET", "/api/v1/platform/github-app/status")
        .respond_json(200, R"({"callbackUrl":"c","checks":[],"configured":true})");
    auto unreadable = run_harbrix(platform(api, {"github-app"}));
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_EQ(unreadable.err,
              "harbrix: the API answered the github app status with 200 and a body this client could not read: "
              "the body carried no `webhookUrl` field\n");
    api.expect("GET", "/api/v1/platform/github-app/status")
        .respond_json(403, R"({"message":"No."})", {{"X-Request-Id", "req-9"}});
    auto refused = run_harbrix(platform(api, {"github-app"}));
    EXPECT_EQ(refused.status, 1);
    // A substring search leaves the rest of the message open, so this check does not depend on how
    // the request id is shown.
    EXPECT_NE(refused.err.find("the API refused the github app status with 403"), std::string::npos) << refused.err;
    api.verify();
}

// One set of settings serves both runs, which is why the expectation is set for two calls. The
// record leaves out seven members that may be null, so the test can show how each mode treats a
// missing value.
TEST(PlatformYahooFeedback, PrintsFiveLinesAndTheWholeRecordAsJson) {
    FakeApi api;
    const std::string settings =
        R"({"eligibleMailboxes":[{"address":"fbl@p.test","uuid":"m-1"}],"enabled":true,"lastComplaintAt":"2026-03-01",)"
        R"("lastError":"","lastProcessedUid":7,"pollingEnabled":false,"status":"idle"})";
    api.expect("GET", "/api/v1/platform/email-monitoring/yahoo-feedback").times(2).respond_json(200, settings);
    auto run = run_harbrix(platform(api, {"yahoo-feedback"}));
    EXPECT_EQ(run.status, 0) << run.err;
    // A missing value and an empty one print differently. `lastPolledAt` is absent and gives an em
    // dash, while `lastError` is an empty string and leaves nothing after its padding.
    EXPECT_EQ(run.out,
              "Enabled:            true\nEligible mailboxes: 1\nLast polled:        \xE2\x80\x94\n"
              "Last complaint:     2026-03-01\nLast error:         \n");
    auto json = ordered_json::parse(run_harbrix(platform(api, {"--json", "yahoo-feedback"})).out);
    EXPECT_EQ(json["kind"], "yahoo-feedback");
    // The JSON record writes the seven absent members, from `lastPolledAt` to `uidValidity`, as
    // explicit nulls. A script reading it finds the same keys whether or not the API sent them.
    EXPECT_EQ(json["feedback"].dump(),
              R"({"eligibleMailboxes":[{"address":"fbl@p.test","uuid":"m-1"}],"enabled":true,)"
              R"("lastComplaintAt":"2026-03-01","lastError":"","lastPolledAt":null,"lastProcessedUid":7,)"
              R"("lastRejectedAt":null,"lastRejectionReason":null,"lastSuccessAt":null,"mailboxAddress":null,)"
              R"("mailboxUuid":null,"pollingEnabled":false,"status":"idle","uidValidity":null})");
    api.verify();
}

// The kind picks the path: `portable-site` has its own `schemas` collection, while `hosting` reads
// straight from `/hosting/schemas`. The answer is expected to be a JSON string whose content is
// the schema text, not the schema as an object.
TEST(PlatformSchema, ReadsEitherDocumentAsOneStringWithTheSchemaMediaType) {
    FakeApi api;
    api.expect("GET", "/api/v1/hosting/portable-site/schemas/2")
        .header("accept", "application/schema+json")
        .header("authorization", "Bearer t")
        .respond_json(200, R"("{\n  \"type\": \"object\"\n}")");
    auto run = run_harbrix(platform(api, {"schema", "--kind", "portable-site", "--version", "2"}));
    EXPECT_EQ(run.status, 0) << run.err;
    // Text mode prints a one-line notice instead of the body, and points to `--json` for it.
    EXPECT_EQ(run.out, "portable-site schema at version 2. Use --json for the document body.\n");

    // The version must stay one path segment, so `v1/beta x` is sent as `v1%2Fbeta%20x`. An
    // unescaped slash would address a different path. The output below shows the version as it was
    // typed.
    api.expect("GET", "/api/v1/hosting/schemas/v1%2Fbeta%20x").respond_json(200, R"("{}")");
    // `body` stays the string `"{}"`. Parsing it into an object would change the output that
    // callers read.
    EXPECT_EQ(run_harbrix(platform(api, {"--json", "schema", "--kind", "hosting", "--version", "v1/beta x"})).out,
              "{\n  \"kind\": \"schema\",\n  \"document\": \"hosting\",\n  \"version\": \"v1/beta x\",\n"
              "  \"body\": \"{}\"\n}\n");

    api.expect("GET", "/api/v1/hosting/schemas/9").respond_json(404, R"({"message":"Unknown."})");
    auto unknown = run_harbrix(platform(api, {"schema", "--kind", "hosting", "--version", "9"}));
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.err, "harbrix: the API refused the hosting schema at 9 with 404\n");
    // A bare schema object is valid JSON but not the string the client expects, so it counts as
    // unreadable and exits with 2. No field is named, since the body as a whole has the wrong
    // type.
    api.expect("GET", "/api/v1/hosting/schemas/3").respond_json(200, R"({"type":"object"})");
    auto object = run_harbrix(platform(api, {"schema", "--kind", "hosting", "--version", "3"}));
    EXPECT_EQ(object.status, 2);
    EXPECT_EQ(object.err,
              "harbrix: the API answered the hosting schema at 3 with 200 and a body this client could not read\n");
    api.verify();
}

// These checks run on the client, before a request is made, so the fake API is given no
// expectations here.
TEST(PlatformSchema, RefusesAWrongKindOrAVersionThatIsNoSegmentBeforeSending) {
    FakeApi api;
    struct Case {
        std::string kind;
        std::string version;
        std::string err;
    };
    // The elements spell out `Case` because a range-for over a brace list has to deduce one
    // element type, which it cannot do from nested braces alone.
    for (const Case& c : {
             // Kinds are matched without folding case or trimming. The next case keeps its leading
             // space in the message, hence the two spaces after `not`. An empty version, `.` and
             // `..` are refused because none of them can stand as an ordinary path segment.
             Case{"Hosting", "1", "harbrix: --kind must be hosting or portable-site, not Hosting.\n"},
             Case{" hosting", "1", "harbrix: --kind must be hosting or portable-site, not  hosting.\n"},
             Case{"hosting", "", "harbrix: --version cannot be \"\": a schema version must name one document.\n"},
             Case{"portable-site", "..",
                  "harbrix: --version cannot be \"..\": a schema version must name one document.\n"},
             Case{"hosting", ".", "harbrix: --version cannot be \".\": a schema version must name one document.\n"},
         }) {
        auto run = run_harbrix(platform(api, {"schema", "--kind", c.kind, "--version", c.version}));
        EXPECT_EQ(run.status, 2) << c.kind << " " << c.version;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
    // A missing credential is reported before the kind is looked at.
    auto anonymous = run_harbrix({"--api-url", api.api_url(), "platform", "schema", "--kind", "Hosting", "--version", "1"});
    EXPECT_EQ(anonymous.status, 2);
    // The kind is wrong as well, so a message without `--kind` shows that the credential check ran
    // first.
    EXPECT_EQ(anonymous.err.find("--kind"), std::string::npos) << anonymous.err;
    // Covers the loop and the anonymous run together: none of them reached the API.
    EXPECT_TRUE(api.requests().empty());
}

// Three answers cover the layout: both sections filled, both lists empty, and refusals without
// declarations.
TEST(PlatformConsumerDeclarations, SummarisesDeclarationsAndRefusals) {
    FakeApi api;
    api.expect("GET", "/api/v1/platform/hosting/consumer-declarations")
        .times(2)
        .respond_json(200, golden("consumer_declarations_answer.json"));
    auto run = run_harbrix(platform(api, {"consumer-declarations"}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Declarations (2)\n  wordpress  WordPress  2 role(s)\n  static-site  Static site  0 role(s)\n"
              "Refused (1)\n"
              "  legacy-crm  The slot `smtp.password` is declared twice.\n");
    auto json = ordered_json::parse(run_harbrix(platform(api, {"--json", "consumer-declarations"})).out);
    EXPECT_EQ(json["kind"], "consumer-declarations");
    // The expected listing comes from a second golden file, not from the answer that was served,
    // so it pins the shape the client writes.
    EXPECT_EQ(json["listing"], ordered_json::parse(golden("consumer_declarations_pretty.json")));

    api.expect("GET", "/api/v1/platform/hosting/consumer-declarations")
        .respond_json(200, R"({"declarations":[],"refusals":[]})");
    // An empty declaration list still prints its heading with `none` under it, whereas an empty
    // refusal list prints no heading at all.
    EXPECT_EQ(run_harbrix(platform(api, {"consumer-declarations"})).out, "Declarations (0)\n  none\n");
    api.expect("GET", "/api/v1/platform/hosting/consumer-declarations")
        .respond_json(200, R"({"declarations":[],"refusals":[{"consumerKey":"k","reason":"r"}]})");
    EXPECT_EQ(run_harbrix(platform(api, {"consumer-declarations"})).out,
              "Declarations (0)\n  none\nRefused (1)\n  k  r\n");
    api.verify();
}

// The two extensions differ in their flags and in whether a database uses them, so one answer
// covers both label forms and both list forms.
TEST(PlatformPostgresExtensions, ListsEachExtensionWithItsDatabases) {
    FakeApi api;
    // `databaseKey` is left out here and comes back as an explicit null in the JSON check further
    // down.
    const std::string database =
        R"({"companyName":"Acme","companySlug":"acme","databaseUuid":"db-1","environmentName":"shop",)"
        R"("environmentUuid":"env-1"})";
    api.expect("GET", "/api/v1/platform/hosting/postgres-extensions")
        .times(2)
        .respond_json(200, R"({"extensions":[{"catalogued":true,"installed":[)" + database +
                               R"(],"name":"pgvector","offered":false,"selected":[]},)"
                               R"({"catalogued":false,"installed":[],"name":"odd","offered":true,"selected":[]}]})");
    auto run = run_harbrix(platform(api, {"postgres-extensions"}));
    EXPECT_EQ(run.status, 0) << run.err;
    // `odd` is marked as offered, yet its label reports that it is not in the catalogue, so that
    // label wins over the offer. The databases are listed under `installed` just where there are
    // some: `pgvector` has one and gets the extra lines, `odd` has none.
    EXPECT_EQ(run.out,
              "pgvector  unoffered  installed 1  selecting 0\n    installed\n      acme / shop (env-1) / db-1\n"
              "odd  NOT IN CATALOGUE  installed 0  selecting 0\n");
    auto json = ordered_json::parse(run_harbrix(platform(api, {"--json", "postgres-extensions"})).out);
    EXPECT_EQ(json["kind"], "postgres-extensions");
    EXPECT_EQ(json["report"]["extensions"][0]["installed"][0].dump(),
              R"({"companyName":"Acme","companySlug":"acme","databaseKey":null,"databaseUuid":"db-1",)"
              R"("environmentName":"shop","environmentUuid":"env-1"})");

    api.expect("GET", "/api/v1/platform/hosting/postgres-extensions").respond_json(200, R"({"extensions":[]})");
    // With no extensions the output is a bare newline, unlike the consumer listing, which prints
    // `none`.
    EXPECT_EQ(run_harbrix(platform(api, {"postgres-extensions"})).out, "\n");
    api.verify();
}

}  // namespace
}  // namespace platform_reads_test
}  // namespace harbrix::testing
