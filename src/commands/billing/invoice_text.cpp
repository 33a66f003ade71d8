#include "commands/billing/invoice_text.hpp"

#include <fmt/format.h>

#include <vector>

#include "json/record.hpp"
#include "output/money.hpp"
#include "output/terminal_text.hpp"

namespace harbrix::billing {

std::string render_billing_invoice(const api::BillingInvoiceData& invoice) {
    std::vector<std::string> lines;
    lines.push_back(fmt::format("{}  {}  {}", inline_value(invoice.number), inline_value(invoice.invoiceDate),
                                json::wire_word(invoice.state)));
    lines.push_back(
        fmt::format("  due {}  tax point {}", inline_value(invoice.dueDate), inline_value(invoice.taxPointOn)));
    if (invoice.customer) lines.push_back(fmt::format("  to {}", inline_value(invoice.customer->name)));
    for (const auto& line : invoice.lines) {
        lines.push_back(fmt::format("  {}  {}  {} {}", line.lineNumber, inline_value(line.description),
                                    format_cents_as_decimal(line.grossCents), inline_value(invoice.currency)));
    }
    lines.push_back(fmt::format("  net {}  VAT {}  gross {} {}", format_cents_as_decimal(invoice.netCents),
                                format_cents_as_decimal(invoice.vatCents), format_cents_as_decimal(invoice.grossCents),
                                inline_value(invoice.currency)));
    lines.push_back(fmt::format("  payment: {} ({})", json::wire_word(invoice.paymentState),
                                json::wire_word(invoice.paymentStateSource)));
    if (invoice.voidReason) lines.push_back(fmt::format("  voided: {}", inline_value(*invoice.voidReason)));
    return fmt::format("{}", fmt::join(lines, "\n"));
}

std::string render_invoice_state_line(const api::BillingInvoiceData& invoice) {
    return fmt::format("{} is {}, gross {} {}.", inline_value(invoice.number), json::wire_word(invoice.state),
                       format_cents_as_decimal(invoice.grossCents), inline_value(invoice.currency));
}

}  // namespace harbrix::billing
