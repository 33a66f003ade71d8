// `platform purchases` and the platform's sent-email archive against the fake API: the one
// cursor page with its query in order, the global --company as the only company filter; a sent
// email as each of the three archives shows it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace platform_purchases_test {
namespace {

using nlohmann::ordered_json;

const std::string kPurchases = "/api/v1/platform/hosting/purchases";

// `end` is spliced in as raw JSON between two members, so it must be empty or a whole member with
// its trailing comma, such as `"endReason":"cancelled",`. Neither argument is escaped.
std::string period(const std::string& slug, const std::string& end) {
    return R"({"companySlug":")" + slug + R"(","cpuLimitMillicores":2000,"cpuRequestMillicores":500,)" + end +
           R"("entitlementKind":"package","environmentUuid":"e-1","heldFrom":"h","memoryLimitMib":1024,)"
           R"("memoryRequestMib":512,"startedAt":"s","storageLimitMib":10240,"updatedAt":"u","uuid":"p-1"})";
}

TEST(PlatformPurchases, OnePageWithItsQueryInOrder) {
    FakeApi api;
    // The second period has no `endReason` at all, and that absence is what prints as "still
    // running".
    const std::string page = R"({"nextCursor":"c2","periods":[)" + period("acme", R"("endReason":"cancelled",)") +
                             "," + period("beta", "") + R"(],"schemaVersion":"3"})";
    // The company comes last and is supplied by args(), since the command line below does not name
    // it. Colons are escaped as %3A while hyphens stay, and the limit of -5 goes out as given,
    // with no range check.
    api.expect("GET", kPurchases)
        .query("from=2026-01-01T00%3A00%3A00Z&to=2026-02-01&limit=-5&cursor=c1&company=acme")
        .respond_json(200, page);
    auto run = run_harbrix(args(api, {"platform", "purchases", "--from", "2026-01-01T00:00:00Z", "--to", "2026-02-01",
                                      "--limit", "-5", "--cursor", "c1"}));
    EXPECT_EQ(run.status, 0) << run.err;
    // The CPU pair is request over limit, 500m of 2000m. A next cursor is printed as an option
    // ready to paste; the command does not fetch that page itself.
    EXPECT_EQ(run.out,
              "Purchase periods (2), schema 3:\n"
              "  acme  cpu 500m/2000m  ended: cancelled\n"
              "  beta  cpu 500m/2000m  ended: still running\n"
              "Next page: --cursor c2\n");

    // HARBRIX_COMPANY is no filter here: only the option is.
    api.expect("GET", kPurchases).query("from=a&to=b").respond_json(200, R"({"periods":[],"schemaVersion":"3"})");
    auto last = run_harbrix(platform(api, {"--json", "purchases", "--from", "a", "--to", "b"}),
                            {.env = {{"HARBRIX_COMPANY", "acme"}}});
    // The body had no `nextCursor`, yet the output carries it as null, so a reader of the JSON
    // finds the member on the last page too. The dump also fixes the member order.
    EXPECT_EQ(ordered_json::parse(last.out).dump(),
              R"({"kind":"purchases","scope":"platform","schemaVersion":"3","periods":[],"nextCursor":null})");

    api.expect("GET", kPurchases).respond_json(422, R"({"message":"Bad.","errors":{"from":["bad"]}})");
    auto refused = run_harbrix(platform(api, {"purchases", "--from", "x", "--to", "b"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "harbrix: the API refused the platform purchases with 422 in from\n");
    api.verify();
}

TEST(PlatformSentEmail, TheCompanyOptionNarrowsTheListOnly) {
    FakeApi api;
    api.expect("GET", "/api/v1/platform/sent-emails")
        .query("company=acme&page=1&perPage=100")
        .respond_json(200, R"({"items":[],"meta":{"currentPage":1,"lastPage":1,"perPage":100,"total":0},)"
                           R"("retentionDays":90})");
    auto list = run_harbrix(args(api, {"platform", "sent-email"}));
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.out, "0 of 0 email(s)  kept 90 day(s)\n  None match.\n");

    // A single email is requested by its id alone, with an empty query; the space in the id
    // becomes %20.
    api.expect("GET", "/api/v1/platform/sent-emails/m%201").query("").respond_json(404, R"({"message":"No."})");
    auto show = run_harbrix(platform(api, {"sent-email-show", "m 1"}));
    EXPECT_EQ(show.status, 1);
    EXPECT_EQ(show.out, "");
    api.verify();
}

TEST(SentEmailShow, EachArchiveShowsTheEmailsRowsThenItsStoredBody) {
    // Inside a raw string `\n` stays two characters, so it is the JSON parser that turns it into a
    // line break. The HTML body is there to show that the text body is the one printed.
    const std::string email =
        R"({"bodyHtml":"<p>Disk</p>","bodyText":"Hello,\nthe disk is nearly full.","contentRedacted":false,)"
        R"("contextType":"alert-message","contextUuid":"am-1","kind":"client-alert","recipientAddress":"ada@example.test",)"
        R"("sentAt":"2026-01-02T03:04:05Z","subject":"Disk nearly full","tags":["alert","sensitive"],"uuid":"m-1"})";
    // The rows come first, with the tags joined by a comma and a space, then an empty line, then
    // the body with its own line breaks.
    const std::string shown =
        "  2026-01-02T03:04:05Z  client-alert  ada@example.test\n  Disk nearly full\n  tags alert, sensitive\n"
        "  about alert-message am-1\n\nHello,\nthe disk is nearly full.\n";
    // Pairs the path an archive is expected to request with the full command line that should
    // request it.
    struct Case {
        std::string target;
        std::vector<std::string> command;
    };
    // Has to exist before the table below, whose command lines are built from it.
    FakeApi api;
    // The personal archive needs neither a company nor the platform prefix, so its command line is
    // written out with just the address and a token.
    const Case cases[] = {
        {"/api/v1/me/sent-emails/m-1", {"--api-url", api.api_url(), "--token", "t", "auth", "sent-email-show", "m-1"}},
        {"/api/v1/c/acme/sent-emails/m-1", args(api, {"company", "sent-email-show", "m-1"})},
        {"/api/v1/platform/sent-emails/m-1", platform(api, {"sent-email-show", "m-1"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // Set anew in each round, right before its run, so each command has just its own path
        // added.
        api.expect("GET", c.target).respond_json(200, email);
        auto run = run_harbrix(c.command);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, shown);
        EXPECT_EQ(run.err, "");
    }
    api.verify();
}

}  // namespace
}  // namespace platform_purchases_test
}  // namespace harbrix::testing
