/*
 * Turns billing data from the API into the text blocks that the billing commands print. The larger
 * renderers collect lines in a vector and join them with newlines, so the result has no trailing
 * newline; the timeline instead appends to a vector its caller owns, which lets a heading and a
 * footer share one list. Nothing here calls the API or sorts its input: rows appear in the order
 * they are given. Lists that may be empty get a sentence in their place, and absent optional
 * values are left out or shown as unknown.
 */
#include "commands/billing/text_blocks.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "clock/timestamp.hpp"
#include "core/utf8.hpp"
#include "json/record.hpp"
#include "output/money.hpp"
#include "output/text.hpp"

namespace harbrix::billing {
namespace billing_text_blocks {
namespace {

constexpr Layout kDot = " \u00b7 ";

// Pairs each issue with its cause and the remedy, worded to follow the colon in the problem line.
// The views point at string literals, so they stay valid after the return.
std::string_view problem_explanation(api::BillingCostAssessmentIssue problem) {
    using api::BillingCostAssessmentIssue;
    switch (problem) {
        case BillingCostAssessmentIssue::missing:
            return "no cost basis covers this instant, so record one for this product and "
                   "package key";
        case BillingCostAssessmentIssue::stale:
            return "the supplier figure is older than the platform's bound, so re-observe it";
        case BillingCostAssessmentIssue::currency_unsupported:
            return "the recorded currency is not one this platform sells in, so correct it";
        case BillingCostAssessmentIssue::currency_mismatch:
            return "the recorded currency is not the one every price is written in, so record "
                   "the basis in the price book's currency";
        case BillingCostAssessmentIssue::supplier_fx_rate_missing:
            return "the supplier figure is in another currency and no rate was recorded, so "
                   "record the rate";
    }
    // Reached only by a value outside the listed issues, which then prints its word with no
    // explanation. Leaving out a default case lets a compiler that checks switches over enums
    // point out a newly added issue.
    return {};
}

// Written by hand because std::to_string has no 128-bit overload. Digits come out lowest first, so
// 120 is collected as "021" and then reversed. The loop tests after its first pass, so zero gives
// "0" and not an empty string.
std::string unsigned_decimal(unsigned __int128 value) {
    std::string digits;
    do {
        digits.push_back(static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    std::reverse(digits.begin(), digits.end());
    return digits;
}

}  // namespace
}  // namespace billing_text_blocks

Text render_account_statement(const api::BillingAccountStatementData& statement) {
    using namespace billing_text_blocks;
    std::vector<Text> lines;
    Text head = text::format("{} account as of {}", statement.companySlug, statement.asOf);
    if (statement.from) head += text::format(" from {}", *statement.from);
    lines.push_back(std::move(head));
    lines.push_back(text::format("  opening {}{}closing {}", format_cents_as_decimal(statement.openingCents), kDot,
                                 format_cents_as_decimal(statement.closingCents)));
    lines.push_back(text::format("  receivable {}{}held credit {}{}refundable {}",
                                 format_cents_as_decimal(statement.grossReceivableCents), kDot,
                                 format_cents_as_decimal(statement.heldCreditCents), kDot,
                                 format_cents_as_decimal(statement.refundableCents)));
    // The note stands in for the rows only; the opening, closing and credit figures above it are
    // printed either way.
    if (statement.rows.empty()) {
        lines.push_back("  no account movements in this statement");
    }
    for (const auto& row : statement.rows) {
        // The entry type is padded to 20 characters and the amount is right-aligned in 14, which
        // lines the amounts up. These are minimum widths: a longer value is not cut but pushes the
        // rest of its row to the right.
        lines.push_back(text::format("  {}  {:<20} {:>14}  {}", date_part_of_timestamp(row.effectiveDate),
                                     row.entryType, format_cents_as_decimal(row.amountCents), row.description));
    }
    return text::join(lines, "\n");
}

// Appends one multi-line block per return and leaves the lines already present alone. An empty
// list adds nothing, so a caller that wants a message for that case must add it.
void render_billing_refund_timeline(std::vector<Text>& lines, const std::vector<api::BillingRefundData>& refunds) {
    for (const auto& refund : refunds) {
        Text block = text::format("  {}  {}  {}\n    {}", refund.uuid, refund.status,
                                  format_currency_amount(refund.amountCents, refund.currency), refund.reason);
        block += text::format("\n    asked {}", date_part_of_timestamp(refund.requestedAt));
        // The two dates are tested separately, so a return that has a settled date but no
        // submitted one still shows the settled date.
        if (refund.submittedAt) block += text::format(", submitted {}", date_part_of_timestamp(*refund.submittedAt));
        if (refund.settledAt) block += text::format(", settled {}", date_part_of_timestamp(*refund.settledAt));
        block += text::format("  to the payment that paid us ({})", refund.originalTransactionMasked);
        if (refund.providerRefundReference) {
            block += text::format("\n    provider refund reference {}", *refund.providerRefundReference);
        }
        lines.push_back(std::move(block));
    }
}

Text render_company_refunds(std::string_view company, const std::vector<api::BillingRefundData>& refunds) {
    std::vector<Text> lines;
    // The heading promises newest first, but the rows are not sorted here, so the caller must pass
    // them in that order.
    lines.push_back(text::format("Returns recorded for {}, newest first.", company));
    if (refunds.empty()) {
        lines.push_back("  No return is recorded for this company.");
    }
    render_billing_refund_timeline(lines, refunds);
    // The hint is added even when no return is recorded.
    lines.push_back(
        "Record an outcome with `billing refund submit|settle|refuse|unknown --company <slug> "
        "--refund <uuid>`. Only settle posts money back; unknown keeps the reservation.");
    return text::join(lines, "\n");
}

Text render_billing_documents(const std::vector<api::BillingInvoiceSummaryData>& documents) {
    if (documents.empty()) return "No document has been issued.";
    std::vector<Text> lines;
    for (const auto& document : documents) {
        // Any payment state other than paid prints as unpaid, so this column cannot tell the other
        // states apart.
        lines.push_back(text::format("  {}  {}  {}  gross {} {}  {}  {}", document.number, document.invoiceDate,
                                     json::wire_word(document.state), format_cents_as_decimal(document.grossCents),
                                     document.currency,
                                     document.paymentState == api::BillingPaymentState::paid ? "paid" : "unpaid",
                                     document.uuid));
    }
    return text::join(lines, "\n");
}

Text render_refund_request_line(const api::BillingRefundData& refund) {
    return text::format("{} asked for on {}, going back to the payment that paid us ({})",
                        format_currency_amount(refund.amountCents, refund.currency),
                        date_part_of_timestamp(refund.requestedAt), refund.originalTransactionMasked);
}

// Returns separate lines, not joined text, so the caller can place them inside a larger block. The
// result is never empty: no problems yields the single usable line.
std::vector<Text> render_cost_basis_problems(const std::vector<api::BillingCostAssessmentIssue>& problems) {
    using namespace billing_text_blocks;
    std::vector<Text> lines;
    for (const auto problem : problems) {
        lines.push_back(text::format("  PROBLEM {}: {}", json::wire_word(problem), problem_explanation(problem)));
    }
    if (lines.empty()) lines.push_back("  usable: nothing about this basis blocks a sale.");
    return lines;
}

// A missing amount reads "unknown", while a recorded zero is formatted as an amount, so the two
// stay distinct.
std::string format_optional_currency_amount(std::optional<std::int64_t> cents,
                                            std::string_view currency) {
    if (!cents) return "unknown";
    return format_currency_amount(*cents, currency);
}

// Takes hundredths of a percent, so 1250 stands for 12.5 percent. As with amounts, a missing value
// is not shown as zero.
std::string format_optional_percent(std::optional<std::int64_t> hundredths) {
    if (!hundredths) return "unknown";
    // Hundredths of a percent split like cents: exact for every value, the most negative too.
    return format_cents_as_decimal(*hundredths) + "%";
}

// Shows the total followed by the number of blocks, so 3 blocks of 100 GB read "300 GB in 3
// block(s)".
std::string render_storage_blocks_size(std::uint64_t block_count, std::uint64_t block_size_gb) {
    using namespace billing_text_blocks;
    // Both factors are widened before multiplying, because a 64-bit product would wrap for large
    // inputs. The product of two 64-bit values always fits in 128 bits, so the total is exact.
    const unsigned __int128 total =
        static_cast<unsigned __int128>(block_count) * static_cast<unsigned __int128>(block_size_gb);
    return fmt::format("{} GB in {} block(s)", unsigned_decimal(total), block_count);
}

}  // namespace harbrix::billing
