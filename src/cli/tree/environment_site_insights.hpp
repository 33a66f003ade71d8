#pragma once
// `harbrix environment site-insights*`: the site audits of each application's primary domain,
// their report and histories, report shares, page rechecks and search-provider connections.

#include "cli/record_decl.hpp"

namespace harbrix::cli::environment {

struct SiteInsightsArgs {
    std::string environment;
};

// The one site a subcommand acts on. The records below that name a site embed it.
struct SiteInsightsSiteArgs {
    std::string environment;
    std::string site;
};

struct SiteInsightsFixArgs {
    std::string environment;
    std::string site;
    std::string fix;  // one of the five fix words, kept as written
};
struct ReportArgs {
    SiteInsightsSiteArgs site_args;
    std::optional<SiteReportTemplate> template_;  // absent: the platform's full report
};
struct UptimeHistory {
    SiteInsightsSiteArgs site_args;
    std::optional<std::int64_t> response_days;
};
struct LighthouseHistory {
    SiteInsightsSiteArgs site_args;
    std::optional<std::int64_t> days;
};
struct ReportShareCreateArgs {
    SiteInsightsSiteArgs site_args;
    std::optional<std::int64_t> expires_in_days;  // absent: the platform's 30 days
};
struct ReportShareRevokeArgs {
    SiteInsightsSiteArgs site_args;
    std::string share;
};
struct PageRecheckArgs {
    SiteInsightsSiteArgs site_args;
    std::string url;
};
struct PageRecheckStatusArgs {
    SiteInsightsSiteArgs site_args;
    std::string recheck;
};

// A site and one of its search providers.
struct SiteSearchProviderArgs {
    SiteInsightsSiteArgs site_args;
    SearchProviderChoice provider = SearchProviderChoice::Google;
};
struct Connect {
    SiteSearchProviderArgs provider_args;
    std::string property;  // the Bing key comes from HARBRIX_BING_API_KEY, never an argument
};

}  // namespace harbrix::cli::environment

namespace harbrix::cli {

// Adds this family's subcommands to `environment`.
void declare_environment_site_insights(Command& environment);

}  // namespace harbrix::cli
