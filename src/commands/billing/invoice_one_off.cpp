// `billing invoice create`: a one-off invoice of described sundries, from the operator's file.
// The total is worked out here only to describe the write; the API receives the lines and
// reckons its own amounts.

#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/billing_invoice.hpp"
#include "api/render_error.hpp"
#include "cli/tree/billing.hpp"
#include "commands/billing/inputs.hpp"
#include "commands/billing/invoice.hpp"
#include "commands/billing/prologue.hpp"
#include "core/failure.hpp"
#include "json/record.hpp"
#include "output/answer.hpp"
#include "output/money.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace billing_invoice_one_off {
namespace {

using api::BillingInvoiceData;
using api::StoreBillingOneOffInvoiceRequest;

// Each line is quantity times the VAT-inclusive unit price, less its discount. A file can hold
// any 64-bit figures, so every step is checked: a total that wrapped would describe a write
// that is not the one being confirmed.
std::optional<std::int64_t> sum_one_off_total(const StoreBillingOneOffInvoiceRequest& request) {
    std::int64_t total = 0;
    for (const auto& line : request.lines) {
        std::int64_t amount = 0;
        if (__builtin_mul_overflow(line.quantity, line.unitGrossCents, &amount)) return std::nullopt;
        if (__builtin_sub_overflow(amount, line.discountCents.value_or(0), &amount)) return std::nullopt;
        if (__builtin_add_overflow(total, amount, &total)) return std::nullopt;
    }
    return total;
}

}  // namespace
}  // namespace billing_invoice_one_off

Status run_billing_invoice_create(platform::Context& context, const GlobalOptions& globals,
                                  const billing_invoice_args::Create& args) {
    using namespace billing_invoice_one_off;
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    HARBRIX_TRY(StoreBillingOneOffInvoiceRequest request,
                billing::read_billing_request_file("one-off invoice", args.file,
                                                   &api::parse_store_billing_one_off_invoice_request));
    const std::optional<std::int64_t> total = sum_one_off_total(request);
    if (!total) return make_unusable_failure("the invoice total is too large");
    return run_gated_write(
        context, globals,
        text::format("Issue a one-off invoice to {}: {} line(s), {} ZAR including VAT. This reserves a number and "
                     "queues its PDF; it does not take payment.",
                     open.company, request.lines.size(), format_cents_as_decimal(*total)),
        [&]() -> Result<BillingInvoiceData> {
            auto issued = client::call<operations::PlatformBillingOneOffInvoiceStore>(open.client, {open.company}, {},
                                                                                      &request);
            if (!issued) return render_api_error(issued.error(), "the one-off invoice");
            return std::move(*issued);
        },
        [&](const WriteOutcome<BillingInvoiceData>& outcome) {
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "write", outcome,
                [](const BillingInvoiceData& invoice) { return json::to_json_value(invoice); },
                [](const BillingInvoiceData& invoice) {
                    return text::format("Invoice {} reserved; PDF state {}. No payment was taken.",
                                        invoice.number, json::wire_word(invoice.state));
                });
        });
}

}  // namespace harbrix
