// The text blocks several billing answers share, compared whole, empty forms included.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "commands/billing/text_blocks.hpp"
#include "support/shown_text.hpp"

namespace harbrix::billing {
namespace billing_text_blocks_test {
namespace {

// The running balance and the source uuid are filled with values that appear in no expected text.
// Since the tests compare the whole block, a renderer that began to print either would fail.
api::BillingAccountStatementRowData row(const char* date, const char* type, std::int64_t cents,
                                        const char* description) {
    api::BillingAccountStatementRowData value;
    value.effectiveDate = date;
    value.entryType = type;
    value.amountCents = cents;
    value.description = description;
    value.runningBalanceCents = 999;
    value.sourceUuid = "never-shown";
    return value;
}

// Turns each Text into the plain string that piped output would have, so a list of lines can be
// compared with a vector of strings and a mismatch prints readably.
std::vector<std::string> piped_lines(const std::vector<Text>& lines) {
    std::vector<std::string> shown;
    for (const Text& line : lines) shown.push_back(testing::piped(line));
    return shown;
}

// The base statement has neither a start date nor rows, so it is the empty form as it stands. The
// closing balance of -5 cents checks that the sign survives when the whole part is zero: -0.05,
// not 0.05.
api::BillingAccountStatementData statement() {
    api::BillingAccountStatementData value;
    value.companySlug = "acme";
    value.asOf = "2025-02-01T00:00:00Z";
    value.currency = "ZAR";
    value.openingCents = 100000;
    value.closingCents = -5;
    value.grossReceivableCents = 123456;
    value.heldCreditCents = 0;
    value.refundableCents = 2500;
    return value;
}

TEST(BillingTextBlocks, AccountStatement) {
    auto empty = statement();
    EXPECT_EQ(render_account_statement(empty),
              "acme account as of 2025-02-01T00:00:00Z\n"
              "  opening 1000.00 · closing -0.05\n"
              "  receivable 1234.56 · held credit 0.00 · refundable 25.00\n"
              "  no account movements in this statement");

    auto full = statement();
    // Setting the start adds " from 2025-01-01" to the first line; without it that part is left
    // out altogether.
    full.from = "2025-01-01";
    // A timestamp is cut to its first ten bytes, the date, and a shorter value such as "2025"
    // stays as it is. In "2025-01-3é…" the tenth byte is the first half of é, so a cut there would
    // break the character and the value is shown whole. An overlong type or amount pushes the rest
    // of its line along and is not shortened. The amount is written as a subtraction because
    // 9223372036854775808 does not fit a signed 64-bit literal.
    full.rows = {
        row("2025-01-31T08:00:00Z", "invoice", 114999, "Invoice INV-7"),
        row("2025-01-31", "credit_note_applied_long", -5, "Credit"),
        row("2025", "payment", -9223372036854775807 - 1, "Odd"),
        row("2025-01-3é…", "réception", 1, "Cut only on a character"),
    };
    EXPECT_EQ(render_account_statement(full),
              "acme account as of 2025-02-01T00:00:00Z from 2025-01-01\n"
              "  opening 1000.00 · closing -0.05\n"
              "  receivable 1234.56 · held credit 0.00 · refundable 25.00\n"
              "  2025-01-31  invoice                     1149.99  Invoice INV-7\n"
              "  2025-01-31  credit_note_applied_long          -0.05  Credit\n"
              "  2025  payment              -92233720368547758.08  Odd\n"
              "  2025-01-3é…  réception                      0.01  Cut only on a character");
}

// A refund just requested: the submitted and settled dates and the provider reference are left
// unset, and the text then leaves out their parts. A test sets them to move the refund further on.
api::BillingRefundData refund(const char* uuid) {
    api::BillingRefundData value;
    value.uuid = uuid;
    value.status = "requested";
    value.amountCents = 123450;
    value.currency = "ZAR";
    value.reason = "Double charge";
    value.requestedAt = "2025-03-04T09:10:11Z";
    value.originalTransactionMasked = "tx-****12";
    return value;
}

TEST(BillingTextBlocks, CompanyRefunds) {
    // With no refunds the heading and the closing instructions still stand around the line that
    // says so.
    EXPECT_EQ(render_company_refunds("acme", {}),
              "Returns recorded for acme, newest first.\n"
              "  No return is recorded for this company.\n"
              "Record an outcome with `billing refund submit|settle|refuse|unknown --company "
              "<slug> --refund <uuid>`. Only settle posts money back; unknown keeps the "
              "reservation.");

    // Each date that is set joins the "asked" line in order, cut to the day, and the provider
    // reference gets a line of its own. 123450 cents is shown as 1 234.50, with a space between
    // the thousands.
    auto settled = refund("r-2");
    settled.status = "settled";
    settled.submittedAt = "2025-03-05T10:00:00Z";
    settled.settledAt = "2025-03-06";
    settled.providerRefundReference = "PR-9";
    // The API's order stands: the later request is not moved up.
    EXPECT_EQ(render_company_refunds("acme", {refund("r-1"), settled}),
              "Returns recorded for acme, newest first.\n"
              "  r-1  requested  ZAR 1 234.50\n"
              "    Double charge\n"
              "    asked 2025-03-04  to the payment that paid us (tx-****12)\n"
              "  r-2  settled  ZAR 1 234.50\n"
              "    Double charge\n"
              "    asked 2025-03-04, submitted 2025-03-05, settled 2025-03-06  to the payment "
              "that paid us (tx-****12)\n"
              "    provider refund reference PR-9\n"
              "Record an outcome with `billing refund submit|settle|refuse|unknown --company "
              "<slug> --refund <uuid>`. Only settle posts money back; unknown keeps the "
              "reservation.");

    std::vector<Text> lines = {"head"};
    // The call appends to the caller's lines: one refund adds one entry, and the head already
    // there stays first.
    render_billing_refund_timeline(lines, {refund("r-1")});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "head");
}

TEST(BillingTextBlocks, RefundRequestLine) {
    auto value = refund("r-1");
    value.amountCents = 1250;
    EXPECT_EQ(render_refund_request_line(value),
              "ZAR 12.50 asked for on 2025-03-04, going back to the payment that paid us "
              "(tx-****12)");
    // Text that is not a date passes through unchanged; the renderer does not refuse it or leave a
    // gap.
    value.requestedAt = "soon";
    EXPECT_EQ(render_refund_request_line(value),
              "ZAR 12.50 asked for on soon, going back to the payment that paid us (tx-****12)");
}

TEST(BillingTextBlocks, IssuedDocuments) {
    EXPECT_EQ(render_billing_documents({}), "No document has been issued.");

    api::BillingInvoiceSummaryData issued;
    issued.number = "INV-1";
    issued.invoiceDate = "2025-01-31";
    issued.state = api::BillingDocumentState::issued;
    issued.grossCents = 114999;
    issued.currency = "ZAR";
    issued.paymentState = api::BillingPaymentState::paid;
    issued.uuid = "u-1";
    // Copied from the issued invoice, so the two expected lines differ just in the fields changed
    // below. The state void_ is shown as "void"; the underscore is there because void is a C++
    // keyword.
    auto voided = issued;
    voided.number = "INV-2";
    voided.state = api::BillingDocumentState::void_;
    voided.grossCents = -5;
    voided.paymentState = api::BillingPaymentState::unpaid;
    voided.uuid = "u-2";
    EXPECT_EQ(render_billing_documents({issued, voided}),
              "  INV-1  2025-01-31  issued  gross 1149.99 ZAR  paid  u-1\n"
              "  INV-2  2025-01-31  void  gross -0.05 ZAR  unpaid  u-2");
}

TEST(BillingTextBlocks, CostBasisWords) {
    using api::BillingCostAssessmentIssue;
    // An empty list of issues means the basis is usable, and this is said in a line of its own
    // rather than by printing nothing.
    EXPECT_EQ(piped_lines(render_cost_basis_problems({})),
              std::vector<std::string>{"  usable: nothing about this basis blocks a sale."});
    // Each issue gives one line, in the order passed, with hyphens where the enumerator has
    // underscores, and with the remedy after the cause. A changed word in either part fails here.
    EXPECT_EQ(
        piped_lines(render_cost_basis_problems(
            {BillingCostAssessmentIssue::stale, BillingCostAssessmentIssue::missing,
             BillingCostAssessmentIssue::currency_unsupported,
             BillingCostAssessmentIssue::currency_mismatch,
             BillingCostAssessmentIssue::supplier_fx_rate_missing})),
        (std::vector<std::string>{
            "  PROBLEM stale: the supplier figure is older than the platform's bound, so "
            "re-observe it",
            "  PROBLEM missing: no cost basis covers this instant, so record one for this "
            "product and package key",
            "  PROBLEM currency-unsupported: the recorded currency is not one this platform "
            "sells in, so correct it",
            "  PROBLEM currency-mismatch: the recorded currency is not the one every price is "
            "written in, so record the basis in the price book's currency",
            "  PROBLEM supplier-fx-rate-missing: the supplier figure is in another currency and "
            "no rate was recorded, so record the rate"}));

    // An absent amount reads "unknown", which keeps it apart from a known zero.
    EXPECT_EQ(format_optional_currency_amount(std::nullopt, "ZAR"), "unknown");
    EXPECT_EQ(format_optional_currency_amount(123456, "ZAR"), "ZAR 1 234.56");

    struct Percent {
        std::optional<std::int64_t> hundredths;
        const char* text;
    };
    // The value counts hundredths of a percent, so 1250 is 12.50%. For -5 the whole part is 0,
    // which has no sign, so the minus must be written separately. The minimum has no positive
    // 64-bit counterpart, so plainly negating it would overflow.
    const Percent percents[] = {
        {std::nullopt, "unknown"},
        {1250, "12.50%"},
        {5, "0.05%"},
        {0, "0.00%"},
        {-5, "-0.05%"},
        {-1250, "-12.50%"},
        // Exact at the ends of the range, where a double would round.
        {std::numeric_limits<std::int64_t>::max(), "92233720368547758.07%"},
        {std::numeric_limits<std::int64_t>::min(), "-92233720368547758.08%"},
    };
    for (const auto& p : percents) {
        EXPECT_EQ(format_optional_percent(p.hundredths), p.text);
    }
}

TEST(BillingTextBlocks, StorageBlocksSizeIsTheExactProduct) {
    EXPECT_EQ(render_storage_blocks_size(3, 10), "30 GB in 3 block(s)");
    EXPECT_EQ(render_storage_blocks_size(0, 10), "0 GB in 0 block(s)");
    // The product of two 64-bit maxima needs nearly 128 bits, so it has to be computed wider than
    // its inputs.
    EXPECT_EQ(render_storage_blocks_size(18446744073709551615u, 18446744073709551615u),
              "340282366920938463426481119284349108225 GB in 18446744073709551615 block(s)");
    // 4294967296 is 2 to the power 32, and its square is 2 to the power 64, one more than 64 bits
    // can hold. A 64-bit product would wrap to 0 here.
    EXPECT_EQ(render_storage_blocks_size(4294967296u, 4294967296u),
              "18446744073709551616 GB in 4294967296 block(s)");
}

}  // namespace
}  // namespace billing_text_blocks_test
}  // namespace harbrix::billing
