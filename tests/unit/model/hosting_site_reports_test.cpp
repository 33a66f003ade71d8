// The site report, site insights and speed-check families: one table of bodies and the reader's
// answer to each, with the place it stood, and the answers written back in declared order.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "api/operations/environment_site_insights.hpp"
#include "json/write_record.hpp"
#include "model/hosting/site_insights.hpp"
#include "model/hosting/site_report_histories.hpp"
#include "model/hosting/site_reports.hpp"
#include "model/hosting/speed_check.hpp"
#include "record_checks.hpp"

namespace harbrix {
namespace hosting_site_reports_test {
namespace {

using namespace api;
using record_checks::expect_reads_and_writes_back;

const std::string kWindow = R"({"checks":10,"upChecks":9,"upPercent":90.0})";
const std::string kReport =
    R"({"audit":{"findings":[]},"certificate":{"problem":false},"generatedAt":"g","host":"h","nextActions":[],)"
    R"("search":{"connected":false,"days":28,"sources":[],"strikingDistance":[],"topPages":[],"topQueries":[]},)"
    R"("speed":[],"uptime":{"days":[],"status":"up","windows":{"last24h":)" +
    kWindow + R"(,"last30d":)" + kWindow + R"(,"last7d":)" + kWindow + "}}}";

const std::string kSite = R"({"findings":[],"hostname":"shop.example","state":"audited","uuid":"s-1"})";
const std::string kInsights = R"({"canManage":true,"enabled":true,"environmentUuid":"e-1","sites":[)" + kSite + "]}";
const std::string kFinding =
    R"({"evidence":"e","findingUuid":"f-1","firstSeenAt":"t","fix":"f","recheckable":true,)"
    R"("remedy":{"element":"head","kind":"meta"},"rule":"r","severity":"high","source":"audit","title":"T","url":"u"})";

const std::string kSpeedCheck =
    R"({"checkedAt":"t","findings":[],"measurement":"headers","samples":[],"timeoutSeconds":10,"url":"https://x"})";

// `text` with the first `from` replaced by `to`.
std::string with(std::string text, std::string_view from, std::string_view to) {
    auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

template <class Parsed>
std::string outcome(const Parsed& parsed) {
    return parsed ? std::string("ok") : parsed.failure().message;
}

std::string report(std::string_view body) { return outcome(json::parse_json_body<api::HostingSiteReportData>(body)); }
std::string insights(std::string_view body) { return outcome(json::parse_json_body<api::HostingSiteInsightsData>(body)); }
std::string speed(std::string_view body) { return outcome(json::parse_json_body<api::HostingSpeedCheckData>(body)); }
std::string runs(std::string_view body) { return outcome(json::parse_json_body<api::HostingSiteLighthouseHistoryData>(body)); }

struct Case {
    std::string body;
    std::string (*read)(std::string_view);
    std::string expected;
};

TEST(SiteReportFamilies, ReadingRules) {
    const std::string site_in = R"("sites":[)";
    const Case cases[] = {
        {kReport, report, "ok"},
        {"\n  " + kReport + "\n\n", report, "ok"},
        {with(kReport, R"("host":"h",)", ""), report, "missing field `host` at line 1 column 415"},
        {with(kReport, R"("host":"h",)", R"("host":"h","host":"h",)"), report,
         "duplicate field `host` at line 1 column 92"},
        {with(kReport, R"("certificate":{"problem":false})", R"("certificate":{"issuer":null})"), report,
         "missing field `problem` at line 1 column 54"},
        {with(kReport, R"("speed":[])", R"("speed":null)"), report,
         "invalid type: null, expected a sequence at line 1 column 219"},
        {with(kReport, R"("days":[],"status":"up")", R"("days":null,"status":"up")"), report,
         "invalid type: null, expected a sequence at line 1 column 239"},
        {R"({"uptime":null})", report, "invalid type: null, expected struct SiteReportUptime at line 1 column 14"},
        {with(kReport, R"("last24h":)" + kWindow, R"("last24h":[10,9])"), report,
         "invalid length 2, expected struct SiteUptimeWindow with 3 elements at line 1 column 279"},
        {with(kReport, R"("status":"up")", R"("status":"sleeping")"), report,
         "unknown variant `sleeping`, expected one of `unknown`, `up`, `failing`, `down`, `paused` at line 1 "
         "column 257"},
        {with(kReport, R"("status":"up")", R"("status":1)"), report, "expected value at line 1 column 248"},
        {with(kReport, R"("status":"up")", R"("status":{"down":null})"), report, "ok"},
        {with(kReport, R"("checks":10)", R"("checks":12.0)"), report,
         "invalid type: floating point `12.0`, expected i64 at line 1 column 287"},
        {with(kReport, R"("speed":[])",
              R"("speed":[{"metrics":{},"observedAt":"t","profile":"tablet","scores":{}}])"),
         report, "unknown variant `tablet`, expected `desktop` or `mobile` at line 1 column 265"},
        {kReport + " {}", report, "trailing characters at line 1 column 428"},
        {with(kReport, R"("host":"h",)", R"("host":"h","extra":)" + std::string(200, '[') + std::string(200, ']') + ","),
         report, "ok"},
        {with(kReport, R"("sources":[])",
              R"("sources":[{"daily":[],"days":1,"granularity":"day",)"
              R"("previous":{"clicks":1,"impressions":2},"provider":"google","source":"s",)"
              R"("totals":{"clicks":1,"ctr":0,"impressions":2}}])"),
         report, "missing field `ctr` at line 1 column 232"},

        {kInsights, insights, "ok"},
        {with(kInsights, site_in + kSite + "]", R"("sites":null)"), insights,
         "invalid type: null, expected a sequence at line 1 column 69"},
        {with(kInsights, R"({"findings":[],)", "{"), insights, "missing field `findings` at line 1 column 124"},
        {with(with(kInsights, R"({"findings":[],)", "{"), R"(,"uuid":"s-1")", ""), insights,
         "missing field `findings` at line 1 column 111"},
        {with(kInsights, R"("state":"audited")", R"("state":"verified")"), insights,
         "unknown variant `verified`, expected one of `registering`, `awaiting-verification`, "
         "`withdrawing-attestation`, `auditing`, `audited`, `unavailable` at line 1 column 125"},
        {with(kInsights, R"("state":"audited")", R"("state":{"audited":null})"), insights, "ok"},
        {with(kInsights, R"("findings":[])", R"("findings":[)" + with(kFinding, R"({"element":"head","kind":"meta"})",
                                                                        "null") + "]"),
         insights, "invalid type: null, expected struct SiteRemedy at line 1 column 175"},
        {with(kInsights, R"("findings":[])",
              R"("findings":[)" + with(kFinding, R"("recheckable")", R"("hostingFix":{"fix":"gzip","mode":"one-click","summary":"s"},"recheckable")") +
                  "]"),
         insights,
         "unknown variant `gzip`, expected one of `https-redirect`, `compression`, `http-cache`, `canonical-host`, "
         "`real-not-found` at line 1 column 169"},
        {with(kInsights, R"("findings":[])",
              R"("findings":[)" + with(kFinding, R"("recheckable")", R"("hostingFix":null,"recheckable")") + "]"),
         insights, "ok"},
        {with(kInsights, R"("state")", R"("checks":{"mode":"m","responseMs":12.5,"uptimeStatus":"x"},"state")"),
         insights, "invalid type: floating point `12.5`, expected i64 at line 1 column 145"},
        {with(kInsights, R"("state")", R"("summary":[1,2,3,4,5],"state")"), insights,
         "invalid length 5, expected struct HostingSiteAuditSummaryData with 6 elements at line 1 column 128"},

        {kSpeedCheck, speed, "ok"},
        {with(kSpeedCheck, R"("timeoutSeconds":10)", R"("timeoutSeconds":10.0)"), speed,
         "invalid type: floating point `10.0`, expected i64 at line 1 column 89"},
        {with(kSpeedCheck, R"("samples":[])", R"("samples":null)"), speed,
         "invalid type: null, expected a sequence at line 1 column 69"},
        {R"(["t",[],"headers",null,[],10])", speed,
         "invalid length 6, expected struct HostingSpeedCheckData with 7 elements at line 1 column 29"},
        {R"(["t",[],"headers",120,[],10,"https://x"])", speed, "ok"},
        {with(kSpeedCheck, R"("samples":[])", R"("samples":[{"number":1,"tlsVerified":true}])"), speed,
         "missing field `setsCookies` at line 1 column 97"},
        {with(kSpeedCheck, R"("findings":[])", R"("findings":[{"code":"c","code":"d","message":"m"}])"), speed,
         "duplicate field `code` at line 1 column 47"},

        {R"({"days":7,"runs":[{"durationMs":1,"observedAt":"t","outcome":"success","profile":"mobile",)"
         R"("scores":{},"url":"u"}]})",
         runs, "missing field `metrics` at line 1 column 112"},
        {R"({"days":7,"runs":[{"durationMs":1,"metrics":{},"observedAt":"t","outcome":"skipped","profile":"mobile",)"
         R"("scores":{},"url":"u"}]})",
         runs, "unknown variant `skipped`, expected `success` or `failed` at line 1 column 83"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.read(c.body), c.expected) << c.body;
}

TEST(SiteReportFamilies, NumbersKeepTheirKinds) {
    auto read = json::parse_json_body<api::HostingSiteReportData>(
        with(with(kReport, R"("last24h":)" + kWindow, R"("last24h":[10,9,90.0])"), R"("last30d":)" + kWindow,
             R"("last30d":{"checks":-3,"upChecks":0,"upPercent":100,"responseMs":null})"));
    ASSERT_TRUE(read) << read.failure().message;
    EXPECT_EQ(read->uptime.windows.last24h, (SiteUptimeWindow{10, 9, 90.0}));
    EXPECT_EQ(read->uptime.windows.last30d, (SiteUptimeWindow{-3, 0, 100.0}));
    EXPECT_FALSE(read->template_);
    EXPECT_EQ(read->uptime.status, SiteUptimeStatus::up);

    auto check = json::parse_json_body<api::HostingSpeedCheckData>(with(kSpeedCheck, R"("samples":[])", R"("medianHeadersMs":120,"samples":[])"));
    ASSERT_TRUE(check) << check.failure().message;
    EXPECT_EQ(check->medianHeadersMs, 120.0);
}

TEST(SiteReportFamilies, WritesEveryMemberInDeclaredOrder) {
    expect_reads_and_writes_back<HostingSiteReportData>(
        R"({"audit":{"auditedAt":"a","findings":[{"firstSeenAt":"t","fix":"f","severity":"odd","title":"T","url":"u"}],)"
        R"("summary":{"high":1,"info":2,"low":3,"medium":4,"pagesChecked":5,"requests":6,"truncated":true}},)"
        R"("certificate":{"issuer":null,"problem":true,"validTo":null},"generatedAt":"g","host":"h",)"
        R"("nextActions":[{"affectedCount":2,"kind":"new-kind","recheckable":false,"rule":null,"severity":"low",)"
        R"("target":{"findingUuid":null,"pageUrl":"p","place":"page"},"title":"T","why":"W"}],)"
        R"("search":{"connected":true,"days":28,"sources":[{"daily":[{"clicks":1,"day":"d","impressions":2}],"days":28,)"
        R"("from":"f","granularity":"day","importedAt":null,"previous":null,"provider":"bing","source":"s","to":null,)"
        R"("totals":{"clicks":12,"ctr":0.5,"impressions":340,"position":null}}],"strikingDistance":[],)"
        R"("topPages":[{"key":"/","provider":"google","totals":{"clicks":1,"ctr":0.25,"impressions":4,"position":3.5}}],)"
        R"("topQueries":[]},"speed":[{"metrics":{"cumulativeLayoutShift":0.1,"firstContentfulPaintMs":1,)"
        R"("largestContentfulPaintMs":null,"speedIndexMs":3,"totalBlockingTimeMs":4},"observedAt":"o","profile":"desktop",)"
        R"("scores":{"accessibility":90,"bestPractices":null,"performance":-1,"seo":100}}],"template":"executive",)"
        R"("uptime":{"days":[{"checks":1,"date":"d","upChecks":1,"upPercent":null}],"downSince":"x","monitoredSince":null,)"
        R"("responseMs":120,"status":"down","windows":{"last24h":{"checks":1,"upChecks":0,"upPercent":0.0},)"
        R"("last30d":{"checks":1,"upChecks":0,"upPercent":null},"last7d":{"checks":1,"upChecks":0,"upPercent":1e-7}}}})");
    expect_reads_and_writes_back<HostingSiteInsightsData>(
        R"({"canManage":false,"enabled":true,"environmentUuid":"e","sites":[{"applicationName":null,"applicationUuid":"a",)"
        R"("checks":{"lastCheckedAt":null,"mode":"m","openIncidentCause":null,"openIncidentStartedAt":"o","responseMs":1,)"
        R"("statusCode":null,"tlsIssuer":"i","tlsValidTo":null,"uptimeStatus":"never-seen"},"findings":[{"evidence":"e",)"
        R"("findingUuid":"f","firstSeenAt":"t","fix":"advice","hostingFix":{"fix":"compression","mode":"one-click",)"
        R"("summary":"s"},"recheckable":true,"remedy":{"element":"el","generated":null,"kind":"k"},"rule":"r",)"
        R"("severity":"s","source":"src","title":"T","url":"u"}],"hostname":"h","lastAuditedAt":null,"lastFailure":null,)"
        R"("nextActions":{"actionCount":0,"actions":[],"checkedAt":null,"headline":"H","notChecked":[],"status":"st"},)"
        R"("state":"awaiting-verification","summary":null,"uuid":"u","verificationRecord":{"instructions":"i",)"
        R"("name":"n","purpose":"ownership","type":"TXT","value":"v"}}]})");
    expect_reads_and_writes_back<HostingSpeedCheckData>(
        R"({"checkedAt":"t","findings":[{"code":"c","message":"m"}],"measurement":"m","medianHeadersMs":null,)"
        R"("samples":[{"cacheControl":null,"cacheStatus":"HIT","contentEncoding":null,"failure":"f","headersMs":12.5,)"
        R"("number":1,"redirectHost":null,"setsCookies":false,"statusCode":null,"tlsVerified":true}],)"
        R"("timeoutSeconds":10,"url":"u"})");
}

TEST(SiteReportFamilies, NumbersThatAreNotFiniteAreWrittenAsNull) {
    SiteSearchTotals totals{12, std::numeric_limits<double>::quiet_NaN(), 340, std::numeric_limits<double>::infinity()};
    EXPECT_EQ(json::to_json_value(totals).dump(), R"({"clicks":12,"ctr":null,"impressions":340,"position":null})");
    EXPECT_EQ(json::to_json_value(SiteSearchTotals{12, 0.5, 340, std::nullopt}).dump(),
              R"({"clicks":12,"ctr":0.5,"impressions":340,"position":null})");
}

// The error bodies take the generic shapes under the operation's own names.
TEST(SiteReportFamilies, ErrorBodiesAreNamedAfterTheirOperation) {
    using Refused = record_checks::ErrorBodyOf<operations::HostingSiteInsightsCreateShare, 403>;
    using Invalid = record_checks::ErrorBodyOf<operations::HostingSiteInsightsReport, 422>;
    EXPECT_EQ(record_checks::read_outcome<Refused>("[]"),
              "invalid length 0, expected struct HostingSiteInsightsCreateShareResponse403 with 1 element");
    EXPECT_EQ(record_checks::read_outcome<Refused>(R"(["No.","again"])"), "trailing characters");
    EXPECT_EQ(record_checks::read_outcome<Invalid>(R"({"errors":{"a":"x"},"message":"m"})"),
              "invalid type: string \"x\", expected a sequence");
    EXPECT_EQ(record_checks::read_outcome<Invalid>(R"({"errors":{}})"), "missing field `message`");

    auto read = record_checks::read_body<Invalid>(R"({"errors":{"b":["1"],"a":["2","3"],"b":["4"]},"message":"m"})");
    ASSERT_TRUE(read) << read.failure().message;
    std::string entries;
    for (const auto& [name, messages] : read->errors) entries += name + "=" + fmt::format("{}", fmt::join(messages, ",")) + ";";
    EXPECT_EQ(entries, "a=2,3;b=4;");
}

}  // namespace
}  // namespace hosting_site_reports_test
}  // namespace harbrix
