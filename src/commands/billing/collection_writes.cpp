/*
 * Changes the state of collection through the API: releases locks and holds, records receipts,
 * returns and the outcome of uncertain attempts, and starts or revokes a payment method. Each
 * command resolves the company, checks its arguments, builds a description of the effect and a
 * request body, and passes them to run_gated_write with one function that sends and one that
 * prints. Checks come before the gate, so a refused argument means that no write is attempted.
 * Most commands go through send_collection_write; setup calls the gate itself because it must drop
 * part of the answer.
 */
#include "commands/billing/collection_writes.hpp"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/billing_collection.hpp"
#include "api/render_error.hpp"
#include "cli/tree/billing.hpp"
#include "commands/billing/billing_inputs.hpp"
#include "commands/billing/prologue.hpp"
#include "core/failure.hpp"
#include "core/optional_text.hpp"
#include "output/answer.hpp"
#include "output/money.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace billing_collection_writes {
namespace {

using api::BillingCollectionReceiptData;

// Shown twice in a setup: in the description before the write and again after the method's state,
// since the answer alone does not mean that anything is authorized.
constexpr std::string_view kSetupParagraph =
    "Nothing is authorized until the provider confirms. Complete setup in the browser; the signed form is never "
    "printed here.";

// The shared check takes an optional, so plain text is wrapped before it is passed on. Callers go
// on with the string this returns, not with the argument as typed.
Result<std::string> required(std::string_view name, const std::string& text) {
    return billing::require_billing_argument(name, std::optional<std::string>(text));
}

// Every collection write past its checks: the gate, at most one POST, and the answer printed as
// the description and one result line, or under --json as {"kind": "write", "outcome": ...}.
template <class Op, class Line>
Status send_collection_write(platform::Context& context, const GlobalOptions& globals, Text description,
                             const ApiClient& client, const typename Op::PathArgs& path,
                             const typename Op::BodyType& body, const FailureMessage& phrase, Line&& line) {
    using Answer = typename Op::Answer;
    // Both lambdas borrow the client, path, body and phrase by reference, and callers pass the
    // path as a temporary. They must therefore run before this call returns; keeping them for
    // later would leave dangling references.
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<Answer> {
            auto answer = client::call<Op>(client, path, {}, &body);
            // An API error becomes a rendered failure that names the thing being written, so the
            // phrase has to read as a noun, such as "the collection lock".
            if (!answer) return render_api_error(answer.error(), phrase);
            return std::move(*answer);
        },
        [&](const WriteOutcome<Answer>& outcome) {
            // The two functions serve the two output forms: the first turns the answer into JSON,
            // the second into the result line. Both get the same Answer type, so line has to
            // accept whatever Op answers with.
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "write", outcome,
                [](const Answer& answer) { return json::to_json_value(answer); }, line);
        });
}

// Releasing the lock and having collection enabled are separate matters. The second sentence is
// taken from the status in the answer, so a released lock can still be followed by "Collection
// remains disabled."
Text release_line(const api::BillingCollectionSummaryData& summary) {
    return text::format("Automatic collection lock released for {}. Collection remains {}.",
                        summary.companySlug, summary.status.enabled ? "enabled" : "disabled");
}

// Serves both kinds of recorded receipt. The amount stays in whole cents: 12500 with EUR prints as
// "12500 EUR".
Text receipt_line(const BillingCollectionReceiptData& receipt) {
    return text::format("Receipt {}: {} {} ({}).", receipt.uuid, receipt.amountCents,
                        receipt.currency, json::wire_word(receipt.state));
}

// `receipt` (charged false: money received outside the provider against an invoice) and
// `reconcile charged` (an uncertain attempt the provider did charge) share their checks and
// words; the path, the `decision` member and the success status tell them apart.
Status record_collection_receipt(platform::Context& context, const GlobalOptions& globals, const std::string& uuid,
                                 const cli::billing_command::CollectionSettlement& settlement, bool charged) {
    // The checks run in this order and stop at the first failure, so a refused note hides a bad
    // date until the note is put right.
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    HARBRIX_TRY(std::string note, required("--note", settlement.note));
    HARBRIX_TRY(std::string transaction, required("--transaction", settlement.transaction));
    HARBRIX_TRY(OffsetDateTime received_at,
                billing::parse_billing_date_argument("--received-at", settlement.received_at));
    // The uuid means an attempt when charged is true and an invoice otherwise, and the wording
    // follows that. The time is shown as the user typed it, while the body below carries the
    // parsed value.
    Text description =
        text::format("Record {} {} for {}: {} cents received {}. Note: {}.",
                     charged ? "charged attempt" : "external receipt against invoice", uuid, open.company,
                     settlement.amount_cents, settlement.received_at, note);
    const json::DateTime received = billing::utc_wire_date_time(received_at);
    if (charged) {
        // Members are filled by position. The note and the transaction are both strings, so
        // swapping them would still compile and would send each under the other's name.
        const api::BillingCollectionReconcileRequest body{settlement.amount_cents,
                                                          api::BillingCollectionDecision::charged, note,
                                                          transaction, received};
        return send_collection_write<operations::PlatformBillingCollectionReconcileCharged>(
            context, globals, std::move(description), open.client, {open.company, uuid}, body,
            "the charged collection attempt", receipt_line);
    }
    // Reached only for an external receipt, since the charged branch has returned. This request
    // type has no decision member; the rest follows in the same order.
    const api::RecordBillingCollectionReceiptRequest body{settlement.amount_cents, note, transaction, received};
    return send_collection_write<operations::PlatformBillingCollectionRecordReceipt>(
        context, globals,
        std::move(description), open.client, {open.company, uuid}, body, "the collection receipt",
        receipt_line);
}

}  // namespace
}  // namespace billing_collection_writes

// Only the company goes into the path, because the lock belongs to the company and not to one
// invoice.
Status run_billing_collection_release_lock(platform::Context& context, const GlobalOptions& globals,
                                           const cli::billing_command::collection::ReleaseLock& args) {
    using namespace billing_collection_writes;
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    HARBRIX_TRY(std::string reason, required("--reason", args.reason));
    HARBRIX_TRY(OffsetDateTime released_at, billing::parse_billing_date_argument("--released-at", args.released_at));
    Text description =
        text::format("Release automatic collection for {} at {}: {}. This does not charge an invoice.", open.company,
                     args.released_at, reason);
    // The reversal-hold release sends this same request type, so the operation and its path are
    // what tell the two releases apart.
    const api::ReleaseBillingCollectionRequest body{reason, billing::utc_wire_date_time(released_at)};
    return send_collection_write<operations::PlatformBillingCollectionReleaseLock>(
        context, globals,
        std::move(description), open.client, {open.company}, body, "the collection lock",
        release_line);
}

// Works like the lock release but for a single invoice, whose identifier joins the company in the
// path. That identifier is passed on as typed, without a check here.
Status run_billing_collection_release_reversal_hold(platform::Context& context, const GlobalOptions& globals,
                                                    const cli::billing_command::collection::ReleaseReversalHold& args) {
    using namespace billing_collection_writes;
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    HARBRIX_TRY(std::string reason, required("--reason", args.reason));
    HARBRIX_TRY(OffsetDateTime released_at, billing::parse_billing_date_argument("--released-at", args.released_at));
    Text description = text::format(
        "Release the reversal hold for invoice {} in {} at {}: {}. This does not charge an invoice.", args.invoice,
        open.company, args.released_at, reason);
    const api::ReleaseBillingCollectionRequest body{reason, billing::utc_wire_date_time(released_at)};
    return send_collection_write<operations::PlatformBillingCollectionReleaseReversalHold>(
        context, globals, std::move(description), open.client, {open.company, args.invoice}, body,
        "the invoice's reversal hold", [](const api::BillingInvoiceCollectionPositionData& position) {
            // The answer is the invoice's position, and its amount goes through
            // format_cents_as_decimal here, unlike the standing line, which prints the cents as
            // they are.
            return text::format("Reversal hold released for {}. The payable amount is {} {}.",
                                position.number, format_cents_as_decimal(position.payableCents),
                                position.currency);
        });
}

Status run_billing_collection_refund_receipt(platform::Context& context, const GlobalOptions& globals,
                                             const cli::billing_command::collection::RefundReceipt& args) {
    using namespace billing_collection_writes;
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    // The date is checked first here, before the reason and the reference, so a bad date is
    // reported ahead of either.
    HARBRIX_TRY(OffsetDateTime reversed_at, billing::parse_billing_date_argument("--reversed-at", args.reversed_at));
    HARBRIX_TRY(std::string reason, required("--reason", args.reason));
    HARBRIX_TRY(std::string reference, required("--refund-reference", args.refund_reference));
    // A blank key is no key: the member is left out rather than refused.
    std::optional<std::string> request_key =
        args.request_key ? trim_to_optional_text(*args.request_key) : std::nullopt;
    // The text says outright that no refund is sent, because the command records a return that has
    // already taken place.
    Text description = text::format(
        "Record the verified return for receipt {} on invoice {} in {} at {}: {}. This records money already "
        "returned; it does not send a refund.",
        args.receipt, args.invoice, open.company, args.reversed_at, reason);
    // Positional again: reason and reference are neighbouring strings, so their order must match
    // the request type. The key is moved into the body and must not be read after this.
    const api::RefundBillingCollectionReceiptRequest body{args.amount_cents, reason, reference,
                                                          std::move(request_key),
                                                          billing::utc_wire_date_time(reversed_at)};
    // The path names company, invoice and receipt in that order; all three are text, so a mix-up
    // would address the wrong record rather than fail to compile.
    return send_collection_write<operations::PlatformBillingCollectionRefundReceipt>(
        context, globals,
        std::move(description), open.client, {open.company, args.invoice, args.receipt}, body,
        "the receipt refund", [](const BillingCollectionReceiptData& receipt) {
            return text::format("Receipt {} was recorded as returned: {} {}.", receipt.uuid,
                                format_cents_as_decimal(receipt.amountCents), receipt.currency);
        });
}

Status run_billing_collection_setup(platform::Context& context, const GlobalOptions& globals,
                                    const cli::billing_command::collection::Setup& args) {
    using namespace billing_collection_writes;
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    // Without --replaces the body goes out with its defaults, which asks for a setup that names no
    // method to replace.
    api::StoreBillingCollectionMethodRequest body;
    if (args.replaces) {
        // Read exactly as typed: a stray space is refused, not trimmed away.
        auto replaces = json::Uuid::parse(*args.replaces);
        // Returns before the gate, so a malformed UUID stops the command with no request sent.
        if (!replaces) return make_unusable_failure("--replaces must be a method UUID.");
        body.replacesMethodUuid = *replaces;
    }
    Text description = text::format("Start collection setup for {}. {}", open.company, kSetupParagraph);
    // send_collection_write would hand the operation's whole answer to the printer, the signed
    // form included. Calling the gate directly lets the result type be the method alone, so
    // neither the text nor the JSON can contain the form.
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::BillingPaymentMethodData> {
            auto setup =
                client::call<operations::CompanyBillingCollectionStore>(open.client, {open.company}, {}, &body);
            if (!setup) return render_api_error(setup.error(), "collection setup");
            // Only the method leaves this scope; the signed form dies with the answer.
            return std::move(setup->method);
        },
        [&](const WriteOutcome<api::BillingPaymentMethodData>& outcome) {
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "write", outcome,
                [](const api::BillingPaymentMethodData& method) { return json::to_json_value(method); },
                [](const api::BillingPaymentMethodData& method) {
                    return text::format("Method {} is {}. {}", method.uuid, json::wire_word(method.state),
                                        kSetupParagraph);
                });
        });
}

// Like setup, this uses a company operation, whereas the other writes here use the platform ones.
Status run_billing_collection_revoke(platform::Context& context, const GlobalOptions& globals,
                                     const cli::billing_command::collection::Revoke& args) {
    using namespace billing_collection_writes;
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    HARBRIX_TRY(std::string reason, billing::require_billing_argument("--reason", args.reason));
    Text description =
        text::format("Revoke collection method {} for {}: {}. Future charges stop immediately.", args.method_uuid,
                     open.company, reason);
    // The first member is deliberately passed as empty to reach the second, the reason, by
    // position.
    const api::RevokeBillingCollectionMethodRequest body{std::nullopt, reason};
    return send_collection_write<operations::CompanyBillingCollectionRevoke>(
        context, globals,
        std::move(description), open.client, {open.company, args.method_uuid}, body,
        "the collection method", [](const api::BillingPaymentMethodData& method) {
            return text::format("Method {} is {}.", method.uuid, json::wire_word(method.state));
        });
}

Status run_billing_collection_receipt(platform::Context& context, const GlobalOptions& globals,
                                      const cli::billing_command::collection::Receipt& args) {
    using namespace billing_collection_writes;
    // The uuid is the invoice's, and false selects the external-receipt path and wording.
    return record_collection_receipt(context, globals, args.uuid, args.settlement, false);
}

Status run_billing_collection_reconcile_charged(platform::Context& context, const GlobalOptions& globals,
                                                const cli::billing_command::collection::reconcile::Charged& args) {
    using namespace billing_collection_writes;
    // Here the uuid is the attempt's. The flag has to agree with it, because the shared function
    // cannot tell one kind of uuid from the other.
    return record_collection_receipt(context, globals, args.attempt_uuid, args.settlement, true);
}

// Stays apart from record_collection_receipt because no money moved: there is no transaction or
// date to check, and a note is all that is required.
Status run_billing_collection_reconcile_not_charged(
    platform::Context& context, const GlobalOptions& globals,
    const cli::billing_command::collection::reconcile::NotCharged& args) {
    using namespace billing_collection_writes;
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    HARBRIX_TRY(std::string note, required("--note", args.note));
    Text description = text::format("Record collection attempt {} for {} as not charged: {}.",
                                    args.attempt_uuid, open.company, note);
    // Shares its request type with the charged case. Amount, transaction and time are left empty,
    // and the decision says that nothing was charged.
    const api::BillingCollectionReconcileRequest body{std::nullopt, api::BillingCollectionDecision::not_charged,
                                                      note, std::nullopt, std::nullopt};
    return send_collection_write<operations::PlatformBillingCollectionReconcileNotCharged>(
        context, globals,
        std::move(description), open.client, {open.company, args.attempt_uuid}, body,
        "the collection attempt", [](const api::BillingCollectionAttemptData& attempt) {
            // The answer is the attempt itself and not a receipt, so receipt_line does not fit and
            // the attempt's state is printed instead.
            return text::format("Attempt {} is {}.", attempt.uuid, json::wire_word(attempt.state));
        });
}

}  // namespace harbrix
