// `harbrix environment tools`, `tuning`, `site-access`, `site-access-set`, `site-users`,
// `site-user` and the two cache writes, against the fake API.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace environment_settings_test {
namespace {

using nlohmann::ordered_json;

// Checks the environment commands for tools, tuning, site access, site users and caches by
// queueing expected requests on a FakeApi, running the program and comparing its output. The
// commands differ in what they read before writing: a tool selection fetches the environment
// generation when it is sent, a site access change fetches the current access even when
// unconfirmed, and tuning restore and the object cache take the generation from an option.
// Expectations are registered just before the run that uses them, so their order follows the runs.
// The helper here loads a golden environment answer used by the tools and tuning tests.
std::string settings_environment_answer() {
    // The tests depend on values in this file: desiredGeneration must be 42, and the first
    // workload must request 500 CPU millicores. If the file cannot be opened, the helper returns
    // an empty string, and the failure shows up later in the test that uses it.
    std::ifstream file(tests_source_dir() / "unit" / "model" / "golden" / "hosting_environment_answer.json");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(EnvironmentTools, SelectReadsTheGenerationOnlyWhenSending) {
    FakeApi api;
    // Both flags are given on purpose: --dry-run wins over --confirm.
    auto dry = run_harbrix(args(api, {"environment", "tools", "select", "env-1", "adminer", "--enabled", "off",
                                      "--dry-run", "--confirm"}));
    EXPECT_EQ(dry.out, "Would: Disable the adminer tool for this environment.\nNothing was sent (--dry-run).\n");
    // Not even the environment read may happen, since the generation is needed only for a body
    // that will be sent.
    EXPECT_TRUE(api.requests().empty());

    // The 42 in the golden answer must come back as desiredGeneration in the PUT body below.
    api.expect("GET", kEnvironment).respond_json(200, settings_environment_answer());
    api.expect("PUT", kEnvironment + "/tools/adminer")
        .body(R"({"desiredGeneration":42,"enabled":true})")
        .respond_json(200, R"([{"tool":"adminer","enabled":true}])");
    auto sent = run_harbrix(args(api, {"--json", "environment", "tools", "select", "env-1", "adminer", "--enabled",
                                       "on", "--confirm"}));
    auto outcome = ordered_json::parse(sent.out);
    EXPECT_EQ(outcome["kind"], "tools-write");
    EXPECT_EQ(outcome["outcome"]["result"], ordered_json::parse(R"([{"tool":"adminer","enabled":true}])"));

    api.expect("GET", kEnvironment).respond_json(200, settings_environment_answer());
    // 200 is the status this write accepts, so a 201 with an empty list ends in the
    // unreadable-body error.
    api.expect("PUT", kEnvironment + "/tools/adminer").respond_json(201, "[]");
    auto created = run_harbrix(args(api, {"environment", "tools", "select", "env-1", "adminer", "--enabled", "on",
                                          "--confirm"}));
    EXPECT_EQ(created.err, "harbrix: the API answered the adminer tool in environment env-1 with 201 and a body this "
                           "client could not read\n");
}

// Verifying changes nothing on the server, so --dry-run does not hold the request back and the
// output has no "Would:" line.
TEST(EnvironmentTools, VerifyIsAReadEvenUnderDryRun) {
    FakeApi api;
    api.expect("GET", kEnvironment + "/tools/adminer")
        .respond_json(200, R"({"email":"a@b.example","email_verified":true,"environment":"shop","preferred_username":"ana",)"
                           R"("sub":"s-1","tool":"Adminer"})");
    EXPECT_EQ(run_harbrix(args(api, {"environment", "tools", "verify", "env-1", "adminer", "--dry-run"})).out,
              "Adminer (shop)\n  identity  ana <a@b.example>\n  email verified: true  subject s-1\n");
    // The answer has a 200 status but lacks members such as sub and environment. The command exits
    // with 2 and does not print a partial identity.
    api.expect("GET", kEnvironment + "/tools/adminer").respond_json(200, R"({"email":"a@b.example","tool":"x"})");
    auto partial = run_harbrix(args(api, {"environment", "tools", "verify", "env-1", "adminer"}));
    EXPECT_EQ(partial.status, 2);
}

TEST(EnvironmentTuning, PreviewSendsTheUnchangedStateAndListsWorkloads) {
    FakeApi api;
    api.expect("GET", kEnvironment).respond_json(200, settings_environment_answer());
    // Preview is a POST but stores nothing, so it goes out under --dry-run as well. The matcher
    // looks at two members instead of the whole body: both must equal what the golden environment
    // holds, which shows that the current state was carried over unchanged.
    api.expect("POST", kEnvironment + "/tuning/preview")
        .match([](const RecordedRequest& r) {
            auto body = ordered_json::parse(r.body);
            return body["desiredGeneration"] == 42 && body["workloads"][0]["resources"]["cpuRequestMillicores"] == 500;
        })
        .respond_json(200, R"({"allocation":{"cpuLimitMillicores":1,"cpuRequestMillicores":1,"memoryLimitMib":1,)"
                           R"("memoryRequestMib":1,"storageMib":1},"latestRevision":5,"revision":4,"workloads":[)"
                           R"({"effective":{},"mode":"balanced","name":"a-very-long-workload-name-here","overrides":{},"type":"wordpress"},)"
                           R"({"effective":{},"mariadbConfig":"[mysqld]","mode":"auto","name":"db","overrides":{},"type":"mariadb"}]})");
    auto run = run_harbrix(args(api, {"environment", "tuning", "preview", "env-1", "--dry-run"}));
    EXPECT_EQ(run.err, "");
    // The 30-character name is wider than its column, so it is printed whole and pushes the rest
    // of the row to the right. "config generated" follows the db row because that workload alone
    // has a mariadbConfig in the answer.
    EXPECT_EQ(run.out,
              "  revision 4 of 5\n"
              "  a-very-long-workload-name-here wordpress  balanced\n"
              "  db                       mariadb    auto  config generated\n");
}

// The generation comes from --generation, so no environment read is expected before the POST. The
// unconfirmed run comes before any expectation exists, as it must stop at the gate.
TEST(EnvironmentTuning, RestoreIsGatedAndAccepts201) {
    FakeApi api;
    auto unconfirmed = run_harbrix(args(api, {"environment", "tuning", "restore", "env-1", "--generation", "7"}));
    EXPECT_EQ(unconfirmed.err, "harbrix: Restore the recorded tuning for generation 7." + kNothingSent);
    api.expect("POST", kEnvironment + "/tuning/restore")
        .body(R"({"desiredGeneration":7})")
        .respond_json(201, settings_environment_answer());
    auto run = run_harbrix(args(api, {"environment", "tuning", "restore", "env-1", "--generation", "7", "--confirm"}));
    EXPECT_EQ(run.out, "Restore the recorded tuning for generation 7.\nDone.\n");
}

// The audience name here is what site-access-set falls back on when --audience is not given.
const std::string kSettingsAccess =
    R"({"audienceGroupPath":"/sites/shop","audienceName":"shop-team","capabilities":{"manage":true,"view":true},)"
    R"("environmentUuid":"env-1","gatewayReady":true,"hasLegacyAccess":false,"protectionState":"held",)"
    R"("providerSyncStatus":"synced","requiredSignIn":true})";

TEST(EnvironmentSiteAccess, ShowAndSetKeepingTheAudience) {
    FakeApi api;
    // Four reads serve the four runs that follow: text, JSON, the unconfirmed set and the
    // confirmed set. The set command reads first because its description names the audience, which
    // it needs even when the gate then stops it.
    api.expect("GET", kEnvironment + "/site-access").times(4).respond_json(200, kSettingsAccess);
    EXPECT_EQ(run_harbrix(args(api, {"environment", "site-access", "env-1"})).out,
              "Audience: shop-team (/sites/shop)\nThis account may: view=true manage=true\n");
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "environment", "site-access", "env-1"})).out);
    EXPECT_EQ(json["kind"], "site-access");
    EXPECT_TRUE(json["access"]["clientId"].is_null());

    // Without --audience the description shows shop-team, taken from the answer just read, so
    // changing the sign-in rule keeps the present audience.
    auto unconfirmed = run_harbrix(args(api, {"environment", "site-access-set", "env-1", "--sign-in", "on"}));
    EXPECT_EQ(unconfirmed.err, "harbrix: Set sign-in required against audience \"shop-team\"." + kNothingSent);

    // " partners " is trimmed before it is sent. The first output line describes the request,
    // while the lines after it come from the answer, which is why shop-team is still shown there.
    api.expect("PUT", kEnvironment + "/site-access")
        .body(R"({"audienceName":"partners","requiredSignIn":false})")
        .respond_json(200, kSettingsAccess);
    auto sent = run_harbrix(args(api, {"environment", "site-access-set", "env-1", "--sign-in", "false", "--audience",
                                       " partners ", "--confirm"}));
    EXPECT_EQ(sent.out, "Set sign-in optional against audience \"partners\".\nAudience: shop-team (/sites/shop)\n"
                        "This account may: view=true manage=true\n");

    // A dry run of this command still needs the read to build its description. When that read is
    // refused, the run fails with an error and prints no "Would:" line.
    api.expect("GET", kEnvironment + "/site-access").respond_json(403, R"({"message":"No."})");
    auto refused = run_harbrix(args(api, {"environment", "site-access-set", "env-1", "--sign-in", "on", "--dry-run"}));
    EXPECT_EQ(refused.err, "harbrix: the API refused environment env-1 site access with 403\n");
    EXPECT_EQ(refused.out, "");
}

// extra is spliced in just before the closing brace, so it must start with a comma, as in
// ,"providerSyncMessage":"retrying". The email is inserted without JSON escaping.
std::string assignment(const std::string& email, const std::string& extra = "") {
    return R"({"createdAt":"c","email":")" + email +
           R"(","environmentSuspended":false,"providerSyncStatus":"pending","siteUserUuid":"su-1",)"
           R"("status":"active","updatedAt":"u","uuid":"as-1")" +
           extra + "}";
}

TEST(EnvironmentSiteUsers, WalksPagesAndCountsTheLastTotal) {
    FakeApi api;
    // lastPage is 2, so the command has to ask for a second page; both requests use a page size of
    // 100.
    api.expect("GET", kEnvironment + "/site-access/users")
        .query("page=1&perPage=100")
        .respond_json(200, R"({"items":[)" + assignment("a@example.com") +
                               R"(],"meta":{"currentPage":1,"lastPage":2,"perPage":100,"total":150}})");
    api.expect("GET", kEnvironment + "/site-access/users")
        .query("page=2&perPage=100")
        .respond_json(200, R"({"items":[)" + assignment("b@example.com", R"(,"providerSyncMessage":"retrying")") +
                               R"(],"meta":{"currentPage":2,"lastPage":2,"perPage":100,"total":150}})");
    // The heading shows 150, the total reported in meta, although the two pages hold only two
    // items. The sync message is a trailing column that appears when the assignment has one.
    EXPECT_EQ(run_harbrix(args(api, {"environment", "site-users", "env-1"})).out,
              "Site users (150):\n  a@example.com  active  pending\n  b@example.com  active  pending  retrying\n");

    // An empty first page that is also the last ends the walk after one request. The JSON form
    // gives an empty array instead of leaving the member out.
    api.expect("GET", kEnvironment + "/site-access/users")
        .respond_json(200, R"({"items":[],"meta":{"currentPage":1,"lastPage":1,"perPage":100,"total":0}})");
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "environment", "site-users", "env-1"})).out);
    EXPECT_EQ(json, (ordered_json{{"kind", "site-users"}, {"assignments", ordered_json::array()}}));
}

TEST(EnvironmentSiteUser, InviteLowerCasesAndActsAreGated) {
    FakeApi api;
    // Spaces alone count as no address, and the check comes before the dry run is described, so
    // the exit status is 2.
    auto blank = run_harbrix(args(api, {"environment", "site-user", "env-1", "invite", "--email", "  ", "--dry-run"}));
    EXPECT_EQ(blank.err, "harbrix: site-user invite needs --email.\n");
    EXPECT_EQ(blank.status, 2);

    api.expect("POST", kEnvironment + "/site-access/users")
        .body(R"({"email":"ana@example.com"})")
        .respond_json(202, assignment("ana@example.com"));
    auto invite = run_harbrix(args(api, {"environment", "site-user", "env-1", "invite", "--email",
                                         " Ana@Example.COM ", "--confirm"}));
    EXPECT_EQ(invite.out, "Invite ana@example.com to sign in.\n  ana@example.com  active  pending\n");

    auto remove = run_harbrix(args(api, {"environment", "site-user", "env-1", "remove", "as-1"}));
    EXPECT_EQ(remove.err, "harbrix: Remove as-1, which withdraws its access." + kNothingSent);

    // Removal does not accept 200, even with a well-formed assignment as the body, so the command
    // reports an answer it could not read.
    api.expect("DELETE", kEnvironment + "/site-access/users/as-1").respond_json(200, assignment("a@example.com"));
    auto wrong_status = run_harbrix(args(api, {"environment", "site-user", "env-1", "remove", "as-1", "--confirm"}));
    EXPECT_EQ(wrong_status.err,
              "harbrix: the API answered site user as-1 of env-1 with 200 and a body this client could not read\n");

    // Resending posts no body, and the zero content-length is checked so that the request states
    // this explicitly.
    api.expect("POST", kEnvironment + "/site-access/users/as-1/resend-invitation")
        .header("content-length", "0")
        .respond_json(202, assignment("a@example.com"));
    auto resend = run_harbrix(args(api, {"--json", "environment", "site-user", "env-1", "resend", "as-1", "--confirm"}));
    auto outcome = ordered_json::parse(resend.out);
    EXPECT_EQ(outcome["kind"], "site-write");
    // The answer from assignment() has eight members; the other three are optional ones that the
    // output adds, so the JSON shape stays the same whether or not the API sends them.
    EXPECT_EQ(outcome["outcome"]["result"].size(), 11u);
}

TEST(EnvironmentCaches, CacheSetAndObjectCacheSet) {
    FakeApi api;
    // No options besides --confirm are given, so enabled true and the application_headers template
    // are the defaults. No generation is sent, and no environment read is expected.
    api.expect("PUT", kEnvironment + "/cache")
        .body(R"({"enabled":true,"template":"application_headers"})")
        .respond_json(200, R"({"applications":[{"name":"blog","outcome":"enabled","uuid":"a-1"},)"
                           R"({"name":"api","outcome":"skipped","reason":"not HTTP","uuid":"a-2"}],)"
                           R"("desiredGeneration":8,"environmentUuid":"env-1"})");
    const std::string description =
        "turn on the HTTP cache for every application in env-1 that can carry it, using the application_headers "
        "pattern";
    // An application with a reason shows that reason in place of its outcome: blog prints enabled,
    // while api prints "not HTTP" and not skipped.
    EXPECT_EQ(run_harbrix(args(api, {"environment", "cache-set", "env-1", "--confirm"})).out,
              description + "\nGeneration: 8\nApplications: 2\nblog: enabled\napi: not HTTP\n");
    auto dry = ordered_json::parse(run_harbrix(args(api, {"--json", "environment", "cache-set", "env-1", "--dry-run"})).out);
    // This dry run prints sent and description at the top level, without the kind and outcome
    // wrapper that the tool and site user writes use.
    EXPECT_EQ(dry, (ordered_json{{"sent", false}, {"description", description}}));

    // The 3 comes from --generation and goes straight into the body, so a stale number is caught
    // by the API, not by the command. The refusal exits with 1.
    api.expect("PUT", kEnvironment + "/object-cache")
        .body(R"({"desiredGeneration":3,"enabled":false})")
        .respond_json(409, R"({"message":"Stale."})");
    auto stale = run_harbrix(args(api, {"environment", "object-cache-set", "env-1", "--enabled", "off",
                                        "--generation", "3", "--confirm"}));
    EXPECT_EQ(stale.err, "harbrix: the API refused the WordPress object cache of env-1 with 409\n");
    EXPECT_EQ(stale.status, 1);

    // The answer enables the cache but says it is not available and gives no reason, so the output
    // has to state that the reason is absent. The rollout line compares the applied generation, 3,
    // with the requested one, 4.
    api.expect("PUT", kEnvironment + "/object-cache")
        .respond_json(200, R"({"capability":{"available":false},"desiredGeneration":4,"enabled":true,)"
                           R"("environmentUuid":"env-1","status":{"appliedGeneration":3,"generation":4,)"
                           R"("message":"","status":"applying"}})");
    auto sent = run_harbrix(args(api, {"environment", "object-cache-set", "env-1", "--enabled", "on",
                                       "--generation", "4", "--confirm"}));
    EXPECT_EQ(sent.out, "turn the WordPress object cache on for env-1 at generation 4\n"
                        "  choice    on\n  can serve cannot serve it: the reason was not given\n"
                        "  rollout   applying; applied generation 3 of 4 requested\n");
}

}  // namespace
}  // namespace environment_settings_test
}  // namespace harbrix::testing
