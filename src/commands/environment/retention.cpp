/*
 * Sends a purchase of extra backup retention days for one environment as a gated write. The text
 * inputs are trimmed and checked first, then put into a description that run_gated_write takes
 * with two callbacks: one builds and sends the request, the other prints the outcome. Both
 * callbacks capture the command's locals by reference, so they may run only while that call lasts.
 * Input failures return before the gate is reached, while conversion and API failures come back as
 * the sending callback's result.
 */
#include "commands/environment/retention.hpp"

#include <string>
#include <utility>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/backups.hpp"
#include "api/render_error.hpp"
#include "cli/tree/environment_domains.hpp"
#include "clock/timestamp.hpp"
#include "core/utf8.hpp"
#include "commands/common/company_client.hpp"
#include "core/optional_text.hpp"
#include "output/answer.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace environment_retention {
namespace {

using namespace operations;

// The day counts are the API's own and are not recomputed here. With includedDays 7, extraDays 14,
// effectiveDays 21 and maxTotalDays 30 the first line reads "included 7 days, extra 14, effective
// 21 (max 30)".
Text retention_result_text(const api::HostingRetentionData& retention) {
    Text text =
        text::format("  included {} days, extra {}, effective {} (max {})\n  agreement {}, effective {}",
                     retention.includedDays, retention.extraDays, retention.effectiveDays, retention.maxTotalDays,
                     retention.agreementUuid, retention.agreementEffectiveAt);
    if (retention.pendingChange) text += "\n  a change is pending";
    return text;
}

}  // namespace
}  // namespace environment_retention

Status run_retention_set(platform::Context& context, const GlobalOptions& globals,
                         const cli::environment::RetentionSet& args) {
    using namespace environment_retention;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    const std::optional<std::string> package = trim_optional_owned_text(args.package);
    const std::string effective(utf8::trim_white_space(args.effective_at));
    const std::string agreement(utf8::trim_white_space(args.agreement));
    // The parse serves as a check only: its value is dropped, and the trimmed text itself goes
    // into the description and the request.
    if (!parse_rfc3339_timestamp(effective)) {
        return make_unusable_failure("retention-set needs --effective-at as an ISO date.");
    }
    // An agreement of nothing but white space is empty after the trim above, so it is refused here
    // too; its uuid form is left to the conversion inside the callback.
    if (agreement.empty()) return make_unusable_failure("retention-set needs --agreement.");
    Text description = text::format("Buy {} extra retention days from {}.\n", args.extra_days, effective);
    description += package ? text::format("  Priced against agreement {} ({}).", agreement, *package)
                           : text::format("  Priced against agreement {}.", agreement);
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::HostingRetentionData> {
            // The body starts as loose JSON so that the typed conversion below can check the field
            // formats before the call is made.
            Json value = Json::object();
            value["baselineAgreementUuid"] = agreement;
            value["effectiveAt"] = effective;
            value["extraDays"] = args.extra_days;
            // Without a package the field is still sent, as JSON null.
            value["package"] = package ? Json(*package) : Json();
            auto request = api::convert_value_to_create_hosting_retention_request_request(value);
            if (!request) {
                return make_unusable_failure(failure_format(
                    "--agreement must be an agreement uuid and --effective-at an ISO instant: {}",
                    request.failure().typed_message()));
            }
            auto bought = client::call<HostingRetentionStore>(open.client, {open.company, args.environment}, {},
                                                              &*request);
            if (!bought) {
                return render_api_error(bought.error(), failure_format("the retention of environment {}", args.environment));
            }
            return std::move(*bought);
        },
        [&](const WriteOutcome<api::HostingRetentionData>& outcome) {
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "write", outcome,
                [](const api::HostingRetentionData& retention) { return json::to_json_value(retention); },
                retention_result_text);
        });
}

}  // namespace harbrix
