/*
 * Shows what a company's invoices print about it, and sends a partial change of those particulars.
 * Both handlers open the API client and the company before anything else, so the update judges its
 * flags only after the company is known. The update walks one table of flags twice: first to list
 * what changes, then to check each value and fill the request. The finished request and its
 * description go to the gated write, whose two lambdas send it and print the answer.
 */
#include "commands/billing/profile.hpp"

#include <fmt/format.h>

#include <array>
#include <string>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/billing.hpp"
#include "api/render_error.hpp"
#include "cli/tree/billing.hpp"
#include "commands/billing/billing_inputs.hpp"
#include "commands/billing/prologue.hpp"
#include "commands/common/kind_answer.hpp"
#include "core/failure.hpp"
#include "output/answer.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace billing_profile {
namespace {

using api::BillingCustomerProfileData;
using Update = cli::billing_command::profile::Update;
using Request = api::UpdateBillingProfileRequest;

// Names the subject of an API error for the read and for the update alike.
constexpr char kProfileLabel[] = "the billing profile";

// Builds the text answer line by line and joins it at the end. A particular the API left out gets
// no line at all, so a short answer does not by itself say what is missing; the gap list at the
// end does.
Text render_billing_profile_text(const BillingCustomerProfileData& profile) {
    if (!profile.exists) return "No billing profile is recorded for this company.";
    std::vector<Text> lines;
    lines.push_back(text::format("  vendor status: {}", json::wire_word(profile.vendorStatus)));
    struct Particular {
        Layout label;
        // Points into `profile`, so the table copies no text and must not outlive this call.
        const std::optional<std::string>* value;
    };
    const std::array<Particular, 8> texts{{
        {"legal name", &profile.legalName},
        {"trading name", &profile.tradingName},
        {"VAT number", &profile.vatNumber},
        {"billing email", &profile.billingEmail},
        {"address line 1", &profile.addressLine1},
        {"city", &profile.city},
        {"postal code", &profile.postalCode},
        {"country", &profile.countryCode},
    }};
    for (const auto& [label, value] : texts) {
        // The first `*` follows the pointer and the second opens the optional. A value that is
        // present but empty still prints its label.
        if (*value) lines.push_back(text::format("  {}: {}", label, **value));
    }
    if (profile.dueDays) lines.push_back(text::format("  due days: {}", *profile.dueDays));
    if (profile.fullInvoiceGaps.empty()) {
        lines.push_back("  a full tax invoice can be issued.");
    } else {
        lines.push_back(text::format("  not a full tax invoice yet, {} gap(s):", profile.fullInvoiceGaps.size()));
        for (const auto& gap : profile.fullInvoiceGaps) {
            lines.push_back(text::format("    {}: {}", gap.particular, gap.message));
        }
    }
    return text::join(lines, "\n");
}

// The flags in the order the change lists them, each with the request member it fills.
struct ProfileFlag {
    std::string_view flag;
    std::string_view member;
    // Pointers to members let one loop read any flag and fill its request field. Both sides must
    // be optional strings, so a flag of another type cannot join this table.
    std::optional<std::string> Update::*argument;
    std::optional<std::string> Request::*field;
};
// The row order is the order of the names in the description. A new row also needs its flag added
// to the "Nothing to change" message, which spells the flags out by hand.
constexpr std::array<ProfileFlag, 6> kProfileFlags{{
    {"--legal-name", "legalName", &Update::legal_name, &Request::legalName},
    {"--vat-number", "vatNumber", &Update::vat_number, &Request::vatNumber},
    {"--billing-email", "billingEmail", &Update::billing_email, &Request::billingEmail},
    {"--address-line-1", "addressLine1", &Update::address_line_1, &Request::addressLine1},
    {"--city", "city", &Update::city, &Request::city},
    {"--postal-code", "postalCode", &Update::postal_code, &Request::postalCode},
}};

}  // namespace
}  // namespace billing_profile

Status run_billing_profile(platform::Context& context, const GlobalOptions& globals,
                           const cli::billing_command::Profile& /*args*/) {
    using namespace billing_profile;
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    auto profile = client::call<operations::CompanyBillingProfileShow>(open.client, {open.company});
    if (!profile) return render_api_error(profile.error(), kProfileLabel);
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("profile", "profile", json::to_json_value(*profile)),
                             render_billing_profile_text(*profile));
}

Status run_billing_profile_update(platform::Context& context, const GlobalOptions& globals,
                                  const billing_profile::Update& args) {
    using namespace billing_profile;
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    std::vector<std::string_view> changed;
    for (const auto& flag : kProfileFlags) {
        // Tests whether the flag was given, not what it holds: a blank value counts as a change
        // here and is judged in the second pass.
        if (args.*flag.argument) changed.push_back(flag.member);
    }
    // Stops before the gate, so an update without flags sends no request.
    if (changed.empty()) {
        return make_unusable_failure(
            "Nothing to change. Pass at least one of --legal-name, --vat-number, --billing-email, "
            "--address-line-1, --city or --postal-code.");
    }
    Request body;
    for (const auto& flag : kProfileFlags) {
        // A flag not given leaves its field unset in the body, which is what keeps the change
        // partial.
        if (!(args.*flag.argument)) continue;
        HARBRIX_TRY(std::string value, billing::require_billing_argument(flag.flag, args.*flag.argument));
        body.*flag.field = std::move(value);
    }
    // Lists request member names, not flags: --city with --postal-code reads "city, postalCode".
    Text description = text::format(
        "Update {}'s billing details: {}. A document already issued keeps the particulars it was issued with.",
        open.company, text::join(changed, ", "));
    // Both lambdas capture locals by reference, `body` and `open` among them, so they have to run
    // before this function returns.
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<BillingCustomerProfileData> {
            auto updated = client::call<operations::CompanyBillingProfileUpdate>(open.client, {open.company}, {}, &body);
            if (!updated) return render_api_error(updated.error(), kProfileLabel);
            return std::move(*updated);
        },
        [&](const WriteOutcome<BillingCustomerProfileData>& outcome) {
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "write", outcome,
                [](const BillingCustomerProfileData& profile) { return json::to_json_value(profile); },
                [](const BillingCustomerProfileData& profile) {
                    return text::format("Billing profile updated; vendor status {}.",
                                        json::wire_word(profile.vendorStatus));
                });
        });
}

}  // namespace harbrix
