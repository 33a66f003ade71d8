/*
 * Turns the API's site records into the text shown to the user: current insights, the full report,
 * uptime and Lighthouse history, outages and report shares. The functions perform no requests and
 * keep no state; each reads one record and returns the finished text. Most collect lines in a
 * vector and join them at the end, which lets optional parts be left out without stray blank
 * lines. Missing values either drop their line or are replaced by a word such as unknown, never or
 * none.
 */
#include "commands/environment/site_report_text.hpp"

#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "output/decimal.hpp"
#include "output/text.hpp"

namespace harbrix {
namespace environment_site_report_text {
namespace {

Text joined(const std::vector<Text>& lines) { return text::join(lines, "\n"); }

// Only an absent value takes the fallback. A string that is present but empty is printed as it is
// and leaves a gap in the line.
std::string text_or(const std::optional<std::string>& text, std::string_view fallback) {
    return text ? *text : std::string(fallback);
}

// Tests presence, not the number, so a measured 0 prints as 0% and only a missing measurement as
// unknown.
std::string percent_or_unknown(const std::optional<double>& percent) {
    return percent ? format_shortest_decimal(*percent) + "%" : std::string("unknown");
}

// With the label 7 days, 99.5 percent and 200 checks the line reads "  7 days  99.5% (200
// checks)".
void add_window_line(std::vector<Text>& lines, std::string_view label, const api::SiteUptimeWindow& window) {
    lines.push_back(text::format("  {}  {} ({} checks)", label, percent_or_unknown(window.upPercent), window.checks));
}

// The first line stands at the margin and the details are indented by two spaces. Each label is
// padded to 13 characters, the length of "last failure " with its space, so the values line up; a
// new label has to be padded to the same width.
std::vector<Text> site_insight_block(const api::HostingSiteInsightData& site) {
    std::vector<Text> lines;
    lines.push_back(text::format("{}  ({})", site.hostname, site.uuid));
    lines.push_back(text::format("  application  {}", text_or(site.applicationName, "none")));
    lines.push_back(text::format("  state        {}", json::wire_word(site.state)));
    if (site.nextActions) {
        lines.push_back(text::format("  next         {}", site.nextActions->headline));
        // The headline can come without any actions, and taking the front of an empty vector is
        // undefined, so the check has to stay. Only the first action is shown here; the site
        // report lists them all.
        if (!site.nextActions->actions.empty()) {
            const api::SiteNextAction& first = site.nextActions->actions.front();
            lines.push_back(text::format("  first        {}: {}", first.title, first.why));
        }
    }
    if (site.verificationRecord) {
        const api::HostingDomainRecordData& record = *site.verificationRecord;
        lines.push_back(text::format("  verify with  {} {} {}", record.type, record.name,
                                     record.value));
    }
    // Printed whenever a failure is recorded, whatever the state line above says.
    if (site.lastFailure) lines.push_back(text::format("  last failure {}", *site.lastFailure));
    lines.push_back(text::format("  last audited {}", text_or(site.lastAuditedAt, "never")));
    if (site.summary) {
        const api::HostingSiteAuditSummaryData& summary = *site.summary;
        // Counts of zero are printed too, as in "2 high, 0 medium, 5 low, 1 info over 12 page(s)",
        // with ", truncated" added when the summary says so.
        lines.push_back(text::format("  findings     {} high, {} medium, {} low, {} info over {} page(s){}",
                                     summary.high, summary.medium, summary.low, summary.info, summary.pagesChecked,
                                     summary.truncated ? ", truncated" : ""));
    }
    if (site.checks) {
        const api::HostingSiteChecksData& checks = *site.checks;
        // Status code and response time are independent. A code of 200 with 120 ms gives "(200 in
        // 120 ms)", the code alone "(200)", and neither "(no answer)".
        lines.push_back(text::format("  uptime       {} ({}{}), checked {}", checks.uptimeStatus,
                                     checks.statusCode ? std::to_string(*checks.statusCode) : std::string("no answer"),
                                     checks.responseMs ? text::format(" in {} ms", *checks.responseMs) : Text(),
                                     text_or(checks.lastCheckedAt, "never")));
        // The expiry date decides whether the line appears: an issuer without a date is not shown,
        // while a date without an issuer is.
        if (checks.tlsValidTo) {
            lines.push_back(text::format("  certificate  valid to {}, issued by {}", *checks.tlsValidTo,
                                         text_or(checks.tlsIssuer, "an unnamed issuer")));
        }
        // The start time alone marks an open outage here, so a cause without a start time prints
        // nothing.
        if (checks.openIncidentStartedAt) {
            lines.push_back(text::format("  outage       since {}: {}", *checks.openIncidentStartedAt,
                                         text_or(checks.openIncidentCause, "the cause was not given")));
        }
    }
    // Findings keep the order of the record. The fix part stays empty for a finding Hosting cannot
    // fix, so that line simply ends after the address.
    for (const api::HostingSiteFindingData& finding : site.findings) {
        Text fix;
        if (finding.hostingFix) {
            fix = text::format(" \u2014 Hosting can fix this: {} ({})", json::wire_word(finding.hostingFix->fix),
                               json::wire_word(finding.hostingFix->mode));
        }
        lines.push_back(text::format("  [{}] {}: {} {}{}", finding.severity, finding.rule,
                                     finding.title, finding.url, fix));
    }
    return lines;
}

}  // namespace
}  // namespace environment_site_report_text

// A count of zero prints as 0; unknown is kept for a value the record does not carry.
std::string format_optional_count_or_unknown(const std::optional<std::int64_t>& count) {
    return count ? std::to_string(*count) : std::string("unknown");
}

std::string format_optional_milliseconds_or_unknown(const std::optional<std::int64_t>& milliseconds) {
    return milliseconds ? fmt::format("{} ms", *milliseconds) : std::string("unknown");
}

// Scores are printed as whole numbers without scaling, and each can be unknown on its own. The
// report and the run history both use this text, so a change of wording shows in both.
Text render_lighthouse_scores(const api::SiteLighthouseScores& scores) {
    return text::format("performance {}, accessibility {}, best practices {}, SEO {}",
                        format_optional_count_or_unknown(scores.performance),
                        format_optional_count_or_unknown(scores.accessibility),
                        format_optional_count_or_unknown(scores.bestPractices),
                        format_optional_count_or_unknown(scores.seo));
}

// The headings for uptime, TLS, Lighthouse, search and audit are printed even when there is
// nothing below them to report. Only the down-since line and the list of next actions disappear
// when empty.
Text render_site_report(const api::HostingSiteReportData& report) {
    using namespace environment_site_report_text;
    std::vector<Text> lines;
    // The trailing underscore in the field name is needed because template is a C++ keyword. A
    // report that names none is labelled full.
    lines.push_back(text::format("{} \u00b7 uptime {} \u00b7 generated {} \u00b7 {} report", report.host,
                                 json::wire_word(report.uptime.status), report.generatedAt,
                                 text_or(report.template_, "full")));
    if (report.uptime.downSince) lines.push_back(text::format("Down since {}", *report.uptime.downSince));
    if (!report.nextActions.empty()) {
        lines.push_back("What to do next");
        std::size_t position = 0;
        for (const api::SiteNextAction& action : report.nextActions) {
            // The counter starts at zero and is raised before it is printed, so two actions are
            // numbered 1 and 2.
            lines.push_back(
                text::format("  {}. {}: {}", ++position, action.title, action.why));
        }
    }
    lines.push_back("Uptime");
    add_window_line(lines, "24 hours", report.uptime.windows.last24h);
    add_window_line(lines, "7 days", report.uptime.windows.last7d);
    add_window_line(lines, "30 days", report.uptime.windows.last30d);

    const api::SiteReportCertificate& certificate = report.certificate;
    // A certificate problem takes the place of the issuer, even if the issuer is known. The expiry
    // date is printed in either case.
    lines.push_back(text::format("TLS  {} \u00b7 expires {}",
                                 certificate.problem ? std::string("needs attention")
                                                     : text_or(certificate.issuer, "issuer unknown"),
                                 text_or(certificate.validTo, "unknown")));

    lines.push_back("Lighthouse lab scores");
    if (report.speed.empty()) lines.push_back("  No observations yet.");
    for (const api::SiteReportSpeed& speed : report.speed) {
        lines.push_back(text::format("  {} \u00b7 {} \u00b7 {}", json::wire_word(speed.profile),
                                     speed.observedAt, render_lighthouse_scores(speed.scores)));
    }

    lines.push_back(text::format("Search performance \u00b7 {} days", report.search.days));
    if (report.search.sources.empty()) lines.push_back("  No imported data yet.");
    for (const api::SiteSearchSource& source : report.search.sources) {
        // The dates of a source may be missing and then read as unknown, but clicks and
        // impressions are plain values and are printed as they come.
        lines.push_back(text::format("  {} \u00b7 {} to {} \u00b7 {} clicks, {} impressions \u00b7 imported {}",
                                     json::wire_word(source.provider), text_or(source.from, "unknown"),
                                     text_or(source.to, "unknown"), source.totals.clicks, source.totals.impressions,
                                     text_or(source.importedAt, "unknown")));
    }

    // Audit time, summary and findings are tested separately, so findings are still listed when
    // the summary is missing.
    lines.push_back(text::format("Audit findings \u00b7 {}", text_or(report.audit.auditedAt, "no audit yet")));
    if (report.audit.summary) {
        lines.push_back(text::format("  {} pages checked{}", report.audit.summary->pagesChecked,
                                     report.audit.summary->truncated ? " (truncated)" : ""));
    }
    for (const api::SiteReportFinding& finding : report.audit.findings) {
        lines.push_back(text::format("  [{}] {} \u00b7 {}", finding.severity, finding.title,
                                     finding.url));
    }
    return joined(lines);
}

Text render_site_uptime_history(const api::HostingSiteUptimeHistoryData& history) {
    using namespace environment_site_report_text;
    std::vector<Text> lines;
    lines.push_back(text::format("Response times \u00b7 {} days \u00b7 generated {}", history.responseDays,
                                 history.generatedAt));
    // With no hours the answer is the heading alone. An hour with 58 of 60 checks up prints "58/60
    // checks up", and its average and maximum can each be unknown.
    for (const api::SiteResponseHour& hour : history.hours) {
        lines.push_back(text::format("  {} \u00b7 {}/{} checks up \u00b7 average {} \u00b7 maximum {}",
                                     hour.hourStart, hour.upChecks, hour.checks,
                                     format_optional_milliseconds_or_unknown(hour.avgMs),
                                     format_optional_milliseconds_or_unknown(hour.maxMs)));
    }
    return joined(lines);
}

Text render_site_lighthouse_history(const api::HostingSiteLighthouseHistoryData& history) {
    using namespace environment_site_report_text;
    std::vector<Text> lines;
    lines.push_back(text::format("Lighthouse lab runs \u00b7 {} days", history.days));
    // Runs are listed whatever their outcome; scores a run lacks read as unknown instead of hiding
    // the run.
    for (const api::SiteLighthouseRun& run : history.runs) {
        lines.push_back(text::format("  {} \u00b7 {} \u00b7 {} \u00b7 {}", run.observedAt,
                                     json::wire_word(run.profile), json::wire_word(run.outcome),
                                     render_lighthouse_scores(run.scores)));
    }
    return joined(lines);
}

Text render_site_incidents(const api::HostingSiteIncidentsData& incidents) {
    using namespace environment_site_report_text;
    // This list has no heading, so without the early return an empty record would give an empty
    // text.
    if (incidents.incidents.empty()) return "No recent outages.";
    std::vector<Text> lines;
    for (const api::SiteIncident& incident : incidents.incidents) {
        // A missing end time is what marks an outage as still running.
        lines.push_back(text::format("  {} \u00b7 {} \u00b7 {} \u00b7 {} failed checks",
                                     incident.startedAt, text_or(incident.resolvedAt, "ongoing"),
                                     incident.cause, incident.failedChecks));
    }
    return joined(lines);
}

Text render_site_report_shares(const api::HostingSiteReportSharesData& shares) {
    using namespace environment_site_report_text;
    if (shares.shares.empty()) return "No report shares.";
    std::vector<Text> lines;
    for (const api::SiteReportShare& share : shares.shares) {
        // A share is listed by its identifier and dates; its link appears only in the text of
        // render_site_report_link.
        lines.push_back(text::format("  {} \u00b7 created {} \u00b7 expires {}", share.shareUuid,
                                     share.createdAt, share.expiresAt));
    }
    return joined(lines);
}

Text render_site_report_link(const api::HostingSiteReportLinkData& link) {
    // The address stands alone on the last line, so it can be copied whole without punctuation
    // around it.
    return text::format("Share {} expires {}. Copy this link now.\n{}", link.share.shareUuid,
                        link.share.expiresAt, link.url);
}

Text render_site_insights(const api::HostingSiteInsightsData& insights) {
    using namespace environment_site_report_text;
    // Tested before the site list, so a platform with insights turned off gets this answer and not
    // the one about missing domains.
    if (!insights.enabled) return "  Site insights are not turned on for this platform.";
    if (insights.sites.empty()) return "  No application here has a primary custom domain, so there is no site to audit.";
    std::vector<Text> blocks;
    for (const api::HostingSiteInsightData& site : insights.sites) blocks.push_back(joined(site_insight_block(site)));
    // Two line breaks leave one empty line between sites, which sets the blocks apart since their
    // own lines contain no gaps.
    return text::join(blocks, "\n\n");
}

}  // namespace harbrix
