/*
 * Answers three read-only questions about an environment: what adding a service would do, what
 * retiring one would do, and what backup retention is in force. Each command opens the company
 * client, makes one API call and hands the same record to print_read_answer twice, once as JSON
 * under a kind and once as text from a formatter above. The formatters only lay out what the API
 * decided, so fit, refusal and consent are never worked out here. A failed call is turned into an
 * error that names the thing asked for, and nothing is printed as an answer.
 */
#include "commands/environment/reviews.hpp"

#include <vector>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/environment_data.hpp"
#include "api/render_error.hpp"
#include "cli/tree/environment_domains.hpp"
#include "cli/tree/environment_services.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "core/utf8.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "output/text.hpp"

namespace harbrix {
namespace environment_reviews {
namespace {

using namespace operations;

// A template because it reads just four fields, so any resource record that has them will do. Each
// pair is request then limit: 250 and 500 millicores with 256 and 512 MiB give "cpu 250m/500m  mem
// 256MiB/512MiB".
template <typename Resources>
Text reserve_pair(const Resources& r) {
    return text::format("cpu {}m/{}m  mem {}MiB/{}MiB", r.cpuRequestMillicores, r.cpuLimitMillicores,
                        r.memoryRequestMib, r.memoryLimitMib);
}

Text addition_text(const api::HostingServiceAdditionPreviewData& preview) {
    // Fit and refusal are separate fields and are both shown, so a preview that fits the purchase
    // can still carry a refusal reason. The three resource rows share one layout, which lets the
    // reader compare them column by column.
    return text::format("  {} ({})  {}\n  reserves {}\n  after    {}\n  purchase {}\n  restart  {}\n{}",
                        preview.name, preview.type,
                        preview.fits ? Text("fits the purchase") : Text("does NOT fit the purchase"),
                        reserve_pair(preview.allocation), reserve_pair(preview.after), reserve_pair(preview.purchase),
                        preview.restart,
                        preview.blockedReason ? text::format("  refused  {}", *preview.blockedReason)
                                             : Text("  not refused"));
}

// An empty list gets words of its own, so that a row is never left blank after its label; {"web",
// "cron"} gives "web, cron".
Text join_or_nothing_listed(const std::vector<std::string>& items) {
    if (items.empty()) return "nothing listed";
    return text::join(items, ", ");
}

// The rows are collected first and joined at the end, so the optional consent row adds no stray
// line break when it is left out.
Text retirement_text(const api::HostingServiceRetirementReviewData& review) {
    std::vector<Text> lines;
    lines.push_back(text::format("  retiring {} ({}) in environment {} at generation {}", review.name,
                                 review.type, review.environmentUuid,
                                 review.desiredGeneration));
    lines.push_back(text::format("  stops    {}", join_or_nothing_listed(review.stops)));
    lines.push_back(text::format("  keeps    {}", join_or_nothing_listed(review.stays)));
    lines.push_back(text::format("  consumers {}", join_or_nothing_listed(review.consumers)));
    lines.push_back(text::format("  locked   {}", review.deletionProtection.locked));
    lines.push_back(text::format("  digest   {}", review.inventoryDigest));
    // Being blocked and needing consent are tested separately, so a blocked retirement can still
    // show the consent row below.
    lines.push_back(review.blockedReason ? text::format("  BLOCKED  {}", *review.blockedReason)
                                         : Text("  not blocked"));
    // The name to type back is confirmationName when the API gives one, otherwise the service's
    // own name.
    if (review.consentRequired) {
        lines.push_back(text::format("  this retirement needs the name \"{}\" typed back",
                                     review.confirmationName.value_or(review.name)));
    }
    return text::join(lines, "\n");
}

Text retention_text(const api::HostingRetentionData& retention) {
    // The default stands unless the record carries a change. A change with status "scheduled" and
    // 14 extra days shows as "scheduled from", its instant, then "14 extra day(s)", apart from the
    // days now in force.
    Text pending = "  pending      none";
    if (const auto& change = retention.pendingChange) {
        pending = text::format("  pending      {} from {}: {} extra day(s)", change->status,
                               change->effectiveAt, change->requestedExtraDays);
    }
    return text::format(
        "Retention of {}: {} days in force\n  included {}  extra {}  maximum {}\n  agreement {} from {}\n"
        "  packages {}\n  this account may: view={} request={}\n{}",
        retention.environmentUuid, retention.effectiveDays, retention.includedDays, retention.extraDays,
        retention.maxTotalDays, retention.agreementUuid, retention.agreementEffectiveAt,
        retention.packages.size(), retention.capabilities.view, retention.capabilities.request, pending);
}

}  // namespace
}  // namespace environment_reviews

Status run_service_add_review(platform::Context& context, const GlobalOptions& globals,
                              const cli::environment::ServiceAddReview& args) {
    using namespace environment_reviews;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The name stays unset both when the option is missing and when it holds only white space, so
    // a blank --name acts like no --name.
    std::optional<std::string> name;
    if (args.name) {
        std::string trimmed(utf8::trim_white_space(*args.name));
        if (!trimmed.empty()) name = std::move(trimmed);
    }
    // The first braces say which company, environment and service type are meant; the second carry
    // the optional name and the replicas as the user gave them.
    auto preview = client::call<HostingServiceShowAddition>(
        open.client, {open.company, args.environment, args.service_type}, {name, args.replicas});
    if (!preview) {
        return render_api_error(preview.error(), failure_format("the addition of a {} service", args.service_type));
    }
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("service-addition", "preview", json::to_json_value(*preview)),
                             addition_text(*preview));
}

// Asks for the review only and retires nothing: the confirmation name is printed for the reader
// and is not asked for here.
Status run_service_retirement(platform::Context& context, const GlobalOptions& globals,
                              const cli::environment::ServiceRetirement& args) {
    using namespace environment_reviews;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto review = client::call<HostingServiceRetirementShow>(
        open.client, {open.company, args.environment, args.service_type});
    if (!review) {
        return render_api_error(review.error(),
                                failure_format("the retirement review for a {} service", args.service_type));
    }
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("service-retirement", "review", json::to_json_value(*review)),
                             retirement_text(*review));
}

Status run_environment_retention(platform::Context& context, const GlobalOptions& globals,
                                 const cli::environment::Retention& args) {
    using namespace environment_reviews;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto retention = client::call<HostingRetentionShow>(open.client, {open.company, args.environment});
    if (!retention) {
        return render_api_error(retention.error(), failure_format("environment {} retention", args.environment));
    }
    // The JSON side carries the whole record, while the text side gives the packages only as a
    // count.
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("retention", "retention", json::to_json_value(*retention)),
                             retention_text(*retention));
}

}  // namespace harbrix
