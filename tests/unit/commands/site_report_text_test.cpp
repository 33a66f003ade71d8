// The site report text, the site insights text and the shortest decimal they print.

#include <gtest/gtest.h>

#include <string>

#include "commands/environment/site_report_text.hpp"
#include "output/decimal.hpp"
#include "support/shown_text.hpp"

namespace harbrix {
namespace site_report_text_test {
namespace {

using namespace api;

// Checks the decimal formatter and the two site texts, mostly by comparing whole blocks so that
// row order, alignment and left-out rows are all fixed. minimal_report and bare_site give records
// with almost nothing set, which show the wording for unknown values. Fuller records are built on
// top of them, and the tests then change single fields to reach the remaining wordings. Many
// records are filled by position, so a change in the order of their members would alter the
// meaning of the values here.
TEST(ShortestDecimal, NeverUsesAnExponent) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {100.0, "100"},         {99.95, "99.95"},   {0.0, "0"},
        {1e-7, "0.0000001"},    {-2.5, "-2.5"},     {0.1 + 0.2, "0.30000000000000004"},
        {1e21, "1000000000000000000000"}, {123456.789, "123456.789"},
    };
    // The text must be the shortest that still stands for the same double. That is why 0.1 + 0.2
    // needs all its digits, as it is not the double nearest to 0.3, while 99.95 stays short. Very
    // large and very small values are written out with zeros.
    for (const auto& c : cases) EXPECT_EQ(format_shortest_decimal(c.value), c.text) << c.text;
}

HostingSiteReportData minimal_report() {
    HostingSiteReportData report;
    report.host = "shop.example";
    report.generatedAt = "2026-12-01T10:00:00Z";
    // The search heading prints this number even when there is no search data, so it has to be set
    // for the minimal text too.
    report.search.days = 28;
    return report;
}

TEST(SiteReportText, MinimalReportHasElevenLines) {
    // Uptime, TLS, Lighthouse, search and audit keep their headings when empty and say that
    // nothing is known yet. The "Down since" row and the "What to do next" block are left out
    // instead. A report with no template set is called a full report.
    EXPECT_EQ(render_site_report(minimal_report()),
              "shop.example \u00b7 uptime unknown \u00b7 generated 2026-12-01T10:00:00Z \u00b7 full report\n"
              "Uptime\n"
              "  24 hours  unknown (0 checks)\n"
              "  7 days  unknown (0 checks)\n"
              "  30 days  unknown (0 checks)\n"
              "TLS  issuer unknown \u00b7 expires unknown\n"
              "Lighthouse lab scores\n"
              "  No observations yet.\n"
              "Search performance \u00b7 28 days\n"
              "  No imported data yet.\n"
              "Audit findings \u00b7 no audit yet");
}

TEST(SiteReportText, FullReport) {
    HostingSiteReportData report = minimal_report();
    report.template_ = "executive";
    report.uptime.status = SiteUptimeStatus::down;
    report.uptime.downSince = "2026-12-01T09:00:00Z";
    report.nextActions = {SiteNextAction{1, "k", false, {}, "high", {}, "Renew TLS", "It expires soon"},
                          SiteNextAction{2, "k", true, {}, "low", {}, "Compress", "Pages are slow"}};
    report.uptime.windows.last24h = {24, 24, 100.0};
    // The row uses the first number as the checks and the third as the percentage. The percentage
    // is printed as given, not worked out: 167 of 168 would be about 99.4, yet the row reads
    // 99.95%.
    report.uptime.windows.last7d = {168, 167, 99.95};
    report.uptime.windows.last30d = {720, 1, 0.0000001};
    // While the problem flag is true the row says "needs attention" in place of the issuer; R3
    // shows once the flag is cleared further down.
    report.certificate = {"R3", true, "2027-01-01"};
    // The scores are stored as accessibility, best practices, performance and SEO, but the text
    // puts performance first. A missing score reads "unknown", and the -1 is printed as it stands.
    report.speed = {SiteReportSpeed{{}, "2026-11-30", SiteLighthouseProfile::mobile, {90, std::nullopt, 55, -1}}};
    SiteSearchSource source;
    source.provider = SiteSearchProvider::bing;
    source.from = "2026-11-01";
    // Clicks and impressions are the first and third values; 0.5 and the missing fourth do not
    // reach the text. The end date and the import time are left unset, so both print as unknown.
    source.totals = {12, 0.5, 340, std::nullopt};
    report.search.sources = {source};
    report.audit.auditedAt = "2026-11-29";
    // Of these numbers the report text uses just the 40 pages and the final flag, which marks a
    // truncated audit.
    report.audit.summary = SiteAuditSummary{1, 0, 0, 0, 40, 9, false};
    report.audit.findings = {SiteReportFinding{"t", "f", "high", "Missing title", "https://shop.example/a"}};
    EXPECT_EQ(render_site_report(report),
              "shop.example \u00b7 uptime down \u00b7 generated 2026-12-01T10:00:00Z \u00b7 executive report\n"
              "Down since 2026-12-01T09:00:00Z\n"
              "What to do next\n"
              "  1. Renew TLS: It expires soon\n"
              "  2. Compress: Pages are slow\n"
              "Uptime\n"
              "  24 hours  100% (24 checks)\n"
              "  7 days  99.95% (168 checks)\n"
              "  30 days  0.0000001% (720 checks)\n"
              "TLS  needs attention \u00b7 expires 2027-01-01\n"
              "Lighthouse lab scores\n"
              "  mobile \u00b7 2026-11-30 \u00b7 performance 55, accessibility 90, best practices unknown, SEO -1\n"
              "Search performance \u00b7 28 days\n"
              "  bing \u00b7 2026-11-01 to unknown \u00b7 12 clicks, 340 impressions \u00b7 imported unknown\n"
              "Audit findings \u00b7 2026-11-29\n"
              "  40 pages checked\n"
              "  [high] Missing title \u00b7 https://shop.example/a");
    // Changing the same report keeps the other fields equal, so the two searches below show the
    // effect of the truncated flag and of the cleared certificate problem.
    report.audit.summary->truncated = true;
    report.certificate.problem = false;
    EXPECT_NE(testing::piped(render_site_report(report)).find("TLS  R3 \u00b7 expires 2027-01-01\n"),
              std::string::npos);
    EXPECT_NE(testing::piped(render_site_report(report)).find("  40 pages checked (truncated)\n"), std::string::npos);
}

// Takes both strings by value and moves them into the record. The fields left unset are what
// produce "none" for the application and "never" for the audit.
HostingSiteInsightData bare_site(std::string host, std::string uuid) {
    HostingSiteInsightData site;
    site.hostname = std::move(host);
    site.uuid = std::move(uuid);
    site.state = HostingSiteState::awaiting_verification;
    return site;
}

TEST(SiteInsightsText, Table) {
    // The second flag is false although a site is listed, which shows that the turned-off message
    // takes precedence over the sites.
    HostingSiteInsightsData disabled{true, false, "e", {bare_site("a.example", "s-1")}};
    EXPECT_EQ(render_site_insights(disabled), "  Site insights are not turned on for this platform.");
    // Turned on but without sites is a case of its own, with a message that explains why there is
    // nothing to list.
    HostingSiteInsightsData none{true, true, "e", {}};
    EXPECT_EQ(render_site_insights(none),
              "  No application here has a primary custom domain, so there is no site to audit.");

    HostingSiteInsightsData bare{true, true, "e", {bare_site("a.example", "s-1")}};
    EXPECT_EQ(render_site_insights(bare),
              "a.example  (s-1)\n"
              "  application  none\n"
              "  state        awaiting-verification\n"
              "  last audited never");

    HostingSiteInsightData full = bare_site("b.example", "s-2");
    full.applicationName = "shop";
    full.state = HostingSiteState::audited;
    // The list of actions is empty here, so the headline gives a "next" row but no "first" row
    // follows it.
    full.nextActions = HostingSiteNextActionsData{1, {}, {}, "One thing to fix", {}, "attention"};
    // The "verify with" row takes the type, the name and the value, in that order; the other two
    // members are not shown.
    full.verificationRecord = HostingDomainRecordData{"publish it", "_verify.b.example", "ownership", "TXT", "abc"};
    full.lastFailure = "DNS timeout";
    full.lastAuditedAt = "2026-11-29";
    // The counts are stored as high, info, low and medium, but printed by severity, so 1, 2, 3, 4
    // becomes 1 high, 4 medium, 3 low, 2 info. The 50 is the number of pages.
    full.summary = HostingSiteAuditSummaryData{1, 2, 3, 4, 50, true};
    // The members left empty lead to the wordings "no answer", "an unnamed issuer" and "the cause
    // was not given", so the rows still appear without those details.
    full.checks = HostingSiteChecksData{"2026-12-01", "http", {}, "2026-12-01T08:00:00Z", {}, {}, {}, "2027-01-01", "down"};
    HostingSiteFindingData plain;
    plain.severity = "low";
    plain.rule = "meta-title";
    plain.title = "Short title";
    plain.url = "https://b.example/";
    // A copy that differs just in the fix, so the added "Hosting can fix this" ending can come
    // from nothing else.
    HostingSiteFindingData fixable = plain;
    fixable.hostingFix = HostingSiteFixData{HostingSiteFixKind::compression, HostingSiteFixMode::one_click, "s"};
    full.findings = {plain, fixable};
    HostingSiteInsightsData two{true, true, "e", {bare_site("a.example", "s-1"), full}};
    // Sites are separated by one blank line, with none after the last. The findings follow the
    // status rows in the order they were stored.
    EXPECT_EQ(render_site_insights(two),
              "a.example  (s-1)\n"
              "  application  none\n"
              "  state        awaiting-verification\n"
              "  last audited never\n"
              "\n"
              "b.example  (s-2)\n"
              "  application  shop\n"
              "  state        audited\n"
              "  next         One thing to fix\n"
              "  verify with  TXT _verify.b.example abc\n"
              "  last failure DNS timeout\n"
              "  last audited 2026-11-29\n"
              "  findings     1 high, 4 medium, 3 low, 2 info over 50 page(s), truncated\n"
              "  uptime       down (no answer), checked 2026-12-01\n"
              "  certificate  valid to 2027-01-01, issued by an unnamed issuer\n"
              "  outage       since 2026-12-01T08:00:00Z: the cause was not given\n"
              "  [low] meta-title: Short title https://b.example/\n"
              "  [low] meta-title: Short title https://b.example/ \u2014 Hosting can fix this: compression (one-click)");

    // The parenthesis of the uptime line, and the first action under the headline.
    const struct {
        std::optional<std::int64_t> status;
        std::optional<std::int64_t> response;
        const char* line;
    } uptime[] = {
        {std::nullopt, 120, "  uptime       up (no answer in 120 ms), checked never"},
        {200, 120, "  uptime       up (200 in 120 ms), checked never"},
        {200, std::nullopt, "  uptime       up (200), checked never"},
    };
    // Status and response time may be missing separately: no status reads "no answer", and no
    // response time drops the "in ... ms" part.
    for (const auto& c : uptime) {
        HostingSiteInsightData site = bare_site("c.example", "s-3");
        // The record takes the response time before the status, the reverse of the order in the
        // table above, so the two must not be swapped here.
        site.checks = HostingSiteChecksData{{}, "http", {}, {}, c.response, c.status, {}, {}, "up"};
        // With an action in the list, the "first" row gives its title and reason beneath the
        // headline.
        site.nextActions = HostingSiteNextActionsData{1, {SiteNextAction{1, "k", true, {}, "high", {}, "Fix it", "Because"}},
                                                      {}, "Do this", {}, "s"};
        // The uptime row has to end the text: with no certificate date and no outage time set,
        // neither of those rows is written.
        EXPECT_EQ(render_site_insights({true, true, "e", {site}}),
                  std::string("c.example  (s-3)\n  application  none\n  state        awaiting-verification\n"
                              "  next         Do this\n  first        Fix it: Because\n  last audited never\n") +
                      c.line);
    }
}

}  // namespace
}  // namespace site_report_text_test
}  // namespace harbrix
