// `harbrix contact`, `pricing`, `path-redirects`, `deletion-lock` and `services`, against the
// fake API.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/signed_in_profile.hpp"

namespace harbrix::testing {
namespace top_level_commands_test {
namespace {

using nlohmann::ordered_json;

std::vector<std::string> company(const FakeApi& api) {
    return {"--api-url", api.api_url(), "--token", "t", "--company", "acme"};
}

TEST(Contact, GatedBeforeTheFileAndSentWithoutAnAccount) {
    FakeApi api;
    TempDir dir;
    const std::string missing = dir.str() + "/missing.json";
    auto unconfirmed = run_harbrix({"--api-url", api.api_url(), "contact", "--file", missing});
    EXPECT_EQ(unconfirmed.err, "harbrix: Send the contact message in the request file to support." + kNothingSent);
    auto dry = run_harbrix({"--api-url", api.api_url(), "contact", "--file", missing, "--dry-run"});
    EXPECT_EQ(dry.out, "Would: Send the contact message in the request file to support.\nNothing was sent (--dry-run).\n");
    EXPECT_EQ(dry.status, 0);

    const std::string file = write_file(
        dir, "request.json",
        R"({"company":null,"email":"a@b.example","message":"Hi","name":"Ana","topic":"privacy","extra":1})");
    api.expect("POST", "/api/v1/contact")
        .body(R"({"company":null,"email":"a@b.example","message":"Hi","name":"Ana","topic":"privacy"})")
        .match([](const RecordedRequest& r) { return !r.header("authorization"); })
        .respond_json(202, R"({"message":"Thanks."})");
    auto sent = run_harbrix({"--api-url", api.api_url(), "contact", "--file", file, "--confirm"});
    EXPECT_EQ(sent.err, "");
    EXPECT_EQ(sent.out, "Send the contact message in the request file to support.\n{\n  \"message\": \"Thanks.\"\n}\n");

    const std::string press = write_file(dir, "press.json",
                                         R"({"email":"a@b.example","message":"Hi","name":"Ana","topic":"press"})");
    auto invalid = run_harbrix({"--api-url", api.api_url(), "contact", "--file", press, "--confirm"});
    EXPECT_EQ(invalid.err, "harbrix: the contact request file [" + press + "] is not valid JSON for this request\n");

    const std::string base = R"({"email":"a@b.example","message":"","name":"Ana","topic":"support"})";
    std::string at_limit = base;
    at_limit.insert(at_limit.find(R"("message":"")") + 11, std::string(262144 - base.size(), 'x'));
    const std::string fits = write_file(dir, "fits.json", at_limit);
    const std::string over = write_file(dir, "over.json", at_limit + " ");
    api.expect("POST", "/api/v1/contact").respond_json(202, R"({"message":"Thanks."})");
    EXPECT_EQ(run_harbrix({"--api-url", api.api_url(), "contact", "--file", fits, "--confirm"}).status, 0);
    auto too_big = run_harbrix({"--api-url", api.api_url(), "contact", "--file", over, "--confirm"});
    EXPECT_EQ(too_big.err, "harbrix: the contact request file [" + over +
                               "] is not a regular file of at most 262144 bytes\n");

    auto no_url = run_harbrix({"contact", "--file", fits, "--confirm"});
    EXPECT_EQ(no_url.err, "harbrix: no API URL: pass --api-url or sign in with `harbrix login`\n");
}

TEST(Pricing, ListsPricesWithGroupedAmounts) {
    FakeApi api;
    api.expect("GET", "/api/v1/pricing")
        .respond_json(200, R"({"currency":"ZAR","quotedAt":"2026-12-01T00:00:00Z","items":[)"
                           R"({"amountBasis":"per month","effectiveFrom":"2026-01-01","grossCents":100000000,)"
                           R"("netCents":-5,"priceKey":"mhu","product":"MHU","vatCents":0,)"
                           R"("next":{"effectiveFrom":"a","effectiveOn":"b","grossCents":1,"netCents":1,"vatCents":0}}]})");
    EXPECT_EQ(run_harbrix({"--api-url", api.api_url(), "--token", "t", "pricing"}).out,
              "Published prices (ZAR), quoted 2026-12-01T00:00:00Z\n"
              "  MHU  mhu  per month  ZAR 1 000 000.00  net -ZAR 0.05  vat ZAR 0.00  from 2026-01-01\n");
    api.expect("GET", "/api/v1/pricing")
        .times(2)
        .respond_json(200, R"({"currency":"ZAR","items":[],"quotedAt":"q"})");
    EXPECT_EQ(run_harbrix({"--api-url", api.api_url(), "--token", "t", "pricing"}).out,
              "No prices are published (quoted q).\n");
    EXPECT_EQ(ordered_json::parse(run_harbrix({"--api-url", api.api_url(), "--token", "t", "--json", "pricing"}).out),
              (ordered_json{{"kind", "pricing"}, {"currency", "ZAR"}, {"quotedAt", "q"}, {"items", ordered_json::array()}}));
}

const std::string kRule =
    R"({"destinationUrl":"https://new.example/","domainUuids":[],"enabled":true,"keepQuery":false,"keepSuffix":true,)"
    R"("match":"prefix","mode":"permanent","path":"/old","scope":"all","workloadUuid":"3F2A1C4E-5B6D-4E7F-8A9B-0C1D2E3F4A5B"})";
const std::string kRuleSent =
    R"({"destinationUrl":"https://new.example/","domainUuids":[],"enabled":true,"keepQuery":false,"keepSuffix":true,)"
    R"("match":"prefix","mode":"permanent","path":"/old","scope":"all","uuid":null,)"
    R"("workloadUuid":"3f2a1c4e-5b6d-4e7f-8a9b-0c1d2e3f4a5b"})";
const std::string kTopLevelPage = R"({"applications":[],"canManage":true,"environments":[],"revision":"r7","rules":[]})";
const std::string kPagePretty =
    "{\n  \"applications\": [],\n  \"canManage\": true,\n  \"environments\": [],\n  \"revision\": \"r7\",\n"
    "  \"rules\": []\n}";

TEST(PathRedirects, ShowAndPreviewPrintTheSameJsonInBothModes) {
    FakeApi api;
    TempDir dir;
    api.expect("GET", "/api/v1/c/acme/hosting/web-delivery-rules").times(2).respond_json(200, kTopLevelPage);
    EXPECT_EQ(run_harbrix(with(company(api), {"path-redirects", "show"})).out, kPagePretty + "\n");
    EXPECT_EQ(run_harbrix(with(company(api), {"--json", "path-redirects", "show"})).out, kPagePretty + "\n");

    const std::string draft = write_file(dir, "preview.json", "[[" + kRule + R"(],"https://old.example/old/x"])");
    api.expect("POST", "/api/v1/c/acme/hosting/web-delivery-rules/preview")
        .body(R"({"rules":[)" + kRuleSent + R"(],"url":"https://old.example/old/x"})")
        .respond_json(200, R"({"destinationUrl":"https://new.example/x"})");
    EXPECT_EQ(run_harbrix(with(company(api), {"path-redirects", "preview", "--file", draft})).out,
              "{\n  \"destinationUrl\": \"https://new.example/x\",\n  \"mode\": null,\n  \"ruleUuid\": null\n}\n");
}

TEST(PathRedirects, InvalidDraftsAndTheOrderOfFailures) {
    FakeApi api;
    TempDir dir;
    const std::string rule_without_workload = R"({"destinationUrl":"d","domainUuids":[],"enabled":true,)"
                                              R"("keepQuery":false,"keepSuffix":true,"match":"prefix","mode":"permanent",)"
                                              R"("path":"/","scope":"all"})";
    for (const std::string& text :
         {std::string(""), std::string(R"({"rules":[],"url":"u"}{})"), "[[" + kRule + "]]",
          R"({"rules":[)" + rule_without_workload + R"(],"url":"u"})",
          R"({"rules":[)" + std::string(kRule).replace(kRule.find("prefix"), 6, "regex") + R"(],"url":"u"})"}) {
        const std::string file = write_file(dir, "bad.json", text);
        auto run = run_harbrix(with(company(api), {"path-redirects", "preview", "--file", file}));
        EXPECT_EQ(run.err.rfind("harbrix: Invalid path redirect draft: ", 0), 0u) << text << "\n" << run.err;
        EXPECT_EQ(run.status, 2);
    }
    const std::string fifo = dir.str() + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(run_harbrix(with(company(api), {"path-redirects", "preview", "--file", fifo})).err,
              "harbrix: Could not read the path redirect draft: not a regular file\n");
    EXPECT_EQ(run_harbrix(with(company(api), {"path-redirects", "preview", "--file", dir.str() + "/none"})).err,
              "harbrix: Could not read the path redirect draft: No such file or directory\n");

    api.expect("GET", "/api/v1/me/companies")
        .respond_json(200, R"([{"name":"A","permissions":[],"slug":"a"},{"name":"B","permissions":[],"slug":"b"}])");
    auto no_company = run_harbrix({"--api-url", api.api_url(), "--token", "t", "path-redirects", "apply", "--file",
                                   dir.str() + "/none"});
    EXPECT_EQ(no_company.err.rfind("harbrix: No --company.", 0), 0u) << no_company.err;
}

TEST(PathRedirects, ApplyIsGatedAndKeepsTheWordRules) {
    FakeApi api;
    TempDir dir;
    const std::string one = write_file(dir, "one.json", R"({"revision":"r7","rules":[)" + kRule + "]}");
    auto unconfirmed = run_harbrix(with(company(api), {"path-redirects", "apply", "--file", one}));
    EXPECT_EQ(unconfirmed.err, "harbrix: Replace the ordered path redirects for acme with 1 rules." + kNothingSent);
    api.expect("PUT", "/api/v1/c/acme/hosting/web-delivery-rules")
        .body(R"({"revision":"r7","rules":[)" + kRuleSent + "]}")
        .respond_json(200, kTopLevelPage);
    EXPECT_EQ(run_harbrix(with(company(api), {"path-redirects", "apply", "--file", one, "--confirm"})).out,
              "Replace the ordered path redirects for acme with 1 rules.\n" + kPagePretty + "\n");
    api.expect("PUT", "/api/v1/c/acme/hosting/web-delivery-rules")
        .respond_json(422, R"({"message":"Bad.","errors":{"rules.0.path":["taken"]}})");
    auto refused = run_harbrix(with(company(api), {"path-redirects", "apply", "--file", one, "--confirm"}));
    EXPECT_EQ(refused.err, "harbrix: the API refused company path redirects with 422 in rules.0.path\n");
    api.expect("PUT", "/api/v1/c/acme/hosting/web-delivery-rules").respond_json(201, kTopLevelPage);
    auto created = run_harbrix(with(company(api), {"path-redirects", "apply", "--file", one, "--confirm"}));
    EXPECT_EQ(created.err,
              "harbrix: the API answered company path redirects with 201 and a body this client could not read\n");
}

TEST(DeletionLock, DescriptionsBodiesAndTheLockLine) {
    FakeApi api;
    auto unconfirmed = run_harbrix(with(company(api), {"deletion-lock", "environment", "env-1", "--generation", "4"}));
    EXPECT_EQ(unconfirmed.err,
              "harbrix: Arm the deletion lock on environment env-1 at generation 4.\n"
              "  It stops a deletion being accepted, and it stops a teardown that has not started. It cannot undo "
              "work\n"
              "  already executing: a teardown in progress, or a retirement already recorded, finishes.\n"
              "  It deletes nothing by itself, it is not consent or a safety review, and it does not expire.\n"
              "  The environment lock stops every delete inside it, including an application that carries its own "
              "lock." +
                  kNothingSent);

    api.expect("POST", "/api/v1/c/acme/hosting/environments/env-1/workloads/w-1/deletion-protection")
        .body(R"({"desiredGeneration":4,"locked":false})")
        .respond_json(200, R"({"environmentUuid":"env-1","locked":false,"lockedAt":"t","notice":"Deletes allowed.",)"
                           R"("type":"redis","workloadUuid":"w-9"})");
    auto cleared = run_harbrix(with(company(api), {"deletion-lock", "service", "env-1", "w-1", "--generation", "4",
                                                   "--unlock", "--confirm"}));
    EXPECT_EQ(cleared.out,
              "Clear the deletion lock on application w-1 in environment env-1 at generation 4.\n"
              "  Deletions of it are accepted again once they are reviewed and confirmed. Clearing the lock deletes\n"
              "  nothing, and it neither starts nor resumes a deletion.\n"
              "  deletion lock OFF for application w-9\n  Deletes allowed.\n");

    api.expect("POST", "/api/v1/c/acme/hosting/environments/env-1/deletion-protection")
        .body(R"({"desiredGeneration":4,"locked":true})")
        .respond_json(200, R"({"environmentUuid":"env-1","locked":true,"lockedAt":"2026-01-01","notice":"Held."})");
    auto armed = run_harbrix(with(company(api), {"--json", "deletion-lock", "environment", "env-1", "--generation",
                                                 "4", "--confirm"}));
    auto outcome = ordered_json::parse(armed.out);
    EXPECT_TRUE(outcome["result"]["lockedByName"].is_null());

    api.expect("POST", "/api/v1/c/acme/hosting/environments/env-1/deletion-protection")
        .respond_json(200, R"({"environmentUuid":"env-1","locked":true})");
    auto unreadable = run_harbrix(with(company(api), {"deletion-lock", "environment", "env-1", "--generation", "4",
                                                      "--confirm"}));
    EXPECT_EQ(unreadable.err, "harbrix: the API answered the deletion lock on environment env-1 with 200 and a body "
                              "this client could not read: the body carried no `notice` field\n");
}

TEST(Services, HeaderStatesAndPaddedNames) {
    FakeApi api;
    auto inventory = [](const std::string& observed, const std::string& services) {
        return R"({"desiredGeneration":5,"environmentUuid":"env-1","observed":)" + observed +
               R"(,"services":)" + services + "}";
    };
    const std::string ready = R"({"appliedGeneration":4,"generation":5,"message":"","observedAt":"t","status":"ready"})";
    const std::string services =
        R"([{"allocation":{"cpuLimitMillicores":500,"cpuRequestMillicores":250,"memoryLimitMib":512,"memoryRequestMib":256},)"
        R"("consumers":["blog","shop"],"dependencies":[],"description":"d","installed":true,"instances":1,"name":"café",)"
        R"("offered":true,"replicas":1,"role":"cache","running":true,"stoppable":true,"surface":"services","type":"redis"},)"
        R"({"consumers":[],"dependencies":[],"description":"d","installed":false,"instances":0,"name":"postgres",)"
        R"("offered":true,"replicas":0,"role":"database","running":false,"stoppable":false,"surface":"databases","type":"pg"}])";
    api.expect("GET", "/api/v1/c/acme/hosting/environments/env-1/services").respond_json(200, inventory(ready, services));
    EXPECT_EQ(run_harbrix(with(company(api), {"services", "env-1"})).out,
              "env-1  desired generation 5  applied generation 4  ready, applied 4 of 5 (change outstanding)\n"
              "  café      running  replicas 1  cpu 250m/500m  mem 256MiB/512MiB  consumers blog, shop\n"
              "  postgres  not installed  replicas 0  no reservation  no consumers\n");
    api.expect("GET", "/api/v1/c/acme/hosting/environments/env-1/services")
        .respond_json(200, inventory(R"({"appliedGeneration":0,"generation":0,"message":"","status":"ready"})", "[]"));
    EXPECT_EQ(run_harbrix(with(company(api), {"services", "env-1"})).out,
              "env-1  desired generation 5  applied generation 0  nothing observed yet\n"
              "  no services are recorded for this environment\n");
}

}  // namespace
}  // namespace top_level_commands_test
}  // namespace harbrix::testing
