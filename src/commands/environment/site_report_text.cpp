#include "commands/environment/site_report_text.hpp"

#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "output/decimal.hpp"
#include "output/terminal_text.hpp"

namespace harbrix {
namespace environment_site_report_text {
namespace {

std::string joined(const std::vector<std::string>& lines) { return fmt::format("{}", fmt::join(lines, "\n")); }

std::string text_or(const std::optional<std::string>& text, std::string_view fallback) {
    return text ? *text : std::string(fallback);
}

std::string percent_or_unknown(const std::optional<double>& percent) {
    return percent ? format_shortest_decimal(*percent) + "%" : std::string("unknown");
}

void add_window_line(std::vector<std::string>& lines, std::string_view label, const api::SiteUptimeWindow& window) {
    lines.push_back(fmt::format("  {}  {} ({} checks)", label, percent_or_unknown(window.upPercent), window.checks));
}

std::vector<std::string> site_insight_block(const api::HostingSiteInsightData& site) {
    std::vector<std::string> lines;
    lines.push_back(fmt::format("{}  ({})", inline_value(site.hostname), inline_value(site.uuid)));
    lines.push_back(fmt::format("  application  {}", text_or(site.applicationName, "none")));
    lines.push_back(fmt::format("  state        {}", json::wire_word(site.state)));
    if (site.nextActions) {
        lines.push_back(fmt::format("  next         {}", inline_value(site.nextActions->headline)));
        if (!site.nextActions->actions.empty()) {
            const api::SiteNextAction& first = site.nextActions->actions.front();
            lines.push_back(fmt::format("  first        {}: {}", inline_value(first.title), inline_value(first.why)));
        }
    }
    if (site.verificationRecord) {
        const api::HostingDomainRecordData& record = *site.verificationRecord;
        lines.push_back(fmt::format("  verify with  {} {} {}", inline_value(record.type), inline_value(record.name),
                                    inline_value(record.value)));
    }
    if (site.lastFailure) lines.push_back(fmt::format("  last failure {}", *site.lastFailure));
    lines.push_back(fmt::format("  last audited {}", text_or(site.lastAuditedAt, "never")));
    if (site.summary) {
        const api::HostingSiteAuditSummaryData& summary = *site.summary;
        lines.push_back(fmt::format("  findings     {} high, {} medium, {} low, {} info over {} page(s){}", summary.high,
                                    summary.medium, summary.low, summary.info, summary.pagesChecked,
                                    summary.truncated ? ", truncated" : ""));
    }
    if (site.checks) {
        const api::HostingSiteChecksData& checks = *site.checks;
        lines.push_back(fmt::format("  uptime       {} ({}{}), checked {}", inline_value(checks.uptimeStatus),
                                    checks.statusCode ? std::to_string(*checks.statusCode) : std::string("no answer"),
                                    checks.responseMs ? fmt::format(" in {} ms", *checks.responseMs) : std::string(),
                                    text_or(checks.lastCheckedAt, "never")));
        if (checks.tlsValidTo) {
            lines.push_back(fmt::format("  certificate  valid to {}, issued by {}", inline_value(*checks.tlsValidTo),
                                        text_or(checks.tlsIssuer, "an unnamed issuer")));
        }
        if (checks.openIncidentStartedAt) {
            lines.push_back(fmt::format("  outage       since {}: {}", inline_value(*checks.openIncidentStartedAt),
                                        text_or(checks.openIncidentCause, "the cause was not given")));
        }
    }
    for (const api::HostingSiteFindingData& finding : site.findings) {
        std::string fix;
        if (finding.hostingFix) {
            fix = fmt::format(" \u2014 Hosting can fix this: {} ({})", json::wire_word(finding.hostingFix->fix),
                              json::wire_word(finding.hostingFix->mode));
        }
        lines.push_back(fmt::format("  [{}] {}: {} {}{}", inline_value(finding.severity), inline_value(finding.rule),
                                    inline_value(finding.title), inline_value(finding.url), fix));
    }
    return lines;
}

}  // namespace
}  // namespace environment_site_report_text

std::string format_optional_count_or_unknown(const std::optional<std::int64_t>& count) {
    return count ? std::to_string(*count) : std::string("unknown");
}

std::string format_optional_milliseconds_or_unknown(const std::optional<std::int64_t>& milliseconds) {
    return milliseconds ? fmt::format("{} ms", *milliseconds) : std::string("unknown");
}

std::string render_lighthouse_scores(const api::SiteLighthouseScores& scores) {
    return fmt::format("performance {}, accessibility {}, best practices {}, SEO {}",
                       format_optional_count_or_unknown(scores.performance),
                       format_optional_count_or_unknown(scores.accessibility),
                       format_optional_count_or_unknown(scores.bestPractices),
                       format_optional_count_or_unknown(scores.seo));
}

std::string render_site_report(const api::HostingSiteReportData& report) {
    using namespace environment_site_report_text;
    std::vector<std::string> lines;
    lines.push_back(fmt::format("{} \u00b7 uptime {} \u00b7 generated {} \u00b7 {} report", inline_value(report.host),
                                json::wire_word(report.uptime.status), inline_value(report.generatedAt),
                                text_or(report.template_, "full")));
    if (report.uptime.downSince) lines.push_back(fmt::format("Down since {}", inline_value(*report.uptime.downSince)));
    if (!report.nextActions.empty()) {
        lines.emplace_back("What to do next");
        std::size_t position = 0;
        for (const api::SiteNextAction& action : report.nextActions) {
            lines.push_back(
                fmt::format("  {}. {}: {}", ++position, inline_value(action.title), inline_value(action.why)));
        }
    }
    lines.emplace_back("Uptime");
    add_window_line(lines, "24 hours", report.uptime.windows.last24h);
    add_window_line(lines, "7 days", report.uptime.windows.last7d);
    add_window_line(lines, "30 days", report.uptime.windows.last30d);

    const api::SiteReportCertificate& certificate = report.certificate;
    lines.push_back(fmt::format("TLS  {} \u00b7 expires {}",
                                certificate.problem ? std::string("needs attention")
                                                    : text_or(certificate.issuer, "issuer unknown"),
                                text_or(certificate.validTo, "unknown")));

    lines.emplace_back("Lighthouse lab scores");
    if (report.speed.empty()) lines.emplace_back("  No observations yet.");
    for (const api::SiteReportSpeed& speed : report.speed) {
        lines.push_back(fmt::format("  {} \u00b7 {} \u00b7 {}", json::wire_word(speed.profile),
                                    inline_value(speed.observedAt), render_lighthouse_scores(speed.scores)));
    }

    lines.push_back(fmt::format("Search performance \u00b7 {} days", report.search.days));
    if (report.search.sources.empty()) lines.emplace_back("  No imported data yet.");
    for (const api::SiteSearchSource& source : report.search.sources) {
        lines.push_back(fmt::format("  {} \u00b7 {} to {} \u00b7 {} clicks, {} impressions \u00b7 imported {}",
                                    json::wire_word(source.provider), text_or(source.from, "unknown"),
                                    text_or(source.to, "unknown"), source.totals.clicks, source.totals.impressions,
                                    text_or(source.importedAt, "unknown")));
    }

    lines.push_back(fmt::format("Audit findings \u00b7 {}", text_or(report.audit.auditedAt, "no audit yet")));
    if (report.audit.summary) {
        lines.push_back(fmt::format("  {} pages checked{}", report.audit.summary->pagesChecked,
                                    report.audit.summary->truncated ? " (truncated)" : ""));
    }
    for (const api::SiteReportFinding& finding : report.audit.findings) {
        lines.push_back(fmt::format("  [{}] {} \u00b7 {}", inline_value(finding.severity), inline_value(finding.title),
                                    inline_value(finding.url)));
    }
    return joined(lines);
}

std::string render_site_uptime_history(const api::HostingSiteUptimeHistoryData& history) {
    using namespace environment_site_report_text;
    std::vector<std::string> lines;
    lines.push_back(fmt::format("Response times \u00b7 {} days \u00b7 generated {}", history.responseDays,
                                inline_value(history.generatedAt)));
    for (const api::SiteResponseHour& hour : history.hours) {
        lines.push_back(fmt::format("  {} \u00b7 {}/{} checks up \u00b7 average {} \u00b7 maximum {}",
                                    inline_value(hour.hourStart), hour.upChecks, hour.checks,
                                    format_optional_milliseconds_or_unknown(hour.avgMs),
                                    format_optional_milliseconds_or_unknown(hour.maxMs)));
    }
    return joined(lines);
}

std::string render_site_lighthouse_history(const api::HostingSiteLighthouseHistoryData& history) {
    using namespace environment_site_report_text;
    std::vector<std::string> lines;
    lines.push_back(fmt::format("Lighthouse lab runs \u00b7 {} days", history.days));
    for (const api::SiteLighthouseRun& run : history.runs) {
        lines.push_back(fmt::format("  {} \u00b7 {} \u00b7 {} \u00b7 {}", inline_value(run.observedAt),
                                    json::wire_word(run.profile), json::wire_word(run.outcome),
                                    render_lighthouse_scores(run.scores)));
    }
    return joined(lines);
}

std::string render_site_incidents(const api::HostingSiteIncidentsData& incidents) {
    using namespace environment_site_report_text;
    if (incidents.incidents.empty()) return "No recent outages.";
    std::vector<std::string> lines;
    for (const api::SiteIncident& incident : incidents.incidents) {
        lines.push_back(fmt::format("  {} \u00b7 {} \u00b7 {} \u00b7 {} failed checks",
                                    inline_value(incident.startedAt), text_or(incident.resolvedAt, "ongoing"),
                                    inline_value(incident.cause), incident.failedChecks));
    }
    return joined(lines);
}

std::string render_site_report_shares(const api::HostingSiteReportSharesData& shares) {
    using namespace environment_site_report_text;
    if (shares.shares.empty()) return "No report shares.";
    std::vector<std::string> lines;
    for (const api::SiteReportShare& share : shares.shares) {
        lines.push_back(fmt::format("  {} \u00b7 created {} \u00b7 expires {}", inline_value(share.shareUuid),
                                    inline_value(share.createdAt), inline_value(share.expiresAt)));
    }
    return joined(lines);
}

std::string render_site_report_link(const api::HostingSiteReportLinkData& link) {
    return fmt::format("Share {} expires {}. Copy this link now.\n{}", inline_value(link.share.shareUuid),
                       inline_value(link.share.expiresAt), inline_value(link.url));
}

std::string render_site_insights(const api::HostingSiteInsightsData& insights) {
    using namespace environment_site_report_text;
    if (!insights.enabled) return "  Site insights are not turned on for this platform.";
    if (insights.sites.empty()) return "  No application here has a primary custom domain, so there is no site to audit.";
    std::vector<std::string> blocks;
    for (const api::HostingSiteInsightData& site : insights.sites) blocks.push_back(joined(site_insight_block(site)));
    return fmt::format("{}", fmt::join(blocks, "\n\n"));
}

}  // namespace harbrix
