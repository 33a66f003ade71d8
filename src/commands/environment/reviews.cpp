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
#include "output/terminal_text.hpp"

namespace harbrix {
namespace environment_reviews {
namespace {

using namespace operations;

template <typename Resources>
std::string reserve_pair(const Resources& r) {
    return fmt::format("cpu {}m/{}m  mem {}MiB/{}MiB", r.cpuRequestMillicores, r.cpuLimitMillicores,
                       r.memoryRequestMib, r.memoryLimitMib);
}

std::string addition_text(const api::HostingServiceAdditionPreviewData& preview) {
    return fmt::format("  {} ({})  {}\n  reserves {}\n  after    {}\n  purchase {}\n  restart  {}\n{}",
                       inline_value(preview.name), inline_value(preview.type),
                       preview.fits ? "fits the purchase" : "does NOT fit the purchase",
                       reserve_pair(preview.allocation), reserve_pair(preview.after), reserve_pair(preview.purchase),
                       inline_value(preview.restart),
                       preview.blockedReason ? fmt::format("  refused  {}", inline_value(*preview.blockedReason))
                                             : std::string("  not refused"));
}

std::string join_or_nothing_listed(const std::vector<std::string>& items) {
    if (items.empty()) return "nothing listed";
    return fmt::format("{}", fmt::join(items, ", "));
}

std::string retirement_text(const api::HostingServiceRetirementReviewData& review) {
    std::vector<std::string> lines;
    lines.push_back(fmt::format("  retiring {} ({}) in environment {} at generation {}", inline_value(review.name),
                                inline_value(review.type), inline_value(review.environmentUuid),
                                review.desiredGeneration));
    lines.push_back(fmt::format("  stops    {}", join_or_nothing_listed(review.stops)));
    lines.push_back(fmt::format("  keeps    {}", join_or_nothing_listed(review.stays)));
    lines.push_back(fmt::format("  consumers {}", join_or_nothing_listed(review.consumers)));
    lines.push_back(fmt::format("  locked   {}", review.deletionProtection.locked));
    lines.push_back(fmt::format("  digest   {}", inline_value(review.inventoryDigest)));
    lines.push_back(review.blockedReason ? fmt::format("  BLOCKED  {}", inline_value(*review.blockedReason))
                                         : std::string("  not blocked"));
    if (review.consentRequired) {
        lines.push_back(fmt::format("  this retirement needs the name \"{}\" typed back",
                                    review.confirmationName.value_or(review.name)));
    }
    return fmt::format("{}", fmt::join(lines, "\n"));
}

std::string retention_text(const api::HostingRetentionData& retention) {
    std::string pending = "  pending      none";
    if (const auto& change = retention.pendingChange) {
        pending = fmt::format("  pending      {} from {}: {} extra day(s)", inline_value(change->status),
                              inline_value(change->effectiveAt), change->requestedExtraDays);
    }
    return fmt::format(
        "Retention of {}: {} days in force\n  included {}  extra {}  maximum {}\n  agreement {} from {}\n"
        "  packages {}\n  this account may: view={} request={}\n{}",
        inline_value(retention.environmentUuid), retention.effectiveDays, retention.includedDays, retention.extraDays,
        retention.maxTotalDays, inline_value(retention.agreementUuid), inline_value(retention.agreementEffectiveAt),
        retention.packages.size(), retention.capabilities.view, retention.capabilities.request, pending);
}

}  // namespace
}  // namespace environment_reviews

Status run_service_add_review(platform::Context& context, const GlobalOptions& globals,
                              const cli::environment::ServiceAddReview& args) {
    using namespace environment_reviews;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    std::optional<std::string> name;
    if (args.name) {
        std::string trimmed(utf8::trim_white_space(*args.name));
        if (!trimmed.empty()) name = std::move(trimmed);
    }
    auto preview = client::call<HostingServiceShowAddition>(
        open.client, {open.company, args.environment, args.service_type}, {name, args.replicas});
    if (!preview) {
        return render_api_error(preview.error(), fmt::format("the addition of a {} service", args.service_type));
    }
    return print_answer(context, output_mode(globals.json),
                        make_kind_answer("service-addition", "preview", json::to_json_value(*preview)),
                        addition_text(*preview));
}

Status run_service_retirement(platform::Context& context, const GlobalOptions& globals,
                              const cli::environment::ServiceRetirement& args) {
    using namespace environment_reviews;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto review = client::call<HostingServiceRetirementShow>(
        open.client, {open.company, args.environment, args.service_type});
    if (!review) {
        return render_api_error(review.error(),
                                fmt::format("the retirement review for a {} service", args.service_type));
    }
    return print_answer(context, output_mode(globals.json),
                        make_kind_answer("service-retirement", "review", json::to_json_value(*review)),
                        retirement_text(*review));
}

Status run_environment_retention(platform::Context& context, const GlobalOptions& globals,
                                 const cli::environment::Retention& args) {
    using namespace environment_reviews;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto retention = client::call<HostingRetentionShow>(open.client, {open.company, args.environment});
    if (!retention) {
        return render_api_error(retention.error(), fmt::format("environment {} retention", args.environment));
    }
    return print_answer(context, output_mode(globals.json),
                        make_kind_answer("retention", "retention", json::to_json_value(*retention)),
                        retention_text(*retention));
}

}  // namespace harbrix
