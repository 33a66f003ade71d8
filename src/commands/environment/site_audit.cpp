/*
 * Carries out three writes on one site of an environment: checking its domain verification record,
 * requesting a new audit, and applying a named fix. Each command only builds a description and a
 * path and picks the operation type; one shared template opens the company client, completes the
 * path, hands the request to the gated write and prints the outcome. All three operations answer
 * with the same insights record, so one JSON converter and one text renderer serve them.
 */
#include "commands/environment/site_audit.hpp"

#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/environment_site_insights.hpp"
#include "api/render_error.hpp"
#include "cli/tree/environment_site_insights.hpp"
#include "commands/common/company_client.hpp"
#include "commands/environment/site_report_text.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace environment_site_audit {
namespace {

using namespace operations;

// The one request of a site write, named in failures by the site and its environment. `path`
// holds every segment after the company, whose place the company slug takes once resolved.
template <typename Op>
Status run_site_write(platform::Context& context, const GlobalOptions& globals, std::string_view environment,
                      std::string_view site, Text description, typename Op::PathArgs path) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The path is a by-value copy, so filling its first slot leaves the caller's list alone. This
    // must come before the gated write, whose request lambda reads the path by reference.
    path[0] = open.company;
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::HostingSiteInsightsData> {
            auto insights = client::call<Op>(open.client, path);
            // A failed call is turned into a failure that names the site and environment the user
            // typed, not the company.
            if (!insights) {
                return render_api_error(insights.error(), failure_format("site {} on environment {}", site, environment));
            }
            return std::move(*insights);
        },
        [&](const WriteOutcome<api::HostingSiteInsightsData>& outcome) {
            // The kind tag is the same for all three writes, so a JSON reader cannot tell a verify
            // from an audit or a fix by it.
            return print_kind_tagged_write_outcome(context, output_mode(globals.json), "site-insights-write", outcome,
                                                   json::to_json_value<api::HostingSiteInsightsData>, render_site_insights);
        });
}

}  // namespace
}  // namespace environment_site_audit

Status run_site_insights_verify(platform::Context& context, const GlobalOptions& globals,
                                const cli::environment::SiteInsightsSiteArgs& args) {
    using namespace environment_site_audit;
    return run_site_write<HostingSiteInsightsVerify>(
        context, globals, args.environment, args.site,
        text::format("check the domain verification record of site {} on environment {}", args.site, args.environment),
        {"", args.environment, args.site});
}

Status run_site_insights_audit(platform::Context& context, const GlobalOptions& globals,
                               const cli::environment::SiteInsightsSiteArgs& args) {
    using namespace environment_site_audit;
    return run_site_write<HostingSiteInsightsAudit>(
        context, globals, args.environment, args.site,
        text::format("request a new site audit of site {} on environment {}", args.site, args.environment),
        {"", args.environment, args.site});
}

Status run_site_insights_fix(platform::Context& context, const GlobalOptions& globals,
                             const cli::environment::SiteInsightsFixArgs& args) {
    using namespace environment_site_audit;
    // The description names the fix first, but the path wants it last: after the company come
    // environment, site and fix, in that order.
    return run_site_write<HostingSiteInsightsFix>(
        context, globals, args.environment, args.site,
        text::format("apply the Hosting fix {} to site {} on environment {}", args.fix, args.site, args.environment),
        {"", args.environment, args.site, args.fix});
}

}  // namespace harbrix
