// `harbrix purchases` against the fake API: one page per run, the window passed on unchanged.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace purchases_test {
namespace {

using nlohmann::ordered_json;

// The company slug sits inside the path, so a run that settled on another company would not match
// any expectation built from this.
const std::string kPurchases = "/api/v1/c/acme/hosting/purchases";
// The same two times that purchases() types, with each colon as `%3A`: `00:00:00` is expected as
// `00%3A00%3A00`. Change one and the other must follow, because the expectations pair them.
const std::string kWindow = "from=2026-01-01T00%3A00%3A00Z&to=2026-02-01T00%3A00%3A00Z";

// The window flags come first and `tail` goes after them, so a test can add `--json`, `--limit` or
// `--cursor` behind the subcommand without repeating the window.
std::vector<std::string> purchases(const FakeApi& api, std::initializer_list<std::string> tail) {
    std::vector<std::string> line = args(api, {"purchases", "--from", "2026-01-01T00:00:00Z", "--to",
                                               "2026-02-01T00:00:00Z"});
    line.insert(line.end(), tail);
    return line;
}

// `endedAt` without `endReason` still reads as running; the unknown member is dropped.
std::string period(const std::string& slug, const std::string& end) {
    // `end` is pasted in as raw JSON, so it has to be empty or whole members with a trailing
    // comma, such as `"endedAt":"e",`. Without that comma the body would not parse.
    return R"({"companySlug":")" + slug + R"(","cpuLimitMillicores":2000,"cpuRequestMillicores":500,)" + end +
           R"("entitlementKind":"package","environmentUuid":"e-1","heldFrom":"h","memoryLimitMib":1024,)"
           R"("memoryRequestMib":512,"startedAt":"s","storageLimitMib":10240,"updatedAt":"u","uuid":"p-1","x":1})";
}

TEST(Purchases, PageTextAndJson) {
    FakeApi api;
    const std::string two = R"({"periods":[)" + period("acme", R"("endReason":"cancelled","endedAt":"e",)") + "," +
                            period("acme-b", R"("endedAt":"e",)") + R"(],"schemaVersion":"3"})";
    // Two uses, one for the text run and one for the `--json` run. The body has no `nextCursor`,
    // which reads as "No further pages." in text and as null in JSON.
    api.expect("GET", kPurchases).query(kWindow).times(2).respond_json(200, two);
    auto text = run_harbrix(purchases(api, {}));
    EXPECT_EQ(text.err, "");
    EXPECT_EQ(text.out,
              "Purchase periods (2), schema 3:\n"
              "  acme  cpu 500m/2000m  ended: cancelled\n"
              "  acme-b  cpu 500m/2000m  ended: still running\n"
              "No further pages.\n");
    auto json = ordered_json::parse(run_harbrix(purchases(api, {"--json"})).out);
    EXPECT_EQ(json["kind"], "purchases");
    EXPECT_EQ(json["scope"], "company");
    EXPECT_EQ(json["schemaVersion"], "3");
    EXPECT_TRUE(json["nextCursor"].is_null());
    // Comparing the dump pins member order as well as values. `endReason`, `environmentSlug`,
    // `heldTo` and `packageKey` were absent from the answer and come out as null, while `x` is
    // gone.
    EXPECT_EQ(json["periods"][1].dump(),
              R"({"companySlug":"acme-b","cpuLimitMillicores":2000,"cpuRequestMillicores":500,"endReason":null,)"
              R"("endedAt":"e","entitlementKind":"package","environmentSlug":null,"environmentUuid":"e-1",)"
              R"("heldFrom":"h","heldTo":null,"memoryLimitMib":1024,"memoryRequestMib":512,"packageKey":null,)"
              R"("startedAt":"s","storageLimitMib":10240,"updatedAt":"u","uuid":"p-1"})");
    // ordered_json iterates in document order, so this list fixes the order of the outer members,
    // which a lookup by name would not.
    std::vector<std::string> keys;
    for (const auto& item : json.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"kind", "scope", "schemaVersion", "periods", "nextCursor"}));

    const std::string more = R"({"nextCursor":"c2","periods":[)" + period("acme", "") + R"(],"schemaVersion":"3"})";
    // The space in `c 1` travels as `+`, and `limit` comes before `cursor` although the command
    // line gives them the other way round.
    api.expect("GET", kPurchases).query(kWindow + "&limit=50&cursor=c+1").respond_json(200, more);
    EXPECT_EQ(run_harbrix(purchases(api, {"--cursor", "c 1", "--limit", "50"})).out,
              "Purchase periods (1), schema 3:\n  acme  cpu 500m/2000m  ended: still running\nNext page: --cursor c2\n");
}

TEST(Purchases, EmptyPageSaysOnlyThatButKeepsTheCursorInJson) {
    FakeApi api;
    // The cursor comes with zero rows, so the text run drops it and the JSON run is where a caller
    // can still find `c9`.
    api.expect("GET", kPurchases).query(kWindow).times(2).respond_json(
        200, R"({"nextCursor":"c9","periods":[],"schemaVersion":"3"})");
    EXPECT_EQ(run_harbrix(purchases(api, {})).out, "No purchase periods in this window (schema 3).\n");
    auto json = ordered_json::parse(run_harbrix(purchases(api, {"--json"})).out);
    EXPECT_EQ(json["periods"].dump(), "[]");
    EXPECT_EQ(json["nextCursor"], "c9");
}

TEST(Purchases, Failures) {
    FakeApi api;
    // The body lists `to` before `from`, yet the message reads `from, to`, so the order of the
    // names does not follow the body.
    api.expect("GET", kPurchases).respond_json(422, R"({"message":"Bad.","errors":{"to":["x"],"from":["y"]}})");
    auto refused = run_harbrix(purchases(api, {}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the company purchases with 422 in from, to\n");

    // `periods` is present and valid, which leaves `schemaVersion` as the fault to name. An
    // unreadable answer exits with 2, where the refusal above exits with 1.
    api.expect("GET", kPurchases).respond_json(200, R"({"periods":[]})");
    auto unread = run_harbrix(purchases(api, {}));
    EXPECT_EQ(unread.status, 2);
    EXPECT_EQ(unread.err, "harbrix: the API answered the company purchases with 200 and a body this client could "
                          "not read: the body carried no `schemaVersion` field\n");

    // The company is settled before the purchases are asked for.
    api.expect("GET", "/api/v1/me/companies").respond_json(401, R"({"message":"Unauthenticated."})");
    // This line is built without args() so that it carries no `--company`. The 401 on the
    // companies call is not what the user sees; the message asks for the flag instead.
    auto no_company = run_harbrix({"--api-url", api.api_url(), "--token", "t", "purchases", "--from", "a", "--to", "b"});
    EXPECT_EQ(no_company.status, 2);
    EXPECT_EQ(no_company.err, "harbrix: No --company. Pass --company <slug>.\n");
}

// A negative limit typed as its own word is the limit's value, passed on for the API to judge,
// exactly as the inline form is.
TEST(Purchases, ANegativeLimitReachesTheApi) {
    FakeApi api;
    api.expect("GET", kPurchases)
        .query(kWindow + "&limit=-5")
        .times(2)
        .respond_json(422, R"({"message":"Bad.","errors":{"limit":["x"]}})");
    // `tail.size()` labels a failure: 2 is the form with two words, 1 the inline form. Both must
    // send the same `limit=-5`, which is why one expectation serves two runs.
    for (const auto& tail : {std::vector<std::string>{"--limit", "-5"}, std::vector<std::string>{"--limit=-5"}}) {
        auto line = purchases(api, {});
        line.insert(line.end(), tail.begin(), tail.end());
        auto run = run_harbrix(line);
        EXPECT_EQ(run.status, 1) << tail.size();
        EXPECT_EQ(run.err, "harbrix: the API refused the company purchases with 422 in limit\n") << tail.size();
    }
}

}  // namespace
}  // namespace purchases_test
}  // namespace harbrix::testing
