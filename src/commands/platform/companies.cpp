/*
 * Reads companies and their activity logs through the platform API client and prints them as
 * tagged JSON or as text. The two list commands hand walk_pages a callback that fetches one page,
 * then print the gathered rows; the text form also takes the total from the answer's meta. The
 * show command makes a single call instead. Nothing here writes, and activity text comes from
 * render_platform_activity in both the list and the single form, so an entry reads the same in
 * either.
 */
#include "commands/platform/companies.hpp"

#include <fmt/format.h>

#include <string>
#include <utility>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/platform_companies.hpp"
#include "api/render_error.hpp"
#include "cli/tree/platform.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/platform/operator_text.hpp"
#include "commands/platform/platform_client.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "output/text.hpp"
#include "paging/page_walk.hpp"

namespace harbrix {
namespace platform_companies {
namespace {

using api::ActivityData;
using api::PlatformCompanyData;

// The header counts the API's total, which a filter or a later page may make differ from the
// rows printed; the empty text goes by the rows.
Text render_companies_text(const std::vector<PlatformCompanyData>& companies, std::int64_t total) {
    if (companies.empty()) return "No companies matched.";
    Text text = text::format("Companies ({}):", total);
    for (const auto& company : companies) {
        text += text::format("\n  {}  {}  {} member(s)  {} environment(s)", company.slug, company.name,
                             company.memberCount, company.environmentCount);
    }
    return text;
}

Text render_activity_text(const std::vector<ActivityData>& entries, std::int64_t total) {
    if (entries.empty()) return "No activity.";
    Text text = text::format("Activity ({}):", total);
    // The line break goes in front of each entry, after the header, so the text adds no break of
    // its own at the end.
    for (const auto& entry : entries) text += "\n" + render_platform_activity(entry);
    return text;
}

}  // namespace
}  // namespace platform_companies

Status run_platform_companies(platform::Context& context, const GlobalOptions& globals,
                              const cli::platform_command::Companies& args) {
    using namespace platform_companies;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    // The walk supplies page and per_page; search and state go into every page's query unchanged,
    // so the filter holds for the whole walk.
    auto companies = walk_pages("platform companies", "the platform companies", [&](std::int64_t page, std::int64_t per_page) {
        return client::call<operations::PlatformCompanyIndex>(client, {}, {page, per_page, args.search, args.state});
    });
    // The failure goes out as walk_pages made it, from the names passed above, so render_api_error
    // is not applied here as it is to a direct call.
    if (!companies) return std::move(companies).failure();
    // JSON carries the rows alone; the total appears only in the text header.
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("companies", "companies", json::to_json_value(companies->items)),
                             render_companies_text(companies->items, companies->meta.total));
}

Status run_platform_company_activity(platform::Context& context, const GlobalOptions& globals,
                                     const cli::platform_command::CompanyActivity& args) {
    using namespace platform_companies;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    auto entries = walk_pages("company activity", "the company activity", [&](std::int64_t page, std::int64_t per_page) {
        // The slug is a path argument, in the first braces, and the paging values are the query,
        // in the second.
        return client::call<operations::PlatformCompanyActivityIndex>(client, {args.slug}, {page, per_page});
    });
    if (!entries) return std::move(entries).failure();
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("activity", "activities", json::to_json_value(entries->items)),
                             render_activity_text(entries->items, entries->meta.total));
}

Status run_platform_company_activity_show(platform::Context& context, const GlobalOptions& globals,
                                          const cli::platform_command::CompanyActivityShow& args) {
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    auto entry = client::call<operations::PlatformCompanyActivityShow>(client, {args.slug, args.activity}, {});
    if (!entry) return render_api_error(entry.error(), failure_format("activity {}", args.activity));
    // The kind "activity-one" and the singular key let a JSON reader tell this answer from the
    // list, which is tagged "activity" and keeps its rows under "activities".
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("activity-one", "activity", json::to_json_value(*entry)),
                             render_platform_activity(*entry));
}

}  // namespace harbrix
