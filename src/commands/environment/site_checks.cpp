/*
 * Asks for one page of a site to be checked again and reads that check back later. The request
 * goes through the gated write, because it changes something on the platform, while the status
 * command calls the API directly and prints a plain read. The two are linked by the recheck
 * identifier: the text for a queued check prints it inside the command line that the status
 * command accepts. Both print through the same renderer, so a state reads alike whichever command
 * met it.
 */
#include "commands/environment/site_checks.hpp"

#include <string>
#include <utility>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/environment_site_insights.hpp"
#include "api/render_error.hpp"
#include "cli/tree/environment_site_insights.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/environment/answer_text.hpp"
#include "core/failure.hpp"
#include "http/whatwg_url.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "output/missing_values.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace environment_site_checks {
namespace {

using namespace operations;

// Both operations name the check alike in their failures.
constexpr char kWhat[] = "the page check";

}  // namespace
}  // namespace environment_site_checks

Text render_page_recheck(const api::HostingSitePageRecheckData& recheck) {
    // There is no default case, so a compiler that warns about unhandled enumerators can point
    // here when a state is added. Until it gets its own case, such a state would fall out of the
    // switch and read as failed.
    switch (recheck.state) {
    case api::PageRecheckState::queued:
        return text::format("Check {} of {} is queued. Read it with site-insights-page-recheck-status --recheck {}.",
                            recheck.recheckUuid, recheck.url, recheck.recheckUuid);
    case api::PageRecheckState::checked:
        // The time is optional even in the checked state and then reads as unknown.
        return text::format("Checked {} at {}\n  fixed  {}\n  open   {}", recheck.url,
                            recheck.checkedAt.value_or("unknown"), join_with_commas_or_none(recheck.fixedRules),
                            join_with_commas_or_none(recheck.openRules));
    case api::PageRecheckState::failed:
        break;
    }
    return text::format("The check of {} failed. Try again later.", recheck.url);
}

Status run_site_page_recheck(platform::Context& context, const GlobalOptions& globals,
                             const cli::environment::PageRecheckArgs& args) {
    using namespace environment_site_checks;
    const cli::environment::SiteInsightsSiteArgs& site = args.site_args;
    // The description keeps the address as the user typed it, while the request body carries the
    // normalized form.
    Text description =
        text::format("check {} again for site {} on environment {}", args.url, site.site, site.environment);
    // The platform is handed the address as a browser would request it; whether the page lies
    // on the site is its own judgement.
    auto page = http::normalize_whatwg_url(args.url);
    // An unusable address ends the command before the company client is opened, so it costs no
    // request.
    if (!page) return make_unusable_failure(failure_format("--url {} is not a page address.", args.url));
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::HostingSitePageRecheckData> {
            // The body is passed to the call by pointer, so it has to stay a named local that
            // lives until the call returns.
            const api::RequestHostingSitePageRecheckRequest body{*page};
            auto recheck = client::call<HostingSiteInsightsRequestPageRecheck>(
                open.client, {open.company, site.environment, site.site}, {}, &body);
            if (!recheck) return render_api_error(recheck.error(), kWhat);
            return std::move(*recheck);
        },
        [&](const WriteOutcome<api::HostingSitePageRecheckData>& outcome) {
            return print_kind_tagged_write_outcome(context, output_mode(globals.json), "site-insights-page-recheck",
                                                   outcome, json::to_json_value<api::HostingSitePageRecheckData>, render_page_recheck);
        });
}

Status run_site_page_recheck_status(platform::Context& context, const GlobalOptions& globals,
                                    const cli::environment::PageRecheckStatusArgs& args) {
    using namespace environment_site_checks;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    const cli::environment::SiteInsightsSiteArgs& site = args.site_args;
    // The path is the one of the recheck request with the identifier added as a fourth segment, so
    // the check is looked up under the same site and environment it was requested for.
    auto recheck = client::call<HostingSiteInsightsPageRecheck>(
        open.client, {open.company, site.environment, site.site, args.recheck});
    if (!recheck) return render_api_error(recheck.error(), kWhat);
    // In JSON the record sits under the recheck key next to its kind, and the kind differs from
    // the one the write uses.
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("site-insights-page-recheck-status", "recheck",
                                              json::to_json_value(*recheck)),
                             render_page_recheck(*recheck));
}

}  // namespace harbrix
