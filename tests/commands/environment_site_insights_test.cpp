// `harbrix environment site-insights-report`, `-uptime-history`, `-lighthouse-history`,
// `-incidents`, `-report-shares`, `-report-share-create` and `-report-share-revoke`, against the
// fake API.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace environment_site_insights_test {
namespace {

using nlohmann::ordered_json;

// Stem of the paths for `site-1`, written out in full so that a change in how the client builds
// the path shows up here. Tests with a slash in the site id write their own encoded path.
const std::string kInsightsSite = "/api/v1/c/acme/hosting/environments/env-1/site-insights/site-1";

// Adds the flags a test is about after the environment and site. Tests that use another site id,
// or put `--json` first, call `args` directly.
std::vector<std::string> insights_args(const FakeApi& api, const std::string& command,
                                   std::initializer_list<std::string> tail = {}) {
    std::vector<std::string> all = args(api, {"environment", command, "env-1", "--site", "site-1"});
    all.insert(all.end(), tail);
    return all;
}

// Matches a request with no query string at all. The history and report tests use it to show that
// an option left out is not sent as a default value.
bool no_query(const RecordedRequest& r) { return r.query.empty(); }

// Nine of ten checks were up, but the percentage is null. The client must print it as `unknown`
// and not work out 90 from the counts.
const std::string kWindow = R"({"checks":10,"upChecks":9,"upPercent":null})";
// A report with little more than its required members; issuer, expiry, audit time and template are
// left out so the tests can see how absence is shown. It is built from kWindow, which therefore
// has to stay above it: constants in one file are initialized in order.
const std::string kReport =
    R"({"audit":{"findings":[]},"certificate":{"problem":false},"generatedAt":"2026-12-01T10:00:00Z",)"
    R"("host":"shop.example","nextActions":[],)"
    R"("search":{"connected":false,"days":28,"sources":[],"strikingDistance":[],"topPages":[],"topQueries":[]},)"
    R"("speed":[],"uptime":{"days":[],"status":"up","windows":{"last24h":)" +
    kWindow + R"(,"last30d":)" + kWindow + R"(,"last7d":)" + kWindow + "}}}";

TEST(SiteInsights, TheOverviewReadInTextAndJson) {
    FakeApi api;
    const std::string path = "/api/v1/c/acme/hosting/environments/env-1/site-insights";
    // Serves two runs, the text one and the JSON one. The site list is empty here too, so the line
    // printed below shows that `enabled` is looked at first.
    api.expect("GET", path).times(2).respond_json(200, R"({"canManage":true,"enabled":false,"environmentUuid":"env-1","sites":[]})");
    EXPECT_EQ(run_harbrix(args(api, {"environment", "site-insights", "env-1"})).out,
              "  Site insights are not turned on for this platform.\n");
    // `--json` is given ahead of the subcommand here and after it in most later tests; both places
    // have to work.
    auto json = nlohmann::ordered_json::parse(run_harbrix(args(api, {"--json", "environment", "site-insights", "env-1"})).out);
    // Pins the envelope to `kind` and `insights`, so an extra top-level member would be noticed.
    EXPECT_EQ(json.size(), 2u);
    EXPECT_EQ(json["kind"], "site-insights");
    EXPECT_EQ(json["insights"]["enabled"], false);

    // Same empty list, but with insights turned on. The reason changes from the platform to the
    // application's lack of a custom domain.
    api.expect("GET", path).respond_json(200, R"({"canManage":true,"enabled":true,"environmentUuid":"env-1","sites":[]})");
    EXPECT_EQ(run_harbrix(args(api, {"environment", "site-insights", "env-1"})).out,
              "  No application here has a primary custom domain, so there is no site to audit.\n");
    api.expect("GET", path).respond_json(403, R"({"message":"No."})");
    EXPECT_EQ(run_harbrix(args(api, {"environment", "site-insights", "env-1"})).err,
              "harbrix: the API refused the site insights of env-1 with 403\n");
}

TEST(SiteReport, TextWithoutTemplateAndJsonWithIt) {
    FakeApi api;
    // Without `--template` the query must stay empty, and the token travels as a Bearer header.
    api.expect("GET", kInsightsSite + "/report")
        .match(no_query)
        .match(one_json_accept)
        .header("authorization", "Bearer t")
        .respond_json(200, kReport);
    auto text = run_harbrix(insights_args(api, "site-insights-report"));
    EXPECT_EQ(text.err, "");
    // Shows how gaps read in text: a null percentage prints as `unknown` beside its count, a
    // missing issuer and expiry do the same, and a missing audit time becomes `no audit yet`. The
    // reply has no template and the heading says `full report`.
    EXPECT_EQ(text.out,
              "shop.example \u00b7 uptime up \u00b7 generated 2026-12-01T10:00:00Z \u00b7 full report\n"
              "Uptime\n"
              "  24 hours  unknown (10 checks)\n"
              "  7 days  unknown (10 checks)\n"
              "  30 days  unknown (10 checks)\n"
              "TLS  issuer unknown \u00b7 expires unknown\n"
              "Lighthouse lab scores\n"
              "  No observations yet.\n"
              "Search performance \u00b7 28 days\n"
              "  No imported data yet.\n"
              "Audit findings \u00b7 no audit yet\n");

    // The template is passed in the query, and the reply is the same one as before, so differences
    // in the output come from `--json` alone.
    api.expect("GET", kInsightsSite + "/report").query("template=executive").respond_json(200, kReport);
    auto json = run_harbrix(insights_args(api, "site-insights-report", {"--template", "executive", "--json"}));
    auto document = ordered_json::parse(json.out);
    EXPECT_EQ(document["kind"], "site-insights-report");
    // Every member in declared order, the absent ones as null.
    EXPECT_EQ(document["report"]["audit"].dump(), R"({"auditedAt":null,"findings":[],"summary":null})");
    EXPECT_EQ(document["report"]["certificate"].dump(), R"({"issuer":null,"problem":false,"validTo":null})");
    // `executive` was requested but the reply does not name a template, so the JSON has null. The
    // output reports what the platform answered, not what was asked.
    EXPECT_TRUE(document["report"]["template"].is_null());
    // The JSON lists the windows in name order, with `last30d` ahead of `last7d`, while the text
    // above runs from the shortest window to the longest.
    EXPECT_EQ(document["report"]["uptime"].dump(),
              R"({"days":[],"downSince":null,"monitoredSince":null,"responseMs":null,"status":"up","windows":{)"
              R"("last24h":{"checks":10,"upChecks":9,"upPercent":null},"last30d":{"checks":10,"upChecks":9,)"
              R"("upPercent":null},"last7d":{"checks":10,"upChecks":9,"upPercent":null}}})");
}

TEST(SiteReport, FailuresNameTheReport) {
    FakeApi api;
    // The id holds a slash and a space, so the path below needs both `%2F` and `%20` in one
    // segment.
    const std::string site_arg = "s/1 x";
    api.expect("GET", "/api/v1/c/acme/hosting/environments/env-1/site-insights/s%2F1%20x/report")
        .respond_json(422, R"({"message":"Invalid.","errors":{"site":["unknown"]}})", {{"X-Request-Id", "req-1"}});
    auto refused = run_harbrix(args(api, {"environment", "site-insights-report", "env-1", "--site", site_arg}));
    EXPECT_EQ(refused.status, 1);
    // The first line alone is compared; the request id in the reply headers may add more after it.
    // The field name comes from the key in `errors`.
    EXPECT_EQ(refused.err.substr(0, refused.err.find('\n')), "harbrix: the API refused the site report with 422 in site");

    std::string without_host = kReport;
    const std::string host = R"("host":"shop.example",)";
    // Removes the member with its comma, leaving valid JSON that lacks a required field. If
    // kReport changes and the text is no longer found, erase throws instead of testing the wrong
    // body.
    without_host.erase(without_host.find(host), host.size());
    api.expect("GET", kInsightsSite + "/report").respond_json(200, without_host);
    auto unreadable = run_harbrix(insights_args(api, "site-insights-report"));
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_EQ(unreadable.err, "harbrix: the API answered the site report with 200 and a body this client could not "
                              "read: the body carried no `host` field\n");

    // The report is complete, but the status is 204, so it is not read and no missing field is
    // named.
    api.expect("GET", kInsightsSite + "/report").respond_json(204, kReport);
    EXPECT_EQ(run_harbrix(insights_args(api, "site-insights-report")).err,
              "harbrix: the API answered the site report with 204 and a body this client could not read\n");

    // Trailing blanks are legal in JSON, so this report would still parse. The padding alone is 8
    // MiB, or 8,388,608 bytes, which puts the body over that size. The client then reports the API
    // as not reached, without the `could not read` wording of a bad body.
    api.expect("GET", kInsightsSite + "/report").respond_json(200, kReport + " " + std::string(8 * 1024 * 1024, ' '));
    auto over = run_harbrix(insights_args(api, "site-insights-report"));
    EXPECT_EQ(over.status, 2);
    EXPECT_EQ(over.err, "harbrix: the API could not be reached for the site report\n");
}

TEST(SiteUptimeHistory, WindowIsSentOnlyWhenGiven) {
    FakeApi api;
    // The first hour carries `pct`, a member the client does not know. The second has a null
    // `avgMs` and no `maxMs`, two kinds of absence that must look the same.
    const std::string history =
        R"({"generatedAt":"g","hours":[{"avgMs":80,"checks":12,"hourStart":"h1","maxMs":200,"upChecks":11,"pct":1},)"
        R"({"checks":12,"hourStart":"h2","upChecks":12,"avgMs":null}],"responseDays":7})";
    api.expect("GET", kInsightsSite + "/uptime-history").match(no_query).respond_json(200, history);
    // Eleven of twelve checks print as `11/12`. In the second hour both the null average and the
    // missing maximum become `unknown`, without a unit.
    EXPECT_EQ(run_harbrix(insights_args(api, "site-insights-uptime-history")).out,
              "Response times \u00b7 7 days \u00b7 generated g\n"
              "  h1 \u00b7 11/12 checks up \u00b7 average 80 ms \u00b7 maximum 200 ms\n"
              "  h2 \u00b7 12/12 checks up \u00b7 average unknown \u00b7 maximum unknown\n");

    // The request asks for 90 days and the reply says 7, and the output keeps the 7 of the reply.
    api.expect("GET", kInsightsSite + "/uptime-history").query("responseDays=90").respond_json(200, history);
    auto json = ordered_json::parse(
        run_harbrix(insights_args(api, "site-insights-uptime-history", {"--response-days", "90", "--json"})).out);
    // The unknown `pct` is dropped and the missing `maxMs` is filled in as null. Each hour is
    // written in the client's member order, although the reply put `avgMs` last in the second one.
    EXPECT_EQ(json.dump(), R"({"kind":"site-insights-uptime-history","history":{"generatedAt":"g","hours":[)"
                           R"({"avgMs":80,"checks":12,"hourStart":"h1","maxMs":200,"upChecks":11},)"
                           R"({"avgMs":null,"checks":12,"hourStart":"h2","maxMs":null,"upChecks":12}],"responseDays":7}})");

    // 0 and 91 lie just outside the accepted range, whose upper end of 90 was used above, and
    // `ten` is not a number. The client refuses them itself, with status 2.
    for (const char* days : {"0", "91", "ten"}) {
        auto refused = run_harbrix(insights_args(api, "site-insights-uptime-history", {"--response-days", days}));
        EXPECT_EQ(refused.status, 2) << days;
    }

    // An hour may lack its response times but not its start, without which the row could not be
    // placed. The error names the nested field without saying which hour lacked it.
    api.expect("GET", kInsightsSite + "/uptime-history").respond_json(200, R"({"generatedAt":"g","hours":[{"checks":1,"upChecks":1}],"responseDays":7})");
    EXPECT_EQ(run_harbrix(insights_args(api, "site-insights-uptime-history")).err,
              "harbrix: the API answered the site's uptime history with 200 and a body this client could not read: "
              "the body carried no `hourStart` field\n");
}

TEST(SiteLighthouseHistory, RunsInTextAndJson) {
    FakeApi api;
    // A failed run: `metrics` is empty, one score is null and the others are absent. The reason
    // for the failure is given in `failure`.
    const std::string runs =
        R"({"days":7,"runs":[{"durationMs":9000,"metrics":{},"observedAt":"o1","outcome":"failed","profile":"mobile",)"
        R"("scores":{"performance":null},"url":"https://shop.example/","failure":"timeout"}]})";
    api.expect("GET", kInsightsSite + "/lighthouse").match(no_query).respond_json(200, runs);
    // The text gives four scores, with `unknown` for those not measured. The url and the reason
    // for the failure do not appear in it; the JSON below has both.
    EXPECT_EQ(run_harbrix(insights_args(api, "site-insights-lighthouse-history")).out,
              "Lighthouse lab runs \u00b7 7 days\n"
              "  o1 \u00b7 mobile \u00b7 failed \u00b7 performance unknown, accessibility unknown, best practices "
              "unknown, SEO unknown\n");

    api.expect("GET", kInsightsSite + "/lighthouse").query("days=30").respond_json(200, runs);
    auto json = ordered_json::parse(
        run_harbrix(insights_args(api, "site-insights-lighthouse-history", {"--days", "30", "--json"})).out);
    EXPECT_EQ(json["kind"], "site-insights-lighthouse-history");
    // The empty `metrics` and the partial `scores` are filled out with null, so a script can rely
    // on the same members for a failed run as for a complete one.
    EXPECT_EQ(json["history"]["runs"][0].dump(),
              R"({"durationMs":9000,"failure":"timeout","metrics":{"cumulativeLayoutShift":null,)"
              R"("firstContentfulPaintMs":null,"largestContentfulPaintMs":null,"speedIndexMs":null,)"
              R"("totalBlockingTimeMs":null},"observedAt":"o1","outcome":"failed","profile":"mobile","scores":{)"
              R"("accessibility":null,"bestPractices":null,"performance":null,"seo":null},"toolVersion":null,)"
              R"("url":"https://shop.example/"})");

    // The limit is 30 days here, not the 90 of the uptime history: 30 was accepted above and 31 is
    // refused.
    for (const char* days : {"0", "31"}) {
        EXPECT_EQ(run_harbrix(insights_args(api, "site-insights-lighthouse-history", {"--days", days})).status, 2) << days;
    }
}

TEST(SiteIncidents, EmptyOngoingAndResolved) {
    FakeApi api;
    // No incidents is a normal answer with its own sentence, not empty output.
    api.expect("GET", kInsightsSite + "/incidents").respond_json(200, R"({"incidents":[]})");
    EXPECT_EQ(run_harbrix(insights_args(api, "site-insights-incidents")).out, "No recent outages.\n");

    // The first incident has no `resolvedAt`, which is what makes it ongoing; there is no separate
    // flag in the reply. The cause is free text, so `500` is a string here.
    const std::string incidents =
        R"({"incidents":[{"cause":"timeout","failedChecks":3,"incidentUuid":"i-1","openedAt":"o","startedAt":"s1"},)"
        R"({"cause":"500","failedChecks":1,"incidentUuid":"i-2","openedAt":"o","resolvedAt":"r2","startedAt":"s2"}]})";
    api.expect("GET", kInsightsSite + "/incidents").times(2).respond_json(200, incidents);
    // The third column position after the start holds either the end time, `r2`, or the word
    // `ongoing`.
    EXPECT_EQ(run_harbrix(insights_args(api, "site-insights-incidents")).out,
              "  s1 \u00b7 ongoing \u00b7 timeout \u00b7 3 failed checks\n"
              "  s2 \u00b7 r2 \u00b7 500 \u00b7 1 failed checks\n");
    auto json = ordered_json::parse(run_harbrix(insights_args(api, "site-insights-incidents", {"--json"})).out);
    EXPECT_EQ(json["kind"], "site-insights-incidents");
    // In JSON an ongoing incident is marked by `resolvedAt` being null, so a script tests for that
    // and not for the word in the text.
    EXPECT_EQ(json["incidents"][0].dump(),
              R"({"cause":"timeout","failedChecks":3,"incidentUuid":"i-1","openedAt":"o","resolvedAt":null,"startedAt":"s1"})");
}

TEST(SiteReportShares, ListInTextAndJson) {
    FakeApi api;
    api.expect("GET", kInsightsSite + "/report-shares").times(2).respond_json(200, R"({"shares":[]})");
    EXPECT_EQ(run_harbrix(insights_args(api, "site-insights-report-shares")).out, "No report shares.\n");
    // Compares the raw output instead of parsing it, which pins the two-space indent, the `[]` for
    // an empty list and the final newline.
    EXPECT_EQ(run_harbrix(insights_args(api, "site-insights-report-shares", {"--json"})).out,
              "{\n  \"kind\": \"site-insights-report-shares\",\n  \"shares\": []\n}\n");

    // The newer share comes first and has no `reportUuid`. The output below keeps the order of the
    // reply, so the client does not sort by id or date.
    const std::string shares =
        R"({"shares":[{"createdAt":"c2","expiresAt":"e2","shareUuid":"sh-2"},)"
        R"({"createdAt":"c1","expiresAt":"e1","reportUuid":"r-1","shareUuid":"sh-1"}]})";
    api.expect("GET", kInsightsSite + "/report-shares").times(2).respond_json(200, shares);
    EXPECT_EQ(run_harbrix(insights_args(api, "site-insights-report-shares")).out,
              "  sh-2 \u00b7 created c2 \u00b7 expires e2\n  sh-1 \u00b7 created c1 \u00b7 expires e1\n");
    auto json = ordered_json::parse(run_harbrix(insights_args(api, "site-insights-report-shares", {"--json"})).out);
    EXPECT_EQ(json["shares"].dump(),
              R"([{"createdAt":"c2","expiresAt":"e2","reportUuid":null,"shareUuid":"sh-2"},)"
              R"({"createdAt":"c1","expiresAt":"e1","reportUuid":"r-1","shareUuid":"sh-1"}])");
}

// The lifetime in this text is 30 days whether the flag is left out or set to 30. It also warns
// that the link alone gives access, and the gate prints it before anything is sent.
const std::string kCreateDescription =
    "create a 30-day report share for site site-1 on environment env-1. Anyone with the link can read the current "
    "report until expiry or revocation.";
// The url stands beside `share`, not inside it, and this reply is where the link is handed over;
// the share list above has no url.
const std::string kLink =
    R"({"share":{"createdAt":"c","expiresAt":"2027-01-01","shareUuid":"sh-9"},"url":"https://r.example/s/SECRET"})";

TEST(SiteReportShareCreate, GatedSentWithAndWithoutLifetime) {
    FakeApi api;
    auto unconfirmed = run_harbrix(insights_args(api, "site-insights-report-share-create"));
    EXPECT_EQ(unconfirmed.status, 2);
    EXPECT_EQ(unconfirmed.err, "harbrix: " + kCreateDescription + kNothingSent);

    // `--dry-run` overrides `--confirm` here as well, which matters because a share that is
    // created by mistake is already open to anyone holding its link.
    auto dry = run_harbrix(insights_args(api, "site-insights-report-share-create", {"--dry-run", "--confirm"}));
    EXPECT_EQ(dry.out, "Would: " + kCreateDescription + "\nNothing was sent (--dry-run).\n");
    auto dry_json = ordered_json::parse(
        run_harbrix(insights_args(api, "site-insights-report-share-create", {"--dry-run", "--json"})).out);
    EXPECT_EQ(dry_json.dump(), R"({"kind":"site-insights-report-share-create","outcome":{"sent":false,"description":)" +
                                   ordered_json(kCreateDescription).dump() + "}}");

    // Without `--expires-in-days` the body is an empty object. The 30 days named in the
    // description are not sent as a value.
    api.expect("POST", kInsightsSite + "/report-shares")
        .body("{}")
        .header("content-type", "application/json")
        .match(one_json_accept)
        .respond_json(201, kLink);
    auto sent = run_harbrix(insights_args(api, "site-insights-report-share-create", {"--confirm"}));
    // The link gets a line to itself at the end, so it can be copied whole, and the text before it
    // says to do so now.
    EXPECT_EQ(sent.out, kCreateDescription +
                            "\nShare sh-9 expires 2027-01-01. Copy this link now.\nhttps://r.example/s/SECRET\n");

    // An explicit 30 is sent even though it equals the lifetime in the default text. Compare the
    // empty body above: the client does not drop a value because it matches.
    api.expect("POST", kInsightsSite + "/report-shares").body(R"({"expiresInDays":30})").respond_json(201, kLink);
    auto json = ordered_json::parse(
        run_harbrix(insights_args(api, "site-insights-report-share-create", {"--expires-in-days", "30", "--confirm", "--json"}))
            .out);
    EXPECT_EQ(json["outcome"]["description"], kCreateDescription);
    // The JSON result carries the link too, so saved output of this command has to be kept as
    // carefully as the link itself.
    EXPECT_EQ(json["outcome"]["result"].dump(),
              R"({"share":{"createdAt":"c","expiresAt":"2027-01-01","reportUuid":null,"shareUuid":"sh-9"},)"
              R"("url":"https://r.example/s/SECRET"})");

    // Out of range values are refused with status 2 although `--confirm` is given. The upper end,
    // 90, gets through to the API in the last case of the next test.
    for (const char* days : {"0", "91"}) {
        EXPECT_EQ(
            run_harbrix(insights_args(api, "site-insights-report-share-create", {"--expires-in-days", days, "--confirm"}))
                .status,
            2)
            << days;
    }
}

TEST(SiteReportShareCreate, OnlyA201IsRead) {
    FakeApi api;
    // A success the command cannot read still made the share, and its link is lost.
    const std::string lost =
        "create a 30-day report share for site site-1 on environment env-1. Anyone with the link "
        "can read the current report until expiry or revocation.\nThe API carried out this write "
        "and issued a secret that cannot be shown again; it was not shown.\n";
    // The reply is complete, link included, but has status 200 instead of 201. The link is not
    // printed; the error ends with the notice that the write took place, so the user knows a share
    // exists and can look for it in the list.
    api.expect("POST", kInsightsSite + "/report-shares").respond_json(200, kLink);
    auto wrong = run_harbrix(insights_args(api, "site-insights-report-share-create", {"--confirm"}));
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.out, "");
    EXPECT_EQ(wrong.err,
              "harbrix: the API answered report share creation (refresh the share list before creating another report "
              "share) with 200 and a body this client could not read\n" + lost);

    // Here the status is right but the link is missing. The error names the absent field and adds
    // the same notice, since the share was made all the same.
    api.expect("POST", kInsightsSite + "/report-shares")
        .respond_json(201, R"({"share":{"createdAt":"c","expiresAt":"e","shareUuid":"sh-9"}})");
    EXPECT_EQ(run_harbrix(insights_args(api, "site-insights-report-share-create", {"--confirm"})).err,
              "harbrix: the API answered report share creation (refresh the share list before creating another report "
              "share) with 201 and a body this client could not read: the body carried no `url` "
              "field\n" +
                  lost);

    // A 422 means no share was made, so the exit status is 1. The value 90 passes the client's own
    // range check, which leaves the platform free to refuse it.
    api.expect("POST", kInsightsSite + "/report-shares")
        .respond_json(422, R"({"message":"No.","errors":{"expiresInDays":["too long"]}})");
    auto refused = run_harbrix(insights_args(api, "site-insights-report-share-create", {"--expires-in-days", "90", "--confirm"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("with 422 in expiresInDays"), std::string::npos) << refused.err;
}

TEST(SiteReportShareRevoke, SendsNoAcceptAndEncodesEverySegment) {
    FakeApi api;
    // Both ids contain a slash and are shown as typed; the encoding belongs to the path alone.
    const std::string description = "revoke report share sh/1 for site s/1 on environment env-1";
    auto unconfirmed = run_harbrix(args(api, {"environment", "site-insights-report-share-revoke", "env-1", "--site",
                                              "s/1", "--share", "sh/1"}));
    EXPECT_EQ(unconfirmed.err, "harbrix: " + description + kNothingSent);

    // Site and share are encoded separately, each slash as `%2F`, so the path keeps its number of
    // segments and the DELETE reaches the intended share.
    const std::string path = "/api/v1/c/acme/hosting/environments/env-1/site-insights/s%2F1/report-shares/sh%2F1";
    // The request must have neither an Accept header nor a body. The reply comes with text
    // although a 204 has no content, and that text must not show up in the output.
    api.expect("DELETE", path)
        .match([](const RecordedRequest& r) { return r.header_count("accept") == 0 && r.body.empty(); })
        .times(2)
        .respond(204, "ignored");
    auto sent = run_harbrix(args(api, {"environment", "site-insights-report-share-revoke", "env-1", "--site", "s/1",
                                       "--share", "sh/1", "--confirm"}));
    EXPECT_EQ(sent.out, description + "\nReport share revoked.\n");
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "environment", "site-insights-report-share-revoke",
                                                           "env-1", "--site", "s/1", "--share", "sh/1", "--confirm"}))
                                        .out);
    // `sent` is true and `result` is null: the 204 is the whole answer, and the text given with it
    // is not passed on.
    EXPECT_EQ(json.dump(), R"({"kind":"site-insights-report-share-revoke","outcome":{"sent":true,"description":)" +
                               ordered_json(description).dump() + R"(,"result":null}})");

    // A 200 is not taken as proof that the share is gone, so the command reports an unreadable
    // answer instead of `Report share revoked.`
    api.expect("DELETE", path).respond(200, "{}");
    auto wrong = run_harbrix(args(api, {"environment", "site-insights-report-share-revoke", "env-1", "--site", "s/1",
                                        "--share", "sh/1", "--confirm"}));
    EXPECT_EQ(wrong.err, "harbrix: the API answered report share revocation with 200 and a body this client could not "
                         "read\n");
}

}  // namespace
}  // namespace environment_site_insights_test
}  // namespace harbrix::testing
