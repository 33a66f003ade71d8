/*
 * Turns parsed billing commands into API calls and prints what the platform answers. Each command
 * first opens its client, together with the company where the call is made for one, and then
 * checks its own arguments, so a bad argument ends the command before its request is sent. The
 * summary and the preview call the API directly, while the writes hand run_gated_write a
 * description, a closure that sends and a closure that prints. Those closures capture by
 * reference, so clients and request bodies must stay in the command's frame until run_gated_write
 * returns.
 */
#include "commands/billing/company_ledger.hpp"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/billing.hpp"
#include "api/render_error.hpp"
#include "cli/tree/billing.hpp"
#include "commands/billing/billing_inputs.hpp"
#include "commands/billing/inputs.hpp"
#include "commands/billing/prologue.hpp"
#include "commands/common/kind_answer.hpp"
#include "core/failure.hpp"
#include "output/answer.hpp"
#include "output/money.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace billing_company_ledger {
namespace {

using api::BillingInvoiceCollectionPositionData;
using api::BillingPaymentSummaryData;

// Closes the payout and settlement descriptions. It starts in lower case and brings its own full
// stop because both put it after a semicolon at the very end.
constexpr std::string_view kVerifyNothing = "it does not verify or move money.";

// Made where it is sent: a global of this type would be built and registered for destruction
// at every start of the program.
api::InvoicePaymentStateRequest mark_unpaid_request() {
    // The first field stays empty and the state is fixed. The preview and the write both build
    // their body here, so the preview asks about the same change the write would make.
    return {std::nullopt, api::BillingPaymentState::unpaid};
}

// Builds the preview's text from the platform's answer alone. The count and the total in the
// heading are the platform's figures and are not recomputed from the listed invoices.
Text render_payment_selection_text(const api::BillingPaymentSelectionData& selection) {
    // The list decides this case, not invoiceCount: without invoices there is nothing to put under
    // a heading, so one sentence replaces the whole layout.
    if (selection.invoices.empty()) {
        return text::format("No invoice {} holds is recorded as paid; marking the company unpaid changes nothing.",
                            selection.companySlug);
    }
    std::vector<Text> lines;
    lines.push_back(text::format("Marking {} unpaid would record {} invoice(s) worth {} {}:", selection.companySlug,
                                 selection.invoiceCount, format_cents_as_decimal(selection.grossCents),
                                 selection.currency));
    for (const auto& invoice : selection.invoices) {
        lines.push_back(text::format("  {}  {}  {}", invoice.invoiceNumber, json::wire_word(invoice.paymentState),
                                     invoice.invoiceUuid));
    }
    return text::join(lines, "\n");
}

// Prints the outcome of applying or reversing a credit, since both answer with the invoice's
// collection position. The wording in done must read on into the invoice number: "Credit applied
// to" and number 1042 give "Credit applied to 1042." followed by the payable amount. Only the text
// uses done; the JSON is the position itself.
Status print_collection_position(platform::Context& context, const GlobalOptions& globals,
                                 const WriteOutcome<BillingInvoiceCollectionPositionData>& outcome,
                                 Layout done) {
    return print_kind_tagged_write_outcome(
        context, output_mode(globals.json), "write", outcome,
        [](const BillingInvoiceCollectionPositionData& position) { return json::to_json_value(position); },
        [&](const BillingInvoiceCollectionPositionData& position) {
            return text::format("{} {}. Payable {} {}.", done, position.number,
                                format_cents_as_decimal(position.payableCents), position.currency);
        });
}

// The counterpart of print_collection_position for answers that need their own sentence. The JSON
// is the whole answer for every type, so a caller supplies just line, which takes a const Answer&
// and returns the text. Answer is deduced from the outcome, so to_json_value must accept that
// type.
template <typename Answer, typename Line>
Status print_recorded(platform::Context& context, const GlobalOptions& globals, const WriteOutcome<Answer>& outcome,
                      Line&& line) {
    // The same "write" word as in print_collection_position, so all writes of the company ledger
    // are labelled alike.
    return print_kind_tagged_write_outcome(
        context, output_mode(globals.json), "write", outcome,
        [](const Answer& answer) { return json::to_json_value(answer); }, std::forward<Line>(line));
}

}  // namespace
}  // namespace billing_company_ledger

// Reads the recorded totals without passing the write gate. The counts and amounts are printed as
// answered; none is derived here.
Status run_billing_payment_summary(platform::Context& context, const GlobalOptions& globals,
                                   const cli::billing_command::PaymentSummary& /*args*/) {
    using namespace billing_company_ledger;
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    auto summary = client::call<operations::PlatformBillingPaymentStateSummary>(open.client, {open.company});
    if (!summary) return render_api_error(summary.error(), "the billing payment summary");
    // JSON readers get the full summary object, while the text picks out one line. The summary has
    // a single currency, which is why the same field follows both amounts.
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("paymentSummary", "summary", json::to_json_value(*summary)),
                             text::format("{}  {} issued, {} paid, {} unpaid  paid {} {}  unpaid {} {}",
                                          summary->companySlug, summary->issuedCount, summary->paidCount,
                                          summary->unpaidCount,
                                          format_cents_as_decimal(summary->paidGrossCents), summary->currency,
                                          format_cents_as_decimal(summary->unpaidGrossCents), summary->currency));
}

// Sends the body that marking unpaid would send, but to the preview operation, and so needs no
// gate.
Status run_billing_payment_state_preview(platform::Context& context, const GlobalOptions& globals,
                                         const cli::billing_command::payment_state::Preview& /*args*/) {
    using namespace billing_company_ledger;
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    // Kept in a named local because the call takes the body's address.
    const auto mark_unpaid = mark_unpaid_request();
    auto selection = client::call<operations::PlatformBillingPaymentStateCompanyUnpaidPreview>(
        open.client, {open.company}, {}, &mark_unpaid);
    if (!selection) return render_api_error(selection.error(), "the unpaid preview");
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("paymentSelection", "selection", json::to_json_value(*selection)),
                             render_payment_selection_text(*selection));
}

// Takes nothing from its arguments: the company alone decides which invoices are affected, so the
// description has to name it.
Status run_billing_payment_state_mark_unpaid(platform::Context& context, const GlobalOptions& globals,
                                             const cli::billing_command::payment_state::MarkUnpaid& /*args*/) {
    using namespace billing_company_ledger;
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    return run_gated_write(
        context, globals,
        text::format("Record every invoice {} holds as unpaid. This states what a person says happened; it takes no "
                     "money and blocks nothing.",
                     open.company),
        [&]() -> Result<BillingPaymentSummaryData> {
            // Built inside the closure, so it exists only when the closure is called. The
            // description above does not depend on it.
            const auto mark_unpaid = mark_unpaid_request();
            auto summary = client::call<operations::PlatformBillingPaymentStateCompanyUnpaid>(
                open.client, {open.company}, {}, &mark_unpaid);
            if (!summary) return render_api_error(summary.error(), "the payment state");
            // The dereferenced result is an lvalue, so without the move the answer would be copied
            // into the returned Result.
            return std::move(*summary);
        },
        [&](const WriteOutcome<BillingPaymentSummaryData>& outcome) {
            return print_recorded(context, globals, outcome, [](const BillingPaymentSummaryData& summary) {
                return text::format("{}: {} paid, {} unpaid.", summary.companySlug, summary.paidCount,
                                    summary.unpaidCount);
            });
        });
}

// Checks the credit, the time and the reason in that order after opening the company, and stops at
// the first that fails. The description and the body are then both made from the checked values,
// apart from the time, which is described as typed.
Status run_billing_credit_apply(platform::Context& context, const GlobalOptions& globals,
                                const cli::billing_command::credit::Apply& args) {
    using namespace billing_company_ledger;
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    // The parsed UUID, not the typed text, goes into both the description and the body, so what is
    // described is what is sent.
    const auto credit = json::Uuid::parse(args.credit_uuid);
    if (!credit) return make_unusable_failure("--credit-uuid must be a credit UUID.");
    HARBRIX_TRY(OffsetDateTime applied_at, billing::parse_billing_date_argument("--applied-at", args.applied_at));
    // The shared check takes an optional, so the plain string is wrapped to fit it. Later lines
    // use the returned reason and not args.reason.
    HARBRIX_TRY(std::string reason, billing::require_billing_argument("--reason", std::optional<std::string>(args.reason)));
    // The leading space belongs to the phrase, so that the sentence closes up when no amount is
    // given: 5000 gives " for 5000 cents", and a missing amount adds nothing.
    const std::string amount = args.amount_cents ? fmt::format(" for {} cents", *args.amount_cents) : std::string();
    Text description = text::format("Apply credit {} to invoice {} in {}{} at {}: {}.", credit->to_string(),
                                    args.invoice, open.company, amount, args.applied_at, reason);
    // Values bind to the fields by position, so this order must follow the struct's declaration. A
    // missing amount is passed on as an empty optional; no default is filled in here.
    const api::ApplyBillingCreditRequest body{args.amount_cents, billing::utc_wire_date_time(applied_at), *credit,
                                              reason};
    // The description can be moved because nothing reads it afterwards. The body is captured by
    // reference and must outlive this call.
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<BillingInvoiceCollectionPositionData> {
            auto applied = client::call<operations::PlatformBillingCreditApply>(open.client,
                                                                                {open.company, args.invoice}, {}, &body);
            if (!applied) return render_api_error(applied.error(), "the credit application");
            return std::move(*applied);
        },
        [&](const WriteOutcome<BillingInvoiceCollectionPositionData>& outcome) {
            return print_collection_position(context, globals, outcome, "Credit applied to");
        });
}

// Undoes one application of a credit, named by its own identifier. There is no amount to give:
// neither the request nor the description has one.
Status run_billing_credit_reverse(platform::Context& context, const GlobalOptions& globals,
                                  const cli::billing_command::credit::Reverse& args) {
    using namespace billing_company_ledger;
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    HARBRIX_TRY(OffsetDateTime reversed_at, billing::parse_billing_date_argument("--reversed-at", args.reversed_at));
    HARBRIX_TRY(std::string reason, billing::require_billing_argument("--reason", std::optional<std::string>(args.reason)));
    Text description = text::format("Reverse credit application {} on invoice {} in {} at {}: {}.",
                                    args.application, args.invoice, open.company, args.reversed_at, reason);
    // The reason comes first here, whereas the apply request ends with it. Binding is by position,
    // so one list cannot serve as a pattern for the other.
    const api::ReverseBillingCreditRequest body{reason, billing::utc_wire_date_time(reversed_at)};
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<BillingInvoiceCollectionPositionData> {
            // The application is addressed beneath its invoice and company, so all three have to
            // be given, in this order.
            auto reversed = client::call<operations::PlatformBillingCreditReverse>(
                open.client, {open.company, args.invoice, args.application}, {}, &body);
            if (!reversed) return render_api_error(reversed.error(), "the credit application reversal");
            return std::move(*reversed);
        },
        [&](const WriteOutcome<BillingInvoiceCollectionPositionData>& outcome) {
            return print_collection_position(context, globals, outcome, "Credit application reversed for");
        });
}

// Records a payout without opening a company, as neither the request nor the call names one.
// Everything sent comes from the file.
Status run_billing_provider_payout_record(platform::Context& context, const GlobalOptions& globals,
                                          const cli::billing_command::provider::payout::Record& args) {
    using namespace billing_company_ledger;
    HARBRIX_TRY(ApiClient client, billing::open_billing_client(context, globals));
    // The parser passed in decides the request's type. Reading comes before the gate, so a file
    // that cannot be used stops the command before a write is described.
    HARBRIX_TRY(api::RecordBillingProviderPayoutRequest request,
                billing::read_billing_request_file("provider payout", args.file,
                                                   &api::parse_record_billing_provider_payout_request));
    // Reference, provider and date are taken from the parsed request rather than from the file's
    // name, so the description shows the content that would be sent.
    Text description =
        text::format("Record provider payout {} from {} as settled on {}. This records bank evidence; {}",
                     request.payoutReference, request.provider, request.settledOn.text(), kVerifyNothing);
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::BillingProviderPayoutData> {
            auto recorded = client::call<operations::PlatformBillingProviderPayoutStore>(client, {}, {}, &request);
            if (!recorded) return render_api_error(recorded.error(), "the provider payout");
            return std::move(*recorded);
        },
        [&](const WriteOutcome<api::BillingProviderPayoutData>& outcome) {
            // The cents as stored, not an amount in units: the bank line is matched on them.
            return print_recorded(context, globals, outcome, [](const api::BillingProviderPayoutData& payout) {
                // A net of 1234.50 appears as 123450 here, unlike the payable and gross amounts
                // elsewhere, which go through format_cents_as_decimal.
                return text::format("Payout {} from {} recorded on {} as {} {}.", payout.payoutReference,
                                    payout.provider, payout.settledOn, payout.bankNetCents, payout.currency);
            });
        });
}

// Joins two sources: the company and the receipt place the record, and the file supplies the
// statement. The receipt is therefore taken from the command line and not looked for in the file.
Status run_billing_provider_settlement_record(platform::Context& context, const GlobalOptions& globals,
                                              const cli::billing_command::provider::settlement::Record& args) {
    using namespace billing_company_ledger;
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    HARBRIX_TRY(api::RecordBillingProviderSettlementRequest request,
                billing::read_billing_request_file("provider settlement", args.file,
                                                   &api::parse_record_billing_provider_settlement_request));
    Text description =
        text::format("Record provider settlement {} for receipt {} in {}, settled {}. This records a statement; {}",
                     request.statementReference, args.receipt, open.company, request.settledOn.text(), kVerifyNothing);
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::BillingProviderSettlementData> {
            // The receipt is passed on as given, next to the company it is addressed under.
            auto recorded = client::call<operations::PlatformBillingProviderSettlementStore>(
                open.client, {open.company, args.receipt}, {}, &request);
            if (!recorded) return render_api_error(recorded.error(), "the provider settlement");
            return std::move(*recorded);
        },
        [&](const WriteOutcome<api::BillingProviderSettlementData>& outcome) {
            return print_recorded(context, globals, outcome, [](const api::BillingProviderSettlementData& settlement) {
                // Built from the answer and not from the request, so the line shows the receipt
                // and the date the platform returned.
                return text::format("Provider settlement {} recorded against receipt {} on {}.",
                                    settlement.providerStatementReference, settlement.receiptUuid,
                                    settlement.settledOn);
            });
        });
}

}  // namespace harbrix
