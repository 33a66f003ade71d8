/*
 * Turns an invoice record into text and does nothing else: no request is made and nothing is
 * printed. The full view collects its lines in a list and joins them at the end, so an optional
 * part is left out by not adding its line. The short form is a single sentence built from the same
 * record.
 */
#include "commands/billing/invoice_text.hpp"

#include <vector>

#include "json/record.hpp"
#include "output/money.hpp"
#include "output/text.hpp"

namespace harbrix::billing {

Text render_billing_invoice(const api::BillingInvoiceData& invoice) {
    std::vector<Text> lines;
    lines.push_back(text::format("{}  {}  {}", invoice.number, invoice.invoiceDate, json::wire_word(invoice.state)));
    lines.push_back(text::format("  due {}  tax point {}", invoice.dueDate, invoice.taxPointOn));
    // Without a customer the whole line is dropped, so no empty "to" appears.
    if (invoice.customer) lines.push_back(text::format("  to {}", invoice.customer->name));
    for (const auto& line : invoice.lines) {
        lines.push_back(text::format("  {}  {}  {} {}", line.lineNumber, line.description,
                                     format_cents_as_decimal(line.grossCents), invoice.currency));
    }
    lines.push_back(text::format("  net {}  VAT {}  gross {} {}", format_cents_as_decimal(invoice.netCents),
                                 format_cents_as_decimal(invoice.vatCents),
                                 format_cents_as_decimal(invoice.grossCents), invoice.currency));
    // The bracketed word is the source of the payment state, kept beside it so that a reader can
    // tell how the state came to be set.
    lines.push_back(text::format("  payment: {} ({})", json::wire_word(invoice.paymentState),
                                 json::wire_word(invoice.paymentStateSource)));
    if (invoice.voidReason) lines.push_back(text::format("  voided: {}", *invoice.voidReason));
    return text::join(lines, "\n");
}

Text render_invoice_state_line(const api::BillingInvoiceData& invoice) {
    return text::format("{} is {}, gross {} {}.", invoice.number, json::wire_word(invoice.state),
                        format_cents_as_decimal(invoice.grossCents), invoice.currency);
}

}  // namespace harbrix::billing
