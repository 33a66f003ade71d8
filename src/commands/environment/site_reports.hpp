#pragma once
// `harbrix environment site-insights-report`, `-uptime-history`, `-lighthouse-history`,
// `-incidents`, `-report-shares`, `-report-share-create` and `-report-share-revoke`: one site's
// report, its histories and outages, and the expiring links that share its report.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::environment {
struct SiteInsightsArgs;
struct SiteInsightsSiteArgs;
struct ReportArgs;
struct UptimeHistory;
struct LighthouseHistory;
struct ReportShareCreateArgs;
struct ReportShareRevokeArgs;
}  // namespace harbrix::cli::environment

namespace harbrix {

// The environment's site audits, one per application with a primary custom domain.
Status run_site_insights(platform::Context& context, const GlobalOptions& globals,
                         const cli::environment::SiteInsightsArgs& args);
Status run_site_report(platform::Context& context, const GlobalOptions& globals,
                       const cli::environment::ReportArgs& args);
Status run_site_report_uptime_history(platform::Context& context, const GlobalOptions& globals,
                                      const cli::environment::UptimeHistory& args);
Status run_site_report_lighthouse_history(platform::Context& context, const GlobalOptions& globals,
                                          const cli::environment::LighthouseHistory& args);
Status run_site_report_incidents(platform::Context& context, const GlobalOptions& globals,
                                 const cli::environment::SiteInsightsSiteArgs& args);
Status run_site_report_shares(platform::Context& context, const GlobalOptions& globals,
                              const cli::environment::SiteInsightsSiteArgs& args);
Status run_site_report_share_create(platform::Context& context, const GlobalOptions& globals,
                                    const cli::environment::ReportShareCreateArgs& args);
Status run_site_report_share_revoke(platform::Context& context, const GlobalOptions& globals,
                                    const cli::environment::ReportShareRevokeArgs& args);

}  // namespace harbrix
