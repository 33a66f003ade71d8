/*
 * Runs the commands that read one site's report, histories, outages and shares, list the audits of
 * a whole environment, and create or revoke a share link. Each command opens the company client
 * first and stops there if that fails, so the company in every request path comes from that
 * client. Reads then send one request, word a failure with a short phrase, and build both a JSON
 * value and a text from the same answer. The two writes instead hand a description, a sending step
 * and a printing step to a gate, which decides whether the request goes out.
 */
#include "commands/environment/site_reports.hpp"

#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/environment_site_insights.hpp"
#include "api/render_error.hpp"
#include "cli/tree/environment_site_insights.hpp"
#include "cli/value_kinds.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/common/secret_write.hpp"
#include "commands/environment/site_report_text.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace environment_site_reports {
namespace {

using namespace operations;
using cli::environment::SiteInsightsSiteArgs;

// A share lives this long when creation names no lifetime; only the description says so, the
// request leaves the choice to the platform.
constexpr std::int64_t kDefaultShareDays = 30;

// The one request of a read, with its path filled from the site arguments and any further
// segments; a failure is worded with `what`.
template <typename Op>
Result<typename Op::Answer> read_site(const CompanyClient& open, const SiteInsightsSiteArgs& site,
                                      const FailureMessage& what, std::initializer_list<client::QueryValue> query = {}) {
    // The path segments are positional: company, environment, site. The braces a caller passes are
    // query values, so an operation whose path needs a fourth segment, such as revoking a share,
    // cannot go through this helper.
    auto answer = client::call<Op>(open.client, {open.company, site.environment, site.site}, query);
    // The `what` phrase ends up in the error the user sees, so callers pass a noun phrase such as
    // "the site report" and not a sentence.
    if (!answer) return render_api_error(answer.error(), what);
    return std::move(*answer);
}

// Unwraps the answer to a bare array, so the printed JSON has the share records directly under
// "shares" instead of an object nested inside it. With no shares the result is an empty array, not
// null.
Json share_list_json(const api::HostingSiteReportSharesData& list) {
    Json shares = Json::array();
    for (const api::SiteReportShare& share : list.shares) shares.push_back(json::to_json_value(share));
    return shares;
}

// Keeps the share record and its address side by side under "share" and "url", so a script can
// take the link without parsing the text. It is passed by name to the outcome printer, which needs
// exactly this signature.
Json link_json(const api::HostingSiteReportLinkData& link) {
    Json value = Json::object();
    value["share"] = json::to_json_value(link.share);
    value["url"] = link.url;
    return value;
}

}  // namespace
}  // namespace environment_site_reports

// Covers the whole environment, so its path stops after the environment and the call goes straight
// to the client instead of through read_site, which always adds a site. The failure phrase names
// the environment because there is no single site to blame.
Status run_site_insights(platform::Context& context, const GlobalOptions& globals,
                         const cli::environment::SiteInsightsArgs& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto insights = client::call<operations::HostingSiteInsightsShow>(open.client, {open.company, args.environment});
    if (!insights) {
        return render_api_error(insights.error(), failure_format("the site insights of {}", args.environment));
    }
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("site-insights", "insights", json::to_json_value(*insights)),
                             render_site_insights(*insights));
}

// Reads one site's report, optionally in a chosen layout, and prints the whole answer record under
// "report".
Status run_site_report(platform::Context& context, const GlobalOptions& globals,
                       const cli::environment::ReportArgs& args) {
    using namespace environment_site_reports;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Stays empty unless a template was chosen. No default layout is filled in here, so a plain
    // call passes on an empty query value.
    std::optional<std::string_view> layout;
    // The parsed choice is turned back into its word through the same table the command line uses,
    // so the word sent matches the word the user may type.
    if (args.template_) layout = cli::word_of<cli::SiteReportTemplate>(cli::kSiteReportTemplateWords, *args.template_);
    HARBRIX_TRY(api::HostingSiteReportData report,
                read_site<HostingSiteInsightsReport>(open, args.site_args, "the site report", {layout}));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("site-insights-report", "report", json::to_json_value(report)),
                             render_site_report(report));
}

// The day count goes from the flag into the query as it stands; this function applies no range
// check and no default of its own. The printed JSON keeps the full history record under "history".
Status run_site_report_uptime_history(platform::Context& context, const GlobalOptions& globals,
                                      const cli::environment::UptimeHistory& args) {
    using namespace environment_site_reports;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(api::HostingSiteUptimeHistoryData history,
                read_site<HostingSiteInsightsUptimeHistory>(open, args.site_args, "the site's uptime history",
                                                            {args.response_days}));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("site-insights-uptime-history", "history",
                                              json::to_json_value(history)),
                             render_site_uptime_history(history));
}

// Works like the uptime history and shares its "history" field name, so only the kind tells the
// two JSON answers apart.
Status run_site_report_lighthouse_history(platform::Context& context, const GlobalOptions& globals,
                                          const cli::environment::LighthouseHistory& args) {
    using namespace environment_site_reports;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(api::HostingSiteLighthouseHistoryData history,
                read_site<HostingSiteInsightsLighthouseHistory>(open, args.site_args, "the site's Lighthouse history",
                                                                {args.days}));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("site-insights-lighthouse-history", "history",
                                              json::to_json_value(history)),
                             render_site_lighthouse_history(history));
}

Status run_site_report_incidents(platform::Context& context, const GlobalOptions& globals,
                                 const cli::environment::SiteInsightsSiteArgs& args) {
    using namespace environment_site_reports;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(api::HostingSiteIncidentsData incidents,
                read_site<HostingSiteInsightsIncidents>(open, args, "the site's recent outages"));
    // Only the outage records are copied into the JSON, as a bare array under "incidents", while
    // the text renderer still gets the whole answer. No outages gives an empty array.
    Json list = Json::array();
    for (const api::SiteIncident& incident : incidents.incidents) list.push_back(json::to_json_value(incident));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("site-insights-incidents", "incidents", std::move(list)),
                             render_site_incidents(incidents));
}

// The JSON goes through share_list_json, so scripts see a plain array. The identifiers a user
// needs for revoking come from this list.
Status run_site_report_shares(platform::Context& context, const GlobalOptions& globals,
                              const cli::environment::SiteInsightsSiteArgs& args) {
    using namespace environment_site_reports;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(api::HostingSiteReportSharesData shares,
                read_site<HostingSiteInsightsListShares>(open, args, "the site's report shares"));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("site-insights-report-shares", "shares", share_list_json(shares)),
                             render_site_report_shares(shares));
}

// Creating a share yields a link that opens the report for anyone who holds it, which is why this
// goes through the secret write and not the ordinary gated one. The description must be complete
// before the gate runs, since it is what the gate is given to describe the act.
Status run_site_report_share_create(platform::Context& context, const GlobalOptions& globals,
                                    const cli::environment::ReportShareCreateArgs& args) {
    using namespace environment_site_reports;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    const SiteInsightsSiteArgs& site = args.site_args;
    // The lifetime shown is the flag's value or the default. With 7 given the text says "a 7-day
    // report share"; with none it says "a 30-day report share".
    Text description = text::format(
        "create a {}-day report share for site {} on environment {}. Anyone with the link can read the current "
        "report until expiry or revocation.",
        args.expires_in_days.value_or(kDefaultShareDays), site.site, site.environment);
    // The optional is sent as given, so an omitted lifetime stays empty in the body even though
    // the description names 30 days. If the platform's own default changes, kDefaultShareDays has
    // to follow or the description will be wrong.
    const api::CreateHostingSiteReportShareRequest body{args.expires_in_days};
    // Both callbacks capture locals by reference, among them the client, the site arguments and
    // the body, so they may only run before this function returns. The extra phrase tells the user
    // to look at the share list before trying again, because a repeated creation could leave two
    // live links.
    return run_secret_write(
        context, globals, std::move(description),
        "report share creation (refresh the share list before creating another report share)",
        [&] {
            return client::call<HostingSiteInsightsCreateShare>(
                open.client, {open.company, site.environment, site.site}, {}, &body);
        },
        [&](const WriteOutcome<api::HostingSiteReportLinkData>& outcome) {
            return print_kind_tagged_write_outcome(context, output_mode(globals.json),
                                                   "site-insights-report-share-create", outcome, link_json,
                                                   render_site_report_link);
        });
}

// Names the share, site and environment in the description, so the user can check all three before
// the link stops working.
Status run_site_report_share_revoke(platform::Context& context, const GlobalOptions& globals,
                                    const cli::environment::ReportShareRevokeArgs& args) {
    using namespace environment_site_reports;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    const SiteInsightsSiteArgs& site = args.site_args;
    Text description =
        text::format("revoke report share {} for site {} on environment {}", args.share, site.site, site.environment);
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<client::NoContent> {
            // The share is the fourth path segment after company, environment and site; swapping
            // any two would address something else.
            auto revoked = client::call<HostingSiteInsightsRevokeShare>(
                open.client, {open.company, site.environment, site.site, args.share});
            if (!revoked) return render_api_error(revoked.error(), "report share revocation");
            // The successful answer is replaced by an empty marker, because the printing step has
            // no record to show.
            return client::NoContent{};
        },
        [&](const WriteOutcome<client::NoContent>& outcome) {
            // A default Json value stands for the missing record, and the text is a fixed
            // sentence. Both lambdas ignore their argument.
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "site-insights-report-share-revoke", outcome,
                [](const client::NoContent&) { return Json(); },
                [](const client::NoContent&) { return Text("Report share revoked."); });
        });
}

}  // namespace harbrix
