/*
 * Holds the small argument steps that billing handlers share. Each one hands its work to a shared
 * reader or checks a single option, and returns either a usable value or a failure for the handler
 * to pass on.
 */
#include "commands/billing/inputs.hpp"

#include <fmt/format.h>

#include <array>

#include "cli/tree/billing.hpp"
#include "commands/billing/billing_inputs.hpp"
#include "core/failure.hpp"
#include "core/utf8.hpp"
#include "scope/company_scope.hpp"

namespace harbrix::billing {

Result<std::string> resolve_billing_company(platform::Context& context,
                                            const GlobalOptions& globals,
                                            const ApiClient& client) {
    return resolve_company_scope(context, globals, client);
}

Result<std::string> require_export_profile_option(
    const cli::billing_command::ExportWindow& window) {
    return billing::require_billing_argument("--export-profile", window.export_profile);
}

Result<api::BillingProductCode> parse_product_code_option(std::string_view text) {
    using api::BillingProductCode;
    // The words here are repeated in the refusal below, so a new code needs an entry, a larger
    // array size and a change to that message.
    static constexpr std::array<std::pair<std::string_view, BillingProductCode>, 5> kCodes{{
        {"MHU", BillingProductCode::MHU},
        {"MHS", BillingProductCode::MHS},
        {"STO", BillingProductCode::STO},
        {"TRF", BillingProductCode::TRF},
        {"SUN", BillingProductCode::SUN},
    }};
    const std::string_view trimmed = utf8::trim_white_space(text);
    for (const auto& [word, code] : kCodes) {
        // The match is exact and case-sensitive after trimming: " STO " gives STO, while "sto" is
        // refused.
        if (word == trimmed) return code;
    }
    return make_unusable_failure(
        failure_format("--product must be one of MHU, MHS, STO, TRF, SUN (got {}).", trimmed));
}

Result<api::ScheduleBillingPriceChangeRequest> read_price_change_request_file(
    std::string_view path) {
    // The parser decides the type of the result, so the template argument need not be spelled out.
    return read_billing_request_file("price change", path,
                                     &api::parse_schedule_billing_price_change_request);
}

}  // namespace harbrix::billing
