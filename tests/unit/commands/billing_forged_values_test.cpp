// A value that carries a carriage return and a line feed, set into a row of the billing texts (a
// listing, a padded column, a document, the outcomes of writes): a terminal shows its controls
// as escapes inside that row, so it cannot pass for a row of its own; a pipe gets its bytes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/billing/cost_basis_text.hpp"
#include "commands/billing/exports.hpp"
#include "commands/billing/invoice_text.hpp"
#include "commands/billing/refunds.hpp"
#include "commands/billing/text_blocks.hpp"
#include "model/billing/cost_basis.hpp"
#include "model/billing/documents.hpp"
#include "model/billing/export_profiles.hpp"
#include "model/billing/invoice_pages.hpp"
#include "model/billing/ledger.hpp"
#include "model/billing/refunds.hpp"
#include "output/answer.hpp"
#include "support/shown_text.hpp"
#include "support/test_context.hpp"
#include "unit/model/record_checks.hpp"
#include "write/outcome.hpp"

namespace harbrix::billing {
namespace billing_forged_values_test {
namespace {

using testing::kEscaped;
using testing::kForged;

// Renders several billing texts with one hostile value in each and compares both the terminal form
// and the piped form. Each builder fills a record with little more than its text needs, puts the
// shared forged value in one place and returns a Text, not a string, so the choice between escapes
// and raw bytes is still open when the table at the end checks it. The cost basis cases share one
// parsed record, and differ in whether the forged value sits in the record or in the description
// of the write.
Text documents_with_forged_number() {
    api::BillingInvoiceSummaryData document;
    document.number = kForged;
    document.invoiceDate = "2025-01-31";
    document.state = api::BillingDocumentState::issued;
    document.grossCents = 114999;
    document.currency = "ZAR";
    document.paymentState = api::BillingPaymentState::paid;
    document.uuid = "u-1";
    return render_billing_documents({document, document});
}

// The forged value goes into the padded type column, so this case tests the computed width as well
// as the escaping. The receivable, held credit and refundable amounts are left unset and are
// expected as 0.00.
Text statement_with_forged_entry_type() {
    api::BillingAccountStatementData statement;
    statement.companySlug = "acme";
    statement.asOf = "2025-02-01T00:00:00Z";
    statement.openingCents = 100;
    statement.closingCents = 200;
    api::BillingAccountStatementRowData row;
    row.effectiveDate = "2025-01-15T08:00:00Z";
    row.entryType = kForged;
    row.amountCents = 12345;
    row.description = "Top-up";
    statement.rows = {row};
    return render_account_statement(statement);
}

Text invoice_with_forged_customer() {
    api::BillingInvoiceData invoice;
    invoice.number = "INV-1";
    invoice.invoiceDate = "2026-12-01";
    invoice.state = api::BillingDocumentState::issued;
    invoice.dueDate = "2026-12-15";
    invoice.taxPointOn = "2026-11-30";
    invoice.currency = "ZAR";
    invoice.grossCents = 100;
    invoice.paymentState = api::BillingPaymentState::unpaid;
    invoice.paymentStateSource = api::BillingPaymentStateSource::collecting;
    // The customer is optional and starts out empty, so it has to be created before its name can
    // be assigned.
    invoice.customer.emplace();
    invoice.customer->name = kForged;
    return render_billing_invoice(invoice);
}

// Here the value lands in the middle of a sentence, with a full stop right after it, so the text
// that follows must continue on the same line on a terminal.
Text settled_refund_with_forged_reference() {
    api::BillingRefundData refund;
    refund.uuid = "r-1";
    refund.status = "settled";
    refund.providerRefundReference = kForged;
    return render_refund_outcome_text("settled", refund);
}

// Reads a complete record from JSON, which the callers then use as it is or alter in one field.
// The body names a start but no end, which is why the expected range runs to open.
api::BillingProductCostBasisData cost_basis() {
    auto basis = record_checks::read_body<api::BillingProductCostBasisData>(
        R"({"capacityUnits":8,"currency":"ZAR","effectiveFrom":"2025-03-04T09:30:05.5+02:00",)"
        R"("fxCents":400,"observedOn":"2025-02-28T23:30:00-02:00","packageKey":"mhu-standard",)"
        R"("payingUnits":6,"paymentFeeCents":900,"product":"MHU","reservedUnits":1,)"
        R"("setupAmountCents":0,"sourceReference":"Supplier list 9","supplierAmountCents":4200,)"
        R"("supplierCurrency":"ZAR","supportCents":250000,"trafficCents":1500,"uuid":"cb-1"})");
    // ASSERT_TRUE would not compile here, because it returns without a value from a function that
    // must return a record. A failed parse therefore marks the test as failed and carries on with
    // an empty record.
    EXPECT_TRUE(basis);
    return basis ? *basis : api::BillingProductCostBasisData{};
}

// The uuid is replaced after parsing, so the forged value reaches the result line through the
// record while the description stays plain.
Text cost_basis_written_with_forged_uuid() {
    auto basis = cost_basis();
    basis.uuid = kForged;
    return render_cost_basis_write_text(
        CostBasisWriteOutcome::sent(testing::laid_out_context(), "End it.", basis));
}

// A value in a description: its line feed is a value's, whoever typed it.
Text cost_basis_written_under_a_forged_description() {
    // Formatting into a Text keeps the argument distinct from the template around it. If the
    // description were joined into a plain string first, the value's line feed could no longer be
    // told from one in the template.
    const Text description = text::format("End {}.", kForged);
    return render_cost_basis_write_text(
        CostBasisWriteOutcome::sent(testing::laid_out_context(), description, cost_basis()),
        description);
}

// A description laid out of its own lines keeps them; only the value in it is escaped.
Text cost_basis_dry_run_with_a_forged_value_in_its_lines() {
    // The line feed written in the template remains a real line break in both forms, while the one
    // inside the argument is escaped on a terminal. A dry run has no record to show, so the
    // description and the closing note make up the whole text.
    const Text description = text::format("Record a basis for {}.\n  read from {}", kForged, "list");
    return render_cost_basis_write_text(CostBasisWriteOutcome::dry_run(description),
                                        description);
}

// The write answer holds more than text, and just its text member is compared here.
Text export_profile_saved_with_forged_name() {
    api::BillingExportProfileData profile;
    profile.name = kForged;
    profile.uuid = "p-1";
    profile.revision = 3;
    return render_export_profile_write_answer(WriteOutcome<api::BillingExportProfileData>::sent(
                                                  testing::laid_out_context(), "Save it.", profile))
        .text;
}

TEST(BillingForgedValues, AValueStaysInItsRowOnATerminalAndPassesWholeOnAPipe) {
    // None of these lines holds the forged value, so the terminal and piped expectations share
    // them. The opening 100 and closing 200 cents show as 1.00 and 2.00.
    const std::string head_of_statement =
        "acme account as of 2025-02-01T00:00:00Z\n"
        "  opening 1.00 \u00b7 closing 2.00\n"
        "  receivable 0.00 \u00b7 held credit 0.00 \u00b7 refundable 0.00\n";
    const std::string invoice_around = "INV-1  2026-12-01  issued\n  due 2026-12-15  tax point 2026-11-30\n  to ";
    const std::string invoice_after = "\n  net 0.00  VAT 0.00  gross 1.00 ZAR\n  payment: unpaid (collecting)";
    const std::string settled_before =
        "Return r-1 is settled.\nThe money is posted out against the payment that paid us, recorded with provider "
        "refund reference ";
    const std::string settled_after =
        ".\nThis recorded a reference an operator supplied; it did not verify the return with the provider.";
    // The start 09:30:05.5+02:00 in the record is shown without the leading zero of its hour and
    // with seconds in its offset, as 9:30:05.5 +02:00:00.
    const std::string covers = " now covers 2025-03-04 9:30:05.5 +02:00:00 \u2192 open.";
    // Each row gives a label, the Text, the terminal form and then the piped form. In the padded
    // column, 123.45 is six wide and takes eight blanks to fill 14. With the separating space that
    // makes 5 + 1 + 8 blanks after the escaped value and 7 + 1 + 8 after the raw one, so the
    // amounts line up in either form.
    const std::vector<testing::ShownText> cases = {
        {"a listing", documents_with_forged_number(),
         "  " + kEscaped + "  2025-01-31  issued  gross 1149.99 ZAR  paid  u-1\n  " + kEscaped +
             "  2025-01-31  issued  gross 1149.99 ZAR  paid  u-1",
         "  " + kForged + "  2025-01-31  issued  gross 1149.99 ZAR  paid  u-1\n  " + kForged +
             "  2025-01-31  issued  gross 1149.99 ZAR  paid  u-1"},
        // The type column pads to 20 by what each shows: fifteen columns escaped, thirteen as
        // bytes; then a space and the amount right-aligned in 14.
        {"a padded column", statement_with_forged_entry_type(),
         head_of_statement + "  2025-01-15  " + kEscaped + std::string(5 + 1 + 8, ' ') + "123.45  Top-up",
         head_of_statement + "  2025-01-15  " + kForged + std::string(7 + 1 + 8, ' ') + "123.45  Top-up"},
        {"a document", invoice_with_forged_customer(), invoice_around + kEscaped + invoice_after,
         invoice_around + kForged + invoice_after},
        {"a write's paragraph", settled_refund_with_forged_reference(), settled_before + kEscaped + settled_after,
         settled_before + kForged + settled_after},
        {"a write's result line", cost_basis_written_with_forged_uuid(),
         "End it.\nCost basis " + kEscaped + covers, "End it.\nCost basis " + kForged + covers},
        {"a write's description", cost_basis_written_under_a_forged_description(),
         "End " + kEscaped + ".\nCost basis cb-1" + covers, "End " + kForged + ".\nCost basis cb-1" + covers},
        {"a description of lines", cost_basis_dry_run_with_a_forged_value_in_its_lines(),
         "Would: Record a basis for " + kEscaped + ".\n  read from list\nNothing was sent (--dry-run).",
         "Would: Record a basis for " + kForged + ".\n  read from list\nNothing was sent (--dry-run)."},
        {"a write answer", export_profile_saved_with_forged_name(),
         "Save it.\nExport profile " + kEscaped + " (p-1) saved at revision 3.",
         "Save it.\nExport profile " + kForged + " (p-1) saved at revision 3."},
    };
    testing::expect_shown_texts(cases);
}

}  // namespace
}  // namespace billing_forged_values_test
}  // namespace harbrix::billing
