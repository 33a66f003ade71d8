// The text of one invoice document and the one line an invoice write answers with.

#include <gtest/gtest.h>

#include <string>

#include "commands/billing/invoice_text.hpp"
#include "support/shown_text.hpp"

namespace harbrix {
namespace billing_invoice_text_test {
namespace {

using api::BillingInvoiceData;

// Checks the text of a whole invoice and the single line that states its number, state and gross.
// The tests start from this one issued, unpaid invoice, which has no customer, lines or void
// reason, and change only what they are about. Amounts are set in cents and expected in major
// units with two decimals.
BillingInvoiceData make_invoice() {
    BillingInvoiceData invoice;
    invoice.number = "INV-2026-000123";
    invoice.invoiceDate = "2026-12-01";
    invoice.state = api::BillingDocumentState::issued;
    invoice.dueDate = "2026-12-15";
    invoice.taxPointOn = "2026-11-30";
    invoice.currency = "ZAR";
    invoice.netCents = 107350;
    invoice.vatCents = 16102;
    invoice.grossCents = 123456;
    invoice.paymentState = api::BillingPaymentState::unpaid;
    invoice.paymentStateSource = api::BillingPaymentStateSource::collecting;
    return invoice;
}

// Sets no currency, though the expected lines end in ZAR as the invoice does.
api::BillingDocumentLineData make_line(std::int64_t number, std::string description, std::int64_t gross) {
    api::BillingDocumentLineData line;
    line.lineNumber = number;
    line.description = std::move(description);
    line.grossCents = gross;
    return line;
}

TEST(RenderBillingInvoice, WithoutCustomerLinesOrVoidReason) {
    EXPECT_EQ(billing::render_billing_invoice(make_invoice()),
              "INV-2026-000123  2026-12-01  issued\n"
              "  due 2026-12-15  tax point 2026-11-30\n"
              "  net 1073.50  VAT 161.02  gross 1234.56 ZAR\n"
              "  payment: unpaid (collecting)");
}

TEST(RenderBillingInvoice, EveryKindOfLine) {
    BillingInvoiceData invoice = make_invoice();
    // The enumerator has a trailing underscore because void is a C++ keyword; the text still reads
    // void.
    invoice.state = api::BillingDocumentState::void_;
    invoice.customer.emplace();
    invoice.customer->name = "Acme Traders CC";
    // Numbering starts at 3, so the text must print the stored number and not the position. The
    // amounts cover 5 cents as 0.05 and a negative -250 as -2.50.
    invoice.lines = {make_line(3, "Backups", 11500), make_line(4, "Small", 5), make_line(5, "Credit", -250)};
    invoice.paymentState = api::BillingPaymentState::paid;
    invoice.paymentStateSource = api::BillingPaymentStateSource::manual;
    invoice.voidReason = "Issued twice";
    EXPECT_EQ(billing::render_billing_invoice(invoice),
              "INV-2026-000123  2026-12-01  void\n"
              "  due 2026-12-15  tax point 2026-11-30\n"
              "  to Acme Traders CC\n"
              "  3  Backups  115.00 ZAR\n"
              "  4  Small  0.05 ZAR\n"
              "  5  Credit  -2.50 ZAR\n"
              "  net 1073.50  VAT 161.02  gross 1234.56 ZAR\n"
              "  payment: paid (manual)\n"
              "  voided: Issued twice");
}

TEST(RenderBillingInvoice, AnEmptyVoidReasonStillGivesItsLine) {
    BillingInvoiceData invoice = make_invoice();
    // An empty reason is still a present one. The state stays issued, so the line follows from the
    // member and not from the state.
    invoice.voidReason = "";
    const std::string text = testing::piped(billing::render_billing_invoice(invoice));
    // Takes what comes after the last line feed, which is the final line.
    EXPECT_EQ(text.substr(text.rfind('\n') + 1), "  voided: ");
}

TEST(RenderInvoiceStateLine, NumberStateAndGross) {
    BillingInvoiceData invoice = make_invoice();
    // Integer division of -5 by 100 gives 0, which has no sign, so this amount shows that the
    // minus survives when the whole part is zero.
    invoice.grossCents = -5;
    EXPECT_EQ(billing::render_invoice_state_line(invoice), "INV-2026-000123 is issued, gross -0.05 ZAR.");
}

}  // namespace
}  // namespace billing_invoice_text_test
}  // namespace harbrix
