/*
 * Declares the site-insights subcommands directly on `environment`, as siblings with hyphenated
 * names rather than a nested group. Each declaration binds arguments to the fields of a record and
 * names the handler that receives it. A record that is just a site goes through add_site_leaf, and
 * one that embeds the site next to its own fields goes through add_site_record; both draw the
 * environment and --site from define_site_args. The listing, the fix and the two search-provider
 * changes have other record shapes and are spelled out in place.
 */
#include "cli/tree/environment_site_insights.hpp"

#include "cli/declare.hpp"
#include "commands/environment/site_audit.hpp"
#include "commands/environment/site_checks.hpp"
#include "commands/environment/site_reports.hpp"
#include "commands/environment/site_search.hpp"

namespace harbrix::cli {
namespace {

using namespace environment;

// Used where a subcommand acts on one site; the `site-insights` listing passes its own wording
// because it reports on the whole environment.
constexpr const char* kEnvironmentHelp = "The environment the site belongs to";
constexpr const char* kSiteHelp = "The site, as `environment site-insights` lists it";

// Only the help varies between callers. The id and the required rule are shared, so the
// environment is a required first positional throughout this family.
Arg environment_positional(const char* help) {
    return positional("environment").value_name("ENVIRONMENT").required().help(help);
}

// UUID is just the placeholder shown in help; no kind is set, and the field is a plain string.
Arg site_option() {
    return option("site", "site").value_name("UUID").required().help(kSiteHelp);
}

// Called directly when the record is SiteInsightsSiteArgs itself, and handed to include() when
// another record embeds one. An argument added here reaches both uses, but not
// `site-insights-fix`, which keeps its own environment and site fields.
void define_site_args(Declare<SiteInsightsSiteArgs>& command) {
    command.arg(&SiteInsightsSiteArgs::environment, environment_positional(kEnvironmentHelp))
        .arg(&SiteInsightsSiteArgs::site, site_option());
}

// Builds on define_site_args, so the site lands one level down, in site_args. The provider is
// required, so the Google initialiser in the record doesn't stand in for a missing --provider.
void define_search_provider_args(Declare<SiteSearchProviderArgs>& command) {
    command.include(&SiteSearchProviderArgs::site_args, define_site_args, "SiteInsightsSiteArgs")
        .arg(&SiteSearchProviderArgs::provider, option("provider", "provider")
                                                    .value_name("PROVIDER")
                                                    .kind(search_provider_kind())
                                                    .required()
                                                    .help("The search provider"));
}

// A subcommand whose record is the site arguments alone.
Declare<SiteInsightsSiteArgs> add_site_leaf(Group& choice, const char* name, const char* about) {
    // The leaf comes back without a handler, so each caller must finish the chain with
    // runs<...>().
    auto leaf = choice.add<SiteInsightsSiteArgs>(name);
    define_site_args(leaf);
    leaf.about(about);
    return leaf;
}

// A subcommand whose record embeds the site arguments ahead of its own.
template <typename R>
Declare<R> add_site_record(Group& choice, const char* name, const char* about) {
    // R needs a SiteInsightsSiteArgs member named exactly site_args, or this fails to compile.
    // Connect holds its site inside provider_args, which is why it can't be added this way.
    auto leaf = choice.add<R>(name);
    leaf.include(&R::site_args, define_site_args, "SiteInsightsSiteArgs").about(about);
    return leaf;
}

// The id uses underscores and the long name hyphens, as in response_days and --response-days. The
// option is neither required nor given a default, so leaving it out leaves the record's
// std::optional empty.
Arg days_option(const char* id, const char* long_name, std::int64_t most, const char* help) {
    return option(id, long_name)
        .value_name("DAYS")
        .kind(signed_integer_kind(1, most))
        .help(help);
}

}  // namespace

// `top` is the `environment` command, not the program's root, so these names sit beside the other
// environment families and must not clash with theirs.
void declare_environment_site_insights(Command& top) {
    Group choice(top);
    choice.add<SiteInsightsArgs>("site-insights")
        .about(
            "Kestrin's site audits of each application's primary domain: verification, findings "
            "and uptime")
        .arg(&SiteInsightsArgs::environment,
             environment_positional("The environment whose site insights to report"))
        .runs<run_site_insights>();
    add_site_leaf(choice, "site-insights-verify",
                  "Check a site's domain verification record now instead of waiting for the next "
                  "pass")
        .runs<run_site_insights_verify>();
    add_site_leaf(choice, "site-insights-audit", "Ask Kestrin for a new audit of a verified site")
        .runs<run_site_insights_audit>();
    // SiteInsightsFixArgs has flat environment and site fields, so both arguments are bound by
    // hand. The chosen word stays a string: the compiler won't point out a handler that doesn't
    // know a word added to this list.
    choice.add<SiteInsightsFixArgs>("site-insights-fix")
        .about("Apply a one-click Hosting fix a finding names, then ask for a new audit")
        .arg(&SiteInsightsFixArgs::environment, environment_positional(kEnvironmentHelp))
        .arg(&SiteInsightsFixArgs::site, site_option())
        .arg(&SiteInsightsFixArgs::fix,
             option("fix", "fix")
                 .value_name("FIX")
                 .kind(word_list_kind({"https-redirect", "compression", "http-cache",
                                       "canonical-host", "real-not-found"}))
                 .required()
                 .help("The Hosting fix a finding names"))
        .runs<run_site_insights_fix>();
    // The field is template_ because `template` is a C++ keyword; the flag is still --template.
    // Without it the field stays empty and no layout is filled in here.
    add_site_record<ReportArgs>(choice, "site-insights-report",
                                "Read the authenticated Site Insights report")
        .arg(&ReportArgs::template_,
             option("template", "template")
                 .value_name("TEMPLATE")
                 .kind(site_report_template_kind())
                 .help("The report layout. Defaults to Kestrin's full report"))
        .runs<run_site_report>();
    add_site_record<UptimeHistory>(choice, "site-insights-uptime-history",
                                   "Read hourly uptime checks and response-time measurements")
        .arg(&UptimeHistory::response_days,
             days_option("response_days", "response-days", 90, "History window in days"))
        .runs<run_site_report_uptime_history>();
    // This window is capped at 30 days against 90 for uptime, so 45 fits --response-days but not
    // --days.
    add_site_record<LighthouseHistory>(choice, "site-insights-lighthouse-history", "Read Lighthouse lab runs")
        .arg(&LighthouseHistory::days, days_option("days", "days", 30, "History window in days"))
        .runs<run_site_report_lighthouse_history>();
    add_site_leaf(choice, "site-insights-incidents", "Read up to twenty recent outages")
        .runs<run_site_report_incidents>();
    add_site_leaf(choice, "site-insights-report-shares", "List report share identifiers and expiry")
        .runs<run_site_report_shares>();
    // The 30 days appear only in the help text. With no --expires-in-days the handler gets an
    // empty optional, not 30.
    add_site_record<ReportShareCreateArgs>(
        choice, "site-insights-report-share-create",
        "Create a link shown once. Anyone holding it can read the current report until expiry "
        "or revocation")
        .arg(&ReportShareCreateArgs::expires_in_days,
             days_option("expires_in_days", "expires-in-days", 90,
                         "Lifetime in days. Defaults to 30"))
        .runs<run_site_report_share_create>();
    add_site_record<ReportShareRevokeArgs>(choice, "site-insights-report-share-revoke", "Revoke one report share")
        .arg(&ReportShareRevokeArgs::share,
             option("share", "share")
                 .value_name("UUID")
                 .required()
                 .help("The share UUID from site-insights-report-shares"))
        .runs<run_site_report_share_revoke>();
    // First half of a pair: this asks for the check, and `site-insights-page-recheck-status` reads
    // it by the UUID obtained here.
    add_site_record<PageRecheckArgs>(
        choice, "site-insights-page-recheck",
        "Check one page again now. A rule is fixed only when the finished check lists it as fixed")
        .arg(&PageRecheckArgs::url, option("url", "url")
                                        .value_name("URL")
                                        .required()
                                        .help("The page to check, on the site's own address"))
        .runs<run_site_page_recheck>();
    add_site_record<PageRecheckStatusArgs>(choice, "site-insights-page-recheck-status", "Read one page check")
        .arg(&PageRecheckStatusArgs::recheck,
             option("recheck", "recheck")
                 .value_name("UUID")
                 .required()
                 .help("The check UUID from site-insights-page-recheck"))
        .runs<run_site_page_recheck_status>();
    add_site_leaf(choice, "site-insights-search",
                  "Read search providers, the Google service account and this site's connections")
        .runs<run_site_search_show>();
    // Records nest twice, so the handler finds the site at provider_args.site_args.site. The Bing
    // key has no option here because command-line arguments can show up in shell history and
    // process listings.
    choice.add<Connect>("site-insights-search-connect")
        .include(&Connect::provider_args, define_search_provider_args, "SiteSearchProviderArgs")
        .about("Connect a search property. For Bing, supply the key in HARBRIX_BING_API_KEY")
        .arg(&Connect::property, option("property", "property")
                                     .value_name("PROPERTY")
                                     .required()
                                     .help("The property identifier from the search provider"))
        .runs<run_site_search_connect>();
    // define_search_provider_args takes its command by non-const reference, so the leaf is kept in
    // a named variable and passed to it.
    auto disconnect =
        choice.add<SiteSearchProviderArgs>("site-insights-search-disconnect");
    // Called directly, not through include(), because SiteSearchProviderArgs is the whole record
    // here; in Connect it is a member.
    define_search_provider_args(disconnect);
    disconnect.about("Disconnect a search provider and delete its imported numbers").runs<run_site_search_disconnect>();
}

}  // namespace harbrix::cli
