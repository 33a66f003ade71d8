// The hand-written texts of the collection and return commands: an invoice's position line, the
// tally and text of the returns one request recorded, and the paragraph after each recorded
// outcome.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "commands/billing/collection_reads.hpp"
#include "commands/billing/refunds.hpp"
#include "model/billing/collection.hpp"
#include "model/billing/refunds.hpp"
#include "output/money.hpp"
#include "support/shown_text.hpp"

namespace harbrix::billing {
namespace billing_collection_texts_test {
namespace {

api::BillingRefundData refund(const char* uuid, const char* status) {
    api::BillingRefundData value;
    value.uuid = uuid;
    value.status = status;
    value.amountCents = 123450;
    value.currency = "ZAR";
    value.reason = "Double charge";
    value.requestedAt = "2025-03-04T09:00:00Z";
    value.originalTransactionMasked = "tx-****12";
    return value;
}

TEST(CollectionPositionLine, CentsStayWholeAndOnlyAPresentReasonBlocks) {
    const struct {
        std::int64_t payable;
        std::int64_t allocated;
        api::BillingCollectionPosition position;
        std::optional<std::string> blocked;
        std::string line;
    } cases[] = {
        {11500, 0, api::BillingCollectionPosition::scheduled, std::nullopt,
         "INV-7: scheduled; payable 11500 ZAR, allocated 0."},
        {-1250, 300, api::BillingCollectionPosition::not_enrolled, std::nullopt,
         "INV-7: not_enrolled; payable -1250 ZAR, allocated 300."},
        {100, 100, api::BillingCollectionPosition::refused, "Card expired",
         "INV-7: refused; payable 100 ZAR, allocated 100. Blocked: Card expired"},
        {5, 0, api::BillingCollectionPosition::not_collected, "", "INV-7: not_collected; payable 5 ZAR, allocated 0. Blocked: "},
    };
    for (const auto& c : cases) {
        api::BillingInvoiceCollectionPositionData position;
        position.number = "INV-7";
        position.currency = "ZAR";
        position.payableCents = c.payable;
        position.allocatedCents = c.allocated;
        position.grossCents = 999999;
        position.position = c.position;
        position.blockedReason = c.blocked;
        EXPECT_EQ(render_invoice_collection_position_line(position), c.line);
    }
}

TEST(RequestedRefunds, TallyKeepsTheOrderOfFirstAppearanceAndComparesExactly) {
    const struct {
        std::vector<api::BillingRefundData> refunds;
        std::string tally;
    } cases[] = {
        {{}, ""},
        {{refund("a", "requested")}, "1 requested"},
        {{refund("a", "requested"), refund("b", "submitted"), refund("c", "requested")}, "2 requested, 1 submitted"},
        {{refund("a", "settled"), refund("b", "Settled"), refund("c", "settled")}, "2 settled, 1 Settled"},
    };
    for (const auto& c : cases) EXPECT_EQ(tally_refund_statuses(c.refunds), c.tally);
}

TEST(RequestedRefunds, TextOfNoneOneAndSeveralReturns) {
    EXPECT_EQ(render_requested_refunds({}),
              "0 return(s) recorded: :\n"
              "An operator records the outcome; a client cannot, and the money goes back to where it came from.");
    EXPECT_EQ(render_requested_refunds({refund("r-1", "requested")}),
              "1 return(s) recorded: 1 requested:\n"
              "  r-1  requested  ZAR 1 234.50\n"
              "    Double charge\n"
              "    asked 2025-03-04  to the payment that paid us (tx-****12)\n"
              "An operator records the outcome; a client cannot, and the money goes back to where it came from.");
    const std::string two =
        testing::piped(render_requested_refunds({refund("r-1", "requested"), refund("r-2", "requested")}));
    EXPECT_EQ(two.substr(0, two.find('\n')), "2 return(s) recorded: 2 requested:");
    EXPECT_NE(two.find("    asked 2025-03-04  to the payment that paid us (tx-****12)\n"
                       "The amount spanned more than one payment, so each return follows the receipt it was taken "
                       "from.\nAn operator records the outcome;"),
              std::string::npos)
        << two;
}

TEST(RefundOutcomeText, EachWordHasItsParagraphUnderTheAnswersOwnStatus) {
    auto with_reference = refund("r-1", "settled");
    with_reference.providerRefundReference = "PR-9";
    const struct {
        const char* word;
        api::BillingRefundData refund;
        std::string text;
    } cases[] = {
        {"submitted", refund("r-1", "submitted"),
         "Return r-1 is submitted.\nThe amount is reserved, so no other application or return can spend it. Nothing "
         "has gone back yet: the provider operation is performed outside this command."},
        {"settled", with_reference,
         "Return r-1 is settled.\nThe money is posted out against the payment that paid us, recorded with provider "
         "refund reference PR-9.\nThis recorded a reference an operator supplied; it did not verify the return with "
         "the provider."},
        {"settled", refund("r-1", "settled"),
         "Return r-1 is settled.\nThe money is posted out against the payment that paid us.\nThis recorded a "
         "reference an operator supplied; it did not verify the return with the provider."},
        {"refused", refund("r-1", "failed"),
         "Return r-1 is failed.\nThe reservation is released, so those cents can be spent again, and the liability "
         "remains."},
        {"unknown", refund("r-1", "settled"),
         "Return r-1 is settled.\nThe reservation is retained, not released: money may have moved, so those cents "
         "stay out of circulation.\nDo not send this return again before reconciling it."},
        {"Submitted", refund("r-1", "x"),
         "Return r-1 is x.\nThe reservation is retained, not released: money may have moved, so those cents stay "
         "out of circulation.\nDo not send this return again before reconciling it."},
    };
    for (const auto& c : cases) EXPECT_EQ(render_refund_outcome_text(c.word, c.refund), c.text) << c.word;
}

TEST(RandAmount, WholeUnitsAndTwoDigitCents) {
    EXPECT_EQ(format_cents_as_rand(1250), "12.50 rand");
    EXPECT_EQ(format_cents_as_rand(5), "0.05 rand");
    EXPECT_EQ(format_cents_as_rand(100000), "1000.00 rand");
}

}  // namespace
}  // namespace billing_collection_texts_test
}  // namespace harbrix::billing
