// `harbrix environments` and the company it is about, against the fake API.

#include <gtest/gtest.h>

#include "commands/command_fixtures.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/signed_in_profile.hpp"

namespace harbrix::testing {
namespace environments_test {
namespace {

// Checks how the environments list is fetched page by page and printed, and how the company in its
// request path is chosen. The helpers build JSON rows, wrap them in a page with its metadata, and
// supply arguments that hold a token but no company. Each test then provides the company in its
// own way: by flag, by HARBRIX_COMPANY, from a stored profile, or through a lookup of the
// account's companies. Expectations on the fake API fix the paths, and two of them also the page
// queries, while the output is compared as exact text.
std::string row(const std::string& uuid, const std::string& slug, const std::string& name) {
    return R"({"budget":{"cpuLimitMillicores":1000,"cpuRequestMillicores":500,"memoryLimitMib":1024,)"
           R"("memoryRequestMib":512,"storageLimitMib":10240},"cluster":{"baseDomain":"c1.example.test",)"
           R"("name":"c1","uuid":"cl-1"},"createdAt":"2026-01-02T03:04:05Z","desiredGeneration":3,)"
           R"("mode":"live","name":")" + name + R"(","slug":")" + slug + R"(","uuid":")" + uuid + R"("})";
}

// Takes items as ready-made, comma-separated JSON, so an empty string gives an empty array. The
// metadata is not derived from the items, which lets a test state counts that contradict them. The
// default of 100 matches the perPage the client asks for.
std::string page(const std::string& items, int current, int last, int total, int per_page = 100) {
    return "{\"items\":[" + items + "],\"meta\":{\"currentPage\":" + std::to_string(current) +
           ",\"lastPage\":" + std::to_string(last) + ",\"perPage\":" + std::to_string(per_page) +
           ",\"total\":" + std::to_string(total) + "}}";
}

// Leaves the company out so that each test decides where it comes from.
std::vector<std::string> token_args(const FakeApi& api) { return {"--api-url", api.api_url(), "--token", "t"}; }

TEST(Environments, WalksEveryPageAndAlignsTheSlugs) {
    FakeApi api;
    // The client asks for 100 rows but the answer says 2 per page. The metadata still agrees with
    // itself, as 3 rows at 2 per page make 2 pages, so the client goes on to page 2.
    api.expect("GET", "/api/v1/c/acme/hosting/environments")
        .query("page=1&perPage=100")
        .respond_json(200, page(row("u-1", "shop", "Shop") + "," + row("u-2", "blog-staging", "Blog"), 1, 2, 3, 2));
    api.expect("GET", "/api/v1/c/acme/hosting/environments")
        .query("page=2&perPage=100")
        .respond_json(200, page(row("u-3", "api", "API"), 2, 2, 3, 2));
    // The spaces around the company are trimmed, or the path would not match the expected one. The
    // slug column is as wide as blog-staging, 12 characters, and the row from page 2 is padded to
    // it as well.
    auto run = run_harbrix(with(token_args(api), {"--company", " acme ", "environments"}));
    EXPECT_EQ(run.out,
              "  u-1  shop          Shop  c1\n"
              "  u-2  blog-staging  Blog  c1\n"
              "  u-3  api           API  c1\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

TEST(Environments, JsonListsTheRowsInDeclaredOrderWithTheMetadata) {
    FakeApi api;
    api.expect("GET", "/api/v1/c/acme/hosting/environments").respond_json(200, page(row("u-1", "shop", "Shop"), 1, 1, 1));
    // The company comes from the environment variable here. The row carries no
    // toolsCpuLimitMillicores, yet the output lists it as null, so an absent optional field stays
    // visible in the JSON.
    auto run = run_harbrix(with(token_args(api), {"--json", "environments"}), {.env = {{"HARBRIX_COMPANY", "acme"}}});
    EXPECT_EQ(run.out,
              "{\n  \"items\": [\n    {\n      \"budget\": {\n        \"cpuLimitMillicores\": 1000,\n"
              "        \"cpuRequestMillicores\": 500,\n        \"memoryLimitMib\": 1024,\n"
              "        \"memoryRequestMib\": 512,\n        \"storageLimitMib\": 10240,\n"
              "        \"toolsCpuLimitMillicores\": null\n      },\n      \"cluster\": {\n"
              "        \"baseDomain\": \"c1.example.test\",\n        \"name\": \"c1\",\n        \"uuid\": \"cl-1\"\n"
              "      },\n      \"createdAt\": \"2026-01-02T03:04:05Z\",\n      \"desiredGeneration\": 3,\n"
              "      \"mode\": \"live\",\n      \"name\": \"Shop\",\n      \"slug\": \"shop\",\n      \"uuid\": \"u-1\"\n"
              "    }\n  ],\n  \"meta\": {\n    \"currentPage\": 1,\n    \"lastPage\": 1,\n    \"perPage\": 100,\n"
              "    \"total\": 1\n  }\n}\n");
}

TEST(Environments, AnEmptyCompanySaysSo) {
    FakeApi api;
    api.expect("GET", "/api/v1/c/acme/hosting/environments").respond_json(200, page("", 1, 1, 0));
    auto run = run_harbrix(with(token_args(api), {"--company", "acme", "environments"}));
    EXPECT_EQ(run.out, "No environments in this company (0 of 0).\n");
}

TEST(CompanyScope, TheStoredCompanyAndTheAccountsOnlyCompany) {
    FakeApi api;
    TempDir config;
    // The expiry lies an hour ahead so that the stored sign-in still counts as valid during the
    // run.
    write_signed_in_profile(config.str(), {.api_url = api.api_url(),
                                           .expires_at = now_seconds() + 3600,
                                           .company = "from-profile"});
    api.expect("GET", "/api/v1/c/from-profile/hosting/environments").respond_json(200, page("", 1, 1, 0));
    auto stored = run_harbrix({"environments"}, {.config_home = config.str()});
    EXPECT_EQ(stored.status, 0);
    EXPECT_EQ(stored.err, "");
    EXPECT_EQ(stored.out, "No environments in this company (0 of 0).\n");

    // With no company from a flag, the environment or a profile, the account is asked; a single
    // company is taken without a question.
    api.expect("GET", "/api/v1/me/companies")
        .header("authorization", "Bearer t")
        .respond_json(200, R"([{"name":"Only","permissions":["company.view"],"slug":"only"}])");
    api.expect("GET", "/api/v1/c/only/hosting/environments").respond_json(200, page("", 1, 1, 0));
    auto only = run_harbrix(with(token_args(api), {"environments"}));
    EXPECT_EQ(only.status, 0);
    EXPECT_EQ(only.err, "");
    EXPECT_EQ(only.out, "No environments in this company (0 of 0).\n");

    const auto requests = api.requests();
    // Three requests in all: one for the stored company, which needs no lookup, and two for the
    // account's only company. ASSERT stops the test here on another count, before the indexing
    // below could run past the end.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].path, "/api/v1/c/from-profile/hosting/environments");
    EXPECT_EQ(requests[1].path, "/api/v1/me/companies");
    EXPECT_EQ(requests[2].path, "/api/v1/c/only/hosting/environments");
}

TEST(CompanyScope, SeveralCompaniesOrNoAnswerAskForTheFlag) {
    FakeApi api;
    // Acme has a role and beta has none, so only acme's line ends in parentheses. Beta's
    // permission is an object where others are strings, and the list must still be readable.
    api.expect("GET", "/api/v1/me/companies")
        .respond_json(200, R"([{"name":"Acme","permissions":[],"role":"owner","slug":"acme"},)"
                           R"({"name":"Beta","permissions":[{"company.view":null}],"slug":"beta"}])");
    auto several = run_harbrix(with(token_args(api), {"environments"}));
    EXPECT_EQ(several.err,
              "harbrix: No --company. This account belongs to several companies; name one with --company "
              "<slug> or HARBRIX_COMPANY:\n  acme  Acme  (owner)\n  beta  Beta\n");
    EXPECT_EQ(several.status, 2);

    // When the lookup itself is refused there are no companies to list, so the message shrinks to
    // the flag and does not mention the 401.
    api.expect("GET", "/api/v1/me/companies").respond_json(401, R"({"message":"Unauthenticated."})");
    auto refused = run_harbrix(with(token_args(api), {"environments"}));
    EXPECT_EQ(refused.err, "harbrix: No --company. Pass --company <slug>.\n");
}

TEST(Environments, APageThatCannotBeFollowedStopsTheList) {
    FakeApi api;
    // The metadata contradicts itself: 250 rows at 100 per page need 3 pages, not 2, and the page
    // holds a single row. The command fails with empty output and does not print the row it did
    // receive, so a partial list cannot pass for a full one.
    api.expect("GET", "/api/v1/c/acme/hosting/environments").respond_json(200, page(row("u", "s", "n"), 1, 2, 250));
    auto run = run_harbrix(with(token_args(api), {"--company", "acme", "environments"}));
    EXPECT_EQ(run.err,
              "harbrix: the API answered page 1 of company environments with page 1 of 2 (250 row(s), 100 per "
              "page), which cannot be followed\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.status, 2);
}

}  // namespace
}  // namespace environments_test
}  // namespace harbrix::testing
