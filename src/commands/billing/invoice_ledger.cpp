// The invoice verbs whose answer is not the invoice itself: the full credit (a credit note), the
// recorded payment state, and the write-off read and record.

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/billing_invoice.hpp"
#include "api/render_error.hpp"
#include "cli/tree/billing.hpp"
#include "clock/timestamp.hpp"
#include "commands/billing/billing_inputs.hpp"
#include "commands/billing/invoice.hpp"
#include "commands/billing/prologue.hpp"
#include "commands/billing/text_blocks.hpp"
#include "commands/common/kind_answer.hpp"
#include "core/failure.hpp"
#include "core/utf8.hpp"
#include "output/answer.hpp"
#include "output/money.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace billing_invoice_ledger {
namespace {

using api::BillingInvoiceWriteOffData;

// Names the subject in API failures for both the read and the record of a write-off, so the two
// report errors in the same words.
constexpr char kWriteOff[] = "the invoice write-off";

// The reason is kept for ever, so its bounds count what a reader sees: characters, not bytes.
constexpr std::size_t kWriteOffReasonMinimum = 5;
// Both bounds are inclusive. The refusal in run_billing_invoice_write_off_record spells out 5 and
// 512 by hand, so a change to either constant has to be made in that sentence too.
constexpr std::size_t kWriteOffReasonMaximum = 512;

}  // namespace
}  // namespace billing_invoice_ledger

// Checks both arguments, then hands run_gated_write three things: the sentence describing the
// write, a callback that sends it, and a callback that prints the outcome. The request is sent
// from inside the second callback alone, so nothing reaches the credit operation before the gate
// runs it.
Status run_billing_invoice_credit(platform::Context& context, const GlobalOptions& globals,
                                  const billing_invoice_args::Credit& args) {
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    HARBRIX_TRY(std::string uuid, billing::require_billing_argument("--uuid", args.uuid));
    HARBRIX_TRY(std::string reason, billing::require_billing_argument("--reason", args.reason));
    // The reason is copied into place rather than moved, because the description below still has
    // to quote it.
    const api::CreditBillingInvoiceRequest body{reason};
    return run_gated_write(
        context, globals,
        text::format("Issue a credit note against {} for its full value. The reason is printed on the credit note. "
                     "Reason: {}",
                     uuid, reason),
        [&]() -> Result<api::BillingCreditNoteData> {
            // The company and the invoice identifier fill the path in that order; the reason
            // travels in the body. The callback borrows open, uuid and body by reference, which
            // holds because they are locals of the function that is still waiting on
            // run_gated_write.
            auto note = client::call<operations::PlatformBillingInvoiceCredit>(open.client, {open.company, uuid}, {},
                                                                               &body);
            if (!note) return render_api_error(note.error(), "the invoice");
            return std::move(*note);
        },
        [&](const WriteOutcome<api::BillingCreditNoteData>& outcome) {
            // One converter serves JSON output and the other the text line. Both read the credit
            // note that came back, so the number, state and amount shown are the API's and not
            // figures derived from the arguments.
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "write", outcome,
                [](const api::BillingCreditNoteData& note) { return json::to_json_value(note); },
                [](const api::BillingCreditNoteData& note) {
                    return text::format("{} is {}, gross {} {}.", note.number, json::wire_word(note.state),
                                        format_cents_as_decimal(note.grossCents), note.currency);
                });
        });
}

// The command has no flag for a note, so the body is only the state.
Status run_billing_invoice_payment_state(platform::Context& context, const GlobalOptions& globals,
                                         const billing_invoice_args::PaymentState& args) {
    // Recording a payment state follows the same path as the credit: arguments first, then a
    // described write behind the gate.
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    HARBRIX_TRY(std::string uuid, billing::require_billing_argument("--uuid", args.uuid));
    // Exactly "paid" selects paid, and any other text selects unpaid. The comparison is
    // case-sensitive.
    const api::InvoicePaymentStateRequest body{
        std::nullopt, args.state == "paid" ? api::BillingPaymentState::paid : api::BillingPaymentState::unpaid};
    // The description takes its word from body.state, not from args.state, so the state being
    // confirmed is the one that will be sent.
    return run_gated_write(
        context, globals,
        text::format("Record {} as {}. This states what a person says happened; it takes no money and changes "
                     "nothing else.",
                     uuid, json::wire_word(body.state)),
        [&]() -> Result<api::BillingPaymentStateData> {
            auto state = client::call<operations::PlatformBillingPaymentStateMark>(open.client, {open.company, uuid},
                                                                                   {}, &body);
            if (!state) return render_api_error(state.error(), "the payment state");
            return std::move(*state);
        },
        [&](const WriteOutcome<api::BillingPaymentStateData>& outcome) {
            // The text line names the invoice by the number in the answer, where the description
            // could only use the identifier that was typed.
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "write", outcome,
                [](const api::BillingPaymentStateData& state) { return json::to_json_value(state); },
                [](const api::BillingPaymentStateData& state) {
                    return text::format("{} is recorded as {}.", state.invoiceNumber,
                                        json::wire_word(state.paymentState));
                });
        });
}

// The identifier goes out as typed, in the path and the text alike.
Status run_billing_invoice_write_off_show(platform::Context& context, const GlobalOptions& globals,
                                          const billing_invoice_args::write_off::Show& args) {
    using namespace billing_invoice_ledger;
    // A read changes nothing, so this verb calls the API directly and does not pass through
    // run_gated_write.
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    auto write_off =
        client::call<operations::PlatformBillingInvoiceShowWriteOff>(open.client, {open.company, args.uuid});
    if (!write_off) return render_api_error(write_off.error(), kWriteOff);
    // A reference avoids copying the record; write_off stays alive until the answer has been
    // printed.
    const BillingInvoiceWriteOffData& entry = *write_off;
    // The JSON value and the text are both built before the call, whichever mode is chosen, so a
    // field used by either one must be valid in both modes. The operator's reason comes last in
    // the text, where its length cannot push the amount, date or name out of place.
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("invoiceWriteOff", "writeOff", json::to_json_value(entry)),
                             text::format("{}: written off {} {} on {} by {}: {}", entry.invoiceNumber,
                                          format_cents_as_decimal(entry.amountCents), entry.currency,
                                          date_part_of_timestamp(entry.occurredAt), entry.actorName, entry.reason));
}

// Has one more check than the other writes here: the reason's length is tested before the gate, so
// a reason of the wrong size is refused without a confirmation or a request.
Status run_billing_invoice_write_off_record(platform::Context& context, const GlobalOptions& globals,
                                            const billing_invoice_args::write_off::Record& args) {
    using namespace billing_invoice_ledger;
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    HARBRIX_TRY(std::string reason, billing::require_billing_argument("--reason", args.reason));
    // Counted as the body will carry it: a byte that is not UTF-8 goes out as one U+FFFD.
    const std::size_t length = utf8::code_points(reason).size();
    // Four accented letters take eight bytes in UTF-8 but count as 4 here and are refused; 5 and
    // 512 characters pass, 513 does not.
    if (length < kWriteOffReasonMinimum || length > kWriteOffReasonMaximum) {
        return make_unusable_failure("--reason must contain between 5 and 512 characters.");
    }
    // Built from the same string that was just measured, so the length checked is the length of
    // the reason sent.
    const api::WriteOffBillingInvoiceRequest body{reason};
    return run_gated_write(
        context, globals,
        text::format("Write off invoice {} in {}: {}. This is irreversible.", args.uuid, open.company, reason),
        [&]() -> Result<BillingInvoiceWriteOffData> {
            // The invoice is identified by the path alone; the body holds nothing but the reason.
            auto recorded = client::call<operations::PlatformBillingInvoiceWriteOff>(
                open.client, {open.company, args.uuid}, {}, &body);
            if (!recorded) return render_api_error(recorded.error(), kWriteOff);
            return std::move(*recorded);
        },
        [&](const WriteOutcome<BillingInvoiceWriteOffData>& outcome) {
            // Prints the amount and the name from the recorded entry. The reason is left out of
            // the text line, since the description has already shown it, but stays in the JSON
            // with the rest of the record.
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "write", outcome,
                [](const BillingInvoiceWriteOffData& entry) { return json::to_json_value(entry); },
                [](const BillingInvoiceWriteOffData& entry) {
                    return text::format("{}: written off {} {} by {}.", entry.invoiceNumber,
                                        format_cents_as_decimal(entry.amountCents), entry.currency,
                                        entry.actorName);
                });
        });
}

}  // namespace harbrix
