// `billing client checkout`: a hosted checkout for one of the company's own invoices. The
// platform reserves the payable amount and answers with the provider form the customer submits
// to pay; that form reaches the user only through the --json answer, never the text.

#include <fmt/format.h>

#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/billing_invoice.hpp"
#include "api/render_error.hpp"
#include "cli/tree/billing.hpp"
#include "commands/billing/invoice.hpp"
#include "commands/billing/prologue.hpp"
#include "json/record.hpp"
#include "output/answer.hpp"
#include "output/money.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {

// The invoice's identifier goes out as typed, in the path and the description alike.
Status run_billing_client_checkout(platform::Context& context, const GlobalOptions& globals,
                                   const cli::billing_command::client::Checkout& args) {
    using api::BillingManualCheckoutData;
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    return run_gated_write(
        context, globals,
        text::format("Open a hosted checkout for invoice {} in {}. This reserves the payable amount; payment happens "
                     "only if the customer submits the provider form returned in --json.",
                     args.uuid, open.company),
        [&]() -> Result<BillingManualCheckoutData> {
            auto checkout = client::call<operations::CompanyBillingCollectionCheckout>(open.client,
                                                                                       {open.company, args.uuid});
            if (!checkout) return render_api_error(checkout.error(), "the hosted checkout");
            return std::move(*checkout);
        },
        [&](const WriteOutcome<BillingManualCheckoutData>& outcome) {
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "manualCheckout", outcome,
                [](const BillingManualCheckoutData& checkout) { return json::to_json_value(checkout); },
                [](const BillingManualCheckoutData& checkout) {
                    return text::format(
                        "Checkout attempt {} is ready for {} {}. Payment happens only after the customer submits the "
                        "provider form.",
                        checkout.attemptUuid, format_cents_as_decimal(checkout.amountCents),
                        checkout.currency);
                });
        });
}

}  // namespace harbrix
