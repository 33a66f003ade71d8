// `harbrix realm prepare|retry|activate|retire|attest`, against the fake API.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "commands/access_fixtures.hpp"

namespace harbrix::testing {
namespace access_realm_test {
namespace {

using namespace access_fixtures;
using nlohmann::ordered_json;

const std::string kApplication = kEnvironment + "/applications/w-1/releases/r-1";
const std::string kKestrin = "5b4a3c2d-1e0f-4a9b-8c7d-6e5f4a3b2c1d";
const std::string kOwner = "9f8e7d6c-5b4a-4392-8170-6f5e4d3c2b1a";

TEST(Realm, EachStepSendsOneBodilessPost) {
    struct Case {
        std::vector<std::string> line;
        std::string path;
        int status;
        std::string description;
    };
    const Case cases[] = {
        {{"prepare", "env-1", "w-1"}, kEnvironment + "/site-access/realm/prepare/w-1", 202,
         "Prepare Kestrin for application w-1 in env-1. The current issuer stays active."},
        {{"retry", "env-1"}, kEnvironment + "/site-access/realm/retry", 202,
         "Retry the deployment realm of env-1. The accepted answer records the retry; reconciliation observes its "
         "result."},
        {{"activate", "env-1", "w-1", "r-1"}, kApplication + "/deploy-with-kestrin", 202,
         "Activate Kestrin with release r-1 of application w-1."},
        {{"retire", "env-1", "w-1", "r-1"}, kApplication + "/retire-legacy-identity", 200,
         "Retire the former Keycloak client and group after verifying release r-1 of w-1."},
    };
    FakeApi api;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto line = args(api, {"realm"});
        line.insert(line.end(), c.line.begin(), c.line.end());
        auto unconfirmed = run_harbrix(line);
        EXPECT_EQ(unconfirmed.err, "harbrix: " + c.description + kNothingSent);
        line.push_back("--confirm");
        api.expect("POST", c.path).header("content-length", "0").body("").respond_json(c.status, R"({"message":"Queued."})");
        EXPECT_EQ(run_harbrix(line).out, c.description + "\nQueued.\n");
        line.insert(line.begin(), "--json");
        line.push_back("--dry-run");
        EXPECT_EQ(ordered_json::parse(run_harbrix(line).out),
                  (ordered_json{{"sent", false}, {"description", c.description}}));
    }
}

TEST(Realm, AnswersThatCannotBeRead) {
    FakeApi api;
    api.expect("POST", kApplication + "/retire-legacy-identity").respond_json(202, R"({"message":"Queued."})");
    EXPECT_EQ(run_harbrix(args(api, {"realm", "retire", "env-1", "w-1", "r-1", "--confirm"})).err,
              "harbrix: the API answered Keycloak retirement for r-1 with 202 and a body this client could not read\n");
    api.expect("POST", kEnvironment + "/site-access/realm/prepare/w-1").respond_json(202, "{}");
    auto prepare = run_harbrix(args(api, {"realm", "prepare", "env-1", "w-1", "--confirm"}));
    EXPECT_EQ(prepare.status, 2);
    EXPECT_EQ(prepare.err,
              "harbrix: the API answered Kestrin preparation for w-1 with 202 and a body this client could not read: "
              "the body carried no `message` field\n");
    api.expect("POST", kApplication + "/deploy-with-kestrin")
        .respond_json(422, R"({"message":"No.","detail":"d","errors":{"release":["old"]}})", {{"X-Request-Id", "req-4"}});
    auto activate = run_harbrix(args(api, {"realm", "activate", "env-1", "w-1", "r-1", "--confirm"}));
    EXPECT_EQ(activate.status, 1);
    EXPECT_EQ(activate.err, "harbrix: the API refused Kestrin activation for r-1 with 422 in release\nRequest req-4\n");
    api.expect("POST", "/api/v1/c/acme/hosting/environments/a%20b%2Fc/site-access/realm/retry")
        .respond_json(202, R"({"message":"Queued."})");
    EXPECT_EQ(run_harbrix(args(api, {"realm", "retry", "a b/c", "--confirm"})).status, 0);
}

TEST(RealmAttest, ChecksBothUuidsBeforeTheGateAndReadsNoCompany) {
    FakeApi api;
    const std::vector<std::string> base{"--api-url", api.api_url(), "--token", "t"};
    auto with = [&](std::initializer_list<std::string> tail) {
        std::vector<std::string> all = base;
        all.insert(all.end(), tail);
        return all;
    };
    for (const char* gate : {"--dry-run", "--confirm"}) {
        auto refused = run_harbrix(with({"realm", "attest", "acme", "--kestrin-company", "nope", "--owning-user", "also-no", gate}));
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.err.rfind("harbrix: --kestrin-company and --owning-user must both be UUIDs: ", 0), 0u)
            << refused.err;
    }
    auto company = run_harbrix(with({"--company", "acme", "realm", "attest", "acme", "--kestrin-company", kKestrin,
                                     "--owning-user", kOwner, "--dry-run"}));
    EXPECT_EQ(company.err, "harbrix: --company only applies to company commands, and this command does not read it\n");
    EXPECT_TRUE(api.requests().empty());

    const std::string typed = " 5B4A3C2D-1E0F-4A9B-8C7D-6E5F4A3B2C1D ";
    const std::string description = "Attest Kestrin company " + typed + ", owned by " + kOwner +
                                    ", for acme.\nEach environment's realm then follows from the applications that "
                                    "require sign-in.";
    auto dry = run_harbrix(with({"realm", "attest", "acme", "--kestrin-company", typed, "--owning-user", kOwner, "--dry-run"}));
    EXPECT_EQ(dry.out, "Would: " + description + "\nNothing was sent (--dry-run).\n");

    api.expect("POST", "/api/v1/platform/hosting/companies/acme/kestrin-authority")
        .header("content-type", "application/json")
        .body(R"({"kestrinCompanyUuid":")" + kKestrin + R"(","owningUserUuid":")" + kOwner + R"("})")
        .respond_json(201, R"({"message":"Attested."})");
    auto sent = run_harbrix(with({"--json", "realm", "attest", "acme", "--kestrin-company", typed, "--owning-user", kOwner, "--confirm"}));
    EXPECT_EQ(ordered_json::parse(sent.out),
              (ordered_json{{"sent", true}, {"description", description}, {"result", {{"message", "Attested."}}}}));

    api.expect("POST", "/api/v1/platform/hosting/companies/acme/kestrin-authority").respond_json(409, R"({"message":"Taken."})");
    auto taken = run_harbrix(with({"realm", "attest", "acme", "--kestrin-company", kKestrin, "--owning-user", kOwner, "--confirm"}));
    EXPECT_EQ(taken.status, 1);
    EXPECT_EQ(taken.err, "harbrix: the API refused the Kestrin authority of acme with 409\n");
}

}  // namespace
}  // namespace access_realm_test
}  // namespace harbrix::testing
