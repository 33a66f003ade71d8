#pragma once
// The human texts of a site's report, its histories, outages and shares, and of the site
// insights of an environment. Lines are joined by "\n" without a last one (the answer printer
// adds it); fields are separated by " · ".

#include <cstdint>
#include <optional>
#include <string>

#include "model/hosting/site_insights.hpp"
#include "model/hosting/site_report_histories.hpp"
#include "model/hosting/site_reports.hpp"
#include "output/text.hpp"

namespace harbrix {

// The number in decimal, or "unknown".
std::string format_optional_count_or_unknown(const std::optional<std::int64_t>& count);
// "{} ms", or "unknown".
std::string format_optional_milliseconds_or_unknown(const std::optional<std::int64_t>& milliseconds);
// "performance {}, accessibility {}, best practices {}, SEO {}"
Text render_lighthouse_scores(const api::SiteLighthouseScores& scores);

// The report section by section: header, next actions, uptime windows, TLS, Lighthouse,
// search and audit findings.
Text render_site_report(const api::HostingSiteReportData& report);
Text render_site_uptime_history(const api::HostingSiteUptimeHistoryData& history);
Text render_site_lighthouse_history(const api::HostingSiteLighthouseHistoryData& history);
// "No recent outages." or a line per outage, without a heading.
Text render_site_incidents(const api::HostingSiteIncidentsData& incidents);
// "No report shares." or a line per share.
Text render_site_report_shares(const api::HostingSiteReportSharesData& shares);
// The new share and its link alone on the last line.
Text render_site_report_link(const api::HostingSiteReportLinkData& link);

// One block per site, a blank line between two.
Text render_site_insights(const api::HostingSiteInsightsData& insights);

}  // namespace harbrix
