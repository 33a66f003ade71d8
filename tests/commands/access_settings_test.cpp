// `harbrix access settings`, `settings-set` and `recover`, against the fake API.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "commands/access_fixtures.hpp"

namespace harbrix::testing {
namespace access_settings_test {
namespace {

using namespace access_fixtures;
using nlohmann::ordered_json;

const std::string kIdentity =
    R"({"audiences":[],"canManage":false,"canRetry":false,"people":[],"retirementRequested":false,)"
    R"("routesHeld":false,"state":"ready"})";

std::string settings_answer(const std::string& connection) {
    return R"({"capabilities":{"manage":false,"view":true},"connection":)" + connection +
           R"(,"deploymentIdentity":)" + kIdentity +
           R"(,"environmentName":"Shop","environmentUuid":"env-1","passwordAuthEnabled":true,"revision":3,)"
           R"("sftpOnly":false,"status":)" +
           kStatus + R"(,"storedPasswordCount":0,"userCount":2})";
}

TEST(AccessSettings, TheConnectionLineFollowsWhatIsPublished) {
    struct Case {
        std::string connection;
        std::string line;
    };
    const Case cases[] = {
        {R"({"available":false,"host":"h","port":22,"note":"Paused."})", "Connection: unavailable \u2014 Paused."},
        {R"({"available":true,"note":"Not yet."})", "Connection: not published \u2014 Not yet."},
        {R"({"available":true,"host":"sftp.example","note":""})", "Connection: sftp.example"},
        {R"({"available":true,"host":"sftp.example","port":2222,"note":""})", "Connection: sftp.example:2222"},
    };
    FakeApi api;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        api.expect("GET", kAccess).respond_json(200, settings_answer(c.connection));
        auto run = run_harbrix(args(api, {"access", "settings", "env-1"}));
        EXPECT_EQ(run.out, "Shop (env-1)\nThis account may: view=true manage=false\n" + c.line + "\n");
    }
}

TEST(AccessSettings, JsonWritesEveryMemberAndFailuresNameTheEnvironment) {
    FakeApi api;
    api.expect("GET", kAccess).respond_json(200, settings_answer(R"({"available":true,"note":"n"})"));
    auto document = ordered_json::parse(run_harbrix(args(api, {"--json", "access", "settings", "env-1"})).out);
    EXPECT_EQ(document.begin().key(), "kind");
    EXPECT_EQ(document["kind"], "settings");
    EXPECT_EQ(document["access"].size(), 11u);
    EXPECT_EQ(document["access"]["connection"].dump(),
              R"({"available":true,"fingerprintCommand":null,"host":null,"hostKeyFingerprint":null,)"
              R"("hostKeyPublic":null,"note":"n","port":null,"sftpCommand":null,"sshCommand":null})");
    const auto& identity = document["access"]["deploymentIdentity"];
    EXPECT_EQ(identity.size(), 20u);
    EXPECT_TRUE(identity["applyOperationId"].is_null());
    EXPECT_EQ(identity["audiences"], ordered_json::array());

    api.expect("GET", "/api/v1/c/acme/hosting/environments/a%2Fb/access").respond_json(403, R"({"message":"No."})");
    auto refused = run_harbrix(args(api, {"access", "settings", "a/b"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "harbrix: the API refused environment a/b access with 403\n");
}

const std::string kSettingsDescription =
    "Set password sign-in on and SFTP-only off.\n"
    "  Logins keep their keys either way; this changes how a login may authenticate.";

TEST(AccessSettingsSet, ReadsTheGenerationOnlyWhenSending) {
    FakeApi api;
    auto unconfirmed = run_harbrix(args(api, {"access", "settings-set", "env-1", "--password", "true", "--sftp-only", "off"}));
    EXPECT_EQ(unconfirmed.status, 2);
    EXPECT_EQ(unconfirmed.err, "harbrix: " + kSettingsDescription + kNothingSent);

    auto dry = run_harbrix(args(api, {"--json", "access", "settings-set", "env-1", "--password", "on", "--sftp-only",
                                      "off", "--dry-run", "--confirm"}));
    EXPECT_EQ(ordered_json::parse(dry.out),
              (ordered_json{{"kind", "write"},
                            {"outcome", {{"sent", false}, {"description", kSettingsDescription}}}}));
    EXPECT_TRUE(api.requests().empty());

    expect_environment_read(api);
    api.expect("PUT", kAccess)
        .header("content-type", "application/json")
        .body(R"({"desiredGeneration":12,"passwordEnabled":true,"sftpOnly":false})")
        .respond_json(200, kMutation);
    auto sent = run_harbrix(
        args(api, {"access", "settings-set", "env-1", "--password", "on", "--sftp-only", "off", "--confirm"}));
    EXPECT_EQ(sent.out, kSettingsDescription + "\n  status reconciling  generation 12  revision 3\n");

    auto missing = run_harbrix(args(api, {"access", "settings-set", "env-1", "--password", "on", "--confirm"}));
    EXPECT_EQ(missing.status, 2);
}

TEST(AccessRecover, ReadsTheGenerationFirstAndSendsItInTheQuery) {
    FakeApi api;
    const std::string description = "Reconcile access for env-1 from its recorded intent (generation 12).";
    expect_environment_read(api, 12, 3);
    auto dry = run_harbrix(args(api, {"--json", "access", "recover", "env-1", "--dry-run"}));
    EXPECT_EQ(ordered_json::parse(dry.out), (ordered_json{{"sent", false}, {"description", description}}));
    auto unconfirmed = run_harbrix(args(api, {"access", "recover", "env-1"}));
    EXPECT_EQ(unconfirmed.err, "harbrix: " + description + kNothingSent);

    api.expect("POST", kAccess + "/reconcile")
        .query("desiredGeneration=12")
        .header("content-length", "0")
        .body("")
        .respond_json(200, kMutation);
    auto sent = run_harbrix(args(api, {"--json", "access", "recover", "env-1", "--confirm"}));
    auto document = ordered_json::parse(sent.out);
    EXPECT_EQ(document["sent"], true);
    EXPECT_EQ(document["result"].dump(), kMutation);

    expect_environment_read(api);
    api.expect("POST", kAccess + "/reconcile").respond_json(409, R"({"message":"Busy."})");
    auto refused = run_harbrix(args(api, {"access", "recover", "env-1", "--confirm"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "harbrix: the API refused the access reconcile of env-1 with 409\n");
}

}  // namespace
}  // namespace access_settings_test
}  // namespace harbrix::testing
