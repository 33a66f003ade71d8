/*
 * Requests returns of a company's money, records what became of them, and shows what the provider
 * says about the original payment. The four outcome commands run through one template: it finds
 * the return in the company's recorded list, builds a description from a constant row, posts
 * through the gate and prints the paragraph that the row's word selects. A request follows its own
 * path, because one amount can come back as several returns. The provider status is a plain read
 * without a gate.
 */
#include "commands/billing/refunds.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/billing.hpp"
#include "api/operations/billing_refunds.hpp"
#include "api/render_error.hpp"
#include "cli/tree/billing.hpp"
#include "commands/billing/billing_inputs.hpp"
#include "commands/billing/prologue.hpp"
#include "commands/billing/text_blocks.hpp"
#include "commands/common/kind_answer.hpp"
#include "core/failure.hpp"
#include "core/optional_text.hpp"
#include "output/answer.hpp"
#include "output/money.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace billing {
namespace billing_refunds {
namespace {

using api::BillingRefundData;

// The words of one recorded outcome; the four differ in nothing else but their operation and
// the one option beside --refund.
struct RefundOutcome {
    std::string_view word;  // picks the paragraph after the answer's head line
    std::string_view kind;  // the JSON answer's `kind`
    // The write's description from the return's uuid, the company, the return's summary and, but
    // for submit, the second option's text.
    Text (*describe)(std::string_view uuid, std::string_view company, const Text& summary, std::string_view second);
};

// Leaves its fourth parameter unnamed: submit has no second option, and the shared template passes
// an empty string.
constexpr RefundOutcome kSubmitted{
    "submitted", "refundSubmitted",
    [](std::string_view uuid, std::string_view company, const Text& summary, std::string_view) {
        return text::format(
            "Submit return {} for {}: {}. This reserves the amount so nothing else can spend it, and records the "
            "return as submitted to the provider. The provider operation is performed outside this command: nothing "
            "is sent to the provider from here, and no money moves.",
            uuid, company, summary);
    }};
// The fourth parameter is the provider's refund reference. The description repeats it so that the
// operator can compare it with the provider's record before confirming.
constexpr RefundOutcome kSettled{
    "settled", "refundSettled",
    [](std::string_view uuid, std::string_view company, const Text& summary, std::string_view reference) {
        return text::format(
            "Record the provider's confirmation for return {} for {}: {}, provider refund reference {}. This records "
            "what the provider confirmed and is the only transition that posts the money back; it sends no refund. "
            "The reference is typed by an operator: this command cannot verify it against the provider, so the "
            "evidence is only as good as the check behind it.",
            uuid, company, summary, reference);
    }};
// The fourth parameter is the note. This row promises that the reserved cents become spendable
// again, so it must stay paired with the operation that records a failed return.
constexpr RefundOutcome kRefused{
    "refused", "refundRefused",
    [](std::string_view uuid, std::string_view company, const Text& summary, std::string_view note) {
        return text::format(
            "Record that return {} for {} did not happen: {}, noting: {}. The reservation is released, so those "
            "cents can be spent again, and the liability remains. Record this only when the provider confirmed the "
            "return failed; an outcome nobody established is `refund unknown`.",
            uuid, company, summary, note);
    }};
// Takes a note just as the refused row does, but says the opposite about the reservation: it is
// kept. Swapping the two rows would compile and tell the operator the wrong thing about the money.
constexpr RefundOutcome kUnknown{
    "unknown", "refundUnknown",
    [](std::string_view uuid, std::string_view company, const Text& summary, std::string_view note) {
        return text::format(
            "Record that the outcome of return {} for {} could not be established: {}, noting: {}. The reservation "
            "is RETAINED because money may have moved, so those cents are not spendable again. Do not send this "
            "return again before it is reconciled: a resend is the double refund this lifecycle prevents.",
            uuid, company, summary, note);
    }};

// The option beside --refund: its name as refused, and the text as typed.
struct SecondOption {
    std::string_view name;
    // A reference, not a copy: it is bound to a field of the command's arguments, which must live
    // until the write has finished.
    const std::string& text;
};

// One outcome write: the lookup (dry runs included, since the description names the return),
// the second option, the gate, one POST, and the answer with the outcome's paragraph.
template <class Op, class MakeBody>
Status record_refund_outcome(platform::Context& context, const GlobalOptions& globals, const RefundOutcome& row,
                             std::string_view refund_text, std::optional<SecondOption> second, MakeBody&& make_body) {
    HARBRIX_TRY(CompanyClient open, open_billing_company(context, globals));
    // From here on the uuid used is the one in the recorded list, not the text typed. A return not
    // recorded for this company ends the command here, before the gate and with no POST.
    HARBRIX_TRY(BillingRefundData found, find_recorded_refund(open.client, open.company, refund_text));
    std::string value;
    if (second) {
        // Assigns to the string declared outside the block, so the checked text is still there for
        // both the description and the body. Without a second option it stays empty.
        HARBRIX_TRY(value, billing::require_billing_argument(second->name, std::optional<std::string>(second->text)));
    }
    // Built after both checks, since it quotes the found return and the checked value.
    Text description = row.describe(found.uuid, open.company, render_refund_request_line(found), value);
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<BillingRefundData> {
            auto recorded = [&] {
                // The branch is chosen at compile time, because an operation without a body must
                // not be compiled with one. The lambda's return type comes from the one branch
                // that remains, so the two calls need not return the same type.
                if constexpr (Op::takes_body) {
                    const auto body = make_body(value);
                    return client::call<Op>(open.client, {open.company, found.uuid}, {}, &body);
                } else {
                    return client::call<Op>(open.client, {open.company, found.uuid});
                }
            }();
            // All four outcomes share this label; the row's word and kind do not appear in an API
            // error.
            if (!recorded) return render_api_error(recorded.error(), "the return");
            return std::move(*recorded);
        },
        [&](const WriteOutcome<BillingRefundData>& outcome) {
            // The row's kind tags the JSON answer, so a script can tell the four outcomes apart
            // without reading the text.
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), row.kind, outcome,
                [](const BillingRefundData& refund) { return json::to_json_value(refund); },
                [&](const BillingRefundData& refund) { return render_refund_outcome_text(row.word, refund); });
        });
}

// Puts two separate facts side by side: the status recorded here for the return, and the
// provider's answer about the payment it came from. The last line is printed on every run to keep
// a reader from taking the second as proof of the first.
Text provider_status_text(const api::BillingRefundProviderStatusData& status) {
    std::vector<Text> lines;
    lines.push_back(text::format("Return {} is locally recorded as {}.", status.refundUuid, status.recordedStatus));
    // The provider's status can be missing even though a check was made, and then reads
    // "unavailable"; the outcome and time of the check are printed either way.
    lines.push_back(text::format("Provider check of the original payment: {} at {} (provider status {}).",
                                 status.queryOutcome, status.checkedAt,
                                 status.providerStatus ? std::string_view(*status.providerStatus) : "unavailable"));
    // Accepts optional numbers and optional texts alike, and prints nothing for one without a
    // value. The unit brings its own leading space, so 5000 with " cents" gives "5000 cents", and
    // a text passes an empty unit.
    auto detail = [&](Layout label, const auto& value, Layout unit) {
        if (value) lines.push_back(text::format("  {}: {}{}", label, *value, unit));
    };
    detail("original payment amount", status.originalAmountCents, " cents");
    detail("available for refund", status.availableForRefundCents, " cents");
    detail("provider account balance", status.availableBalanceCents, " cents");
    detail("funding type", status.fundingType, "");
    detail("full refund method", status.fullRefundMethod, "");
    detail("partial refund method", status.partialRefundMethod, "");
    lines.push_back(text::format("Provider transaction history: {}.", status.historyOutcome));
    // Transactions keep the order of the API's answer, and their amounts stay in cents.
    for (const auto& transaction : status.transactions) {
        lines.push_back(
            text::format("  {} {} {} cents", transaction.date, transaction.type, transaction.amountCents));
    }
    lines.push_back("This original-payment lookup does not confirm whether this return was settled locally.");
    return text::join(lines, "\n");
}

}  // namespace
}  // namespace billing_refunds

// Counts the returns by status, in the order in which each status first appears. Statuses
// submitted, settled, submitted give "2 submitted, 1 settled". An empty list gives an empty text.
Text tally_refund_statuses(const std::vector<api::BillingRefundData>& refunds) {
    using namespace billing_refunds;
    // The keys are views into the statuses held by `refunds`, which spares copies. The loop below
    // must therefore go on taking each return by reference: a copy would die with its turn and
    // leave the view dangling.
    std::vector<std::pair<std::string_view, std::size_t>> counts;
    for (const auto& refund : refunds) {
        auto seen = std::find_if(counts.begin(), counts.end(),
                                 [&](const auto& entry) { return entry.first == refund.status; });
        if (seen == counts.end()) {
            counts.emplace_back(refund.status, 1);
        } else {
            ++seen->second;
        }
    }
    std::vector<Text> entries;
    for (const auto& [status, count] : counts) entries.push_back(text::format("{} {}", count, status));
    return text::join(entries, ", ");
}

// The text answer to a refund request: a count with the tally, the timeline, and who records the
// outcome.
Text render_requested_refunds(const std::vector<api::BillingRefundData>& refunds) {
    using namespace billing_refunds;
    std::vector<Text> lines;
    lines.push_back(text::format("{} return(s) recorded: {}:", refunds.size(), tally_refund_statuses(refunds)));
    // Appends its own lines to `lines`, so its place between the pushes decides where the timeline
    // appears.
    render_billing_refund_timeline(lines, refunds);
    // Explains why one request came back as several returns; with a single return the sentence
    // would be false.
    if (refunds.size() >= 2) {
        lines.push_back(
            "The amount spanned more than one payment, so each return follows the receipt it was taken from.");
    }
    lines.push_back("An operator records the outcome; a client cannot, and the money goes back to where it came from.");
    return text::join(lines, "\n");
}

// The head line takes the status from the API's answer, while the paragraph follows the word of
// the command that ran. The two come from different sources, so a change to either wording has to
// be made with the other in mind.
Text render_refund_outcome_text(std::string_view word, const api::BillingRefundData& refund) {
    using namespace billing_refunds;
    const Text head = text::format("Return {} is {}.", refund.uuid, refund.status);
    if (word == "submitted") {
        return head +
               "\nThe amount is reserved, so no other application or return can spend it. Nothing has gone back yet: "
               "the provider operation is performed outside this command.";
    }
    if (word == "settled") {
        // The reference is quoted from the API's answer, not from the typed option, and the
        // sentence ends earlier when the answer has none.
        const Text posted =
            refund.providerRefundReference
                ? text::format(
                      "The money is posted out against the payment that paid us, recorded with provider "
                      "refund reference {}.",
                      *refund.providerRefundReference)
                : Text("The money is posted out against the payment that paid us.");
        return text::format(
            "{}\n{}\nThis recorded a reference an operator supplied; it did not verify the return with the provider.",
            head, posted);
    }
    if (word == "refused") {
        return head + "\nThe reservation is released, so those cents can be spent again, and the liability remains.";
    }
    // Serves "unknown" and any word not matched above. A new outcome needs its own branch before
    // this point, or its answer would claim that the reservation is retained.
    return head +
           "\nThe reservation is retained, not released: money may have moved, so those cents stay out of "
           "circulation.\nDo not send this return again before reconciling it.";
}

// Fetches the returns recorded for the company and picks one by its uuid. Searching the company's
// own list means that a return of another company is not found, and the caller gets the full
// record it needs for its description.
Result<api::BillingRefundData> find_recorded_refund(const ApiClient& client, std::string_view company,
                                               std::string_view refund) {
    using namespace billing_refunds;
    // Checked before the call, so an unusable --refund costs no request.
    HARBRIX_TRY(std::string wanted, billing::require_billing_argument("--refund", std::optional<std::string>(refund)));
    auto recorded = client::call<operations::PlatformBillingRefundIndex>(client, {company});
    if (!recorded) return render_api_error(recorded.error(), failure_format("the returns recorded for {}", company));
    for (auto& item : recorded->items) {
        // The comparison is exact, letter case included. The list is a local about to be
        // discarded, so the match can be moved out of it, which is why the loop variable is not
        // const.
        if (item.uuid == wanted) return std::move(item);
    }
    // The API call itself succeeded, so this is reported as unusable input and points to the
    // command that lists the uuids.
    return make_unusable_failure(failure_format(
        "No return {} is recorded for {}.\n\n`billing refunds --company {}` lists the returns and their uuids.\n\n{}",
        wanted, company, company, billing::kBillingUsageLine));
}

}  // namespace billing

Status run_billing_refund_status(platform::Context& context, const GlobalOptions& globals,
                                 const cli::billing_command::refund::Status& args) {
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    // Sent as typed, untrimmed: this read looks nothing up first and lets the API judge.
    auto status =
        client::call<operations::PlatformBillingRefundProviderStatus>(open.client, {open.company, args.refund});
    // The label speaks of the original payment because that is what the provider is asked about,
    // not the return.
    if (!status) return render_api_error(status.error(), "the original payment's provider status");
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("refundProviderStatus", "status", json::to_json_value(*status)),
                             billing::billing_refunds::provider_status_text(*status));
}

Status run_billing_refund_request(platform::Context& context, const GlobalOptions& globals,
                                  const cli::billing_command::refund::Request& args) {
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    // Amount, reason and key are checked in this order, and the first one that fails is the one
    // reported.
    HARBRIX_TRY(std::int64_t cents, billing::parse_positive_amount_option(args.amount));
    HARBRIX_TRY(std::string reason, billing::require_billing_argument("--reason", std::optional<std::string>(args.reason)));
    std::optional<std::string> key = args.request_key ? trim_to_optional_text(*args.request_key) : std::nullopt;
    // An option that was not given and one whose trimming leaves no value meet in the same
    // refusal.
    if (!key) {
        return make_unusable_failure(failure_format(
            "--request-key is required: it is what makes a retried request answer the same return instead of asking "
            "for the same money twice.\n\n{}",
            billing::kBillingUsageLine));
    }
    // Shows the key with the amount and reason, so an operator who has to retry can see which key
    // to repeat.
    Text description = text::format(
        "Ask for {} back on {}'s account, recorded as: {} (request key {}). The money goes back to the payment that "
        "paid us; no destination is named here and none can be supplied. This records the request. The return stays "
        "open until its outcome is known, so no part of it is reported as paid.",
        format_cents_as_rand(cents), open.company, reason, *key);
    // Filled by position, so the order must match the fields of the request type. The key is the
    // trimmed one that the description shows.
    const api::StoreBillingRefundRequest body{cents, reason, key};
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::BillingRefundListData> {
            auto recorded = client::call<operations::CompanyBillingRefundStore>(open.client, {open.company}, {}, &body);
            if (!recorded) return render_api_error(recorded.error(), "the refund request");
            return std::move(*recorded);
        },
        [&](const WriteOutcome<api::BillingRefundListData>& outcome) {
            // The JSON value is the bare list of returns, without the object around it, and the
            // text is rendered from the same items.
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "refundsRequested", outcome,
                [](const api::BillingRefundListData& list) { return json::to_json_value(list.items); },
                [](const api::BillingRefundListData& list) { return billing::render_requested_refunds(list.items); });
        });
}

Status run_billing_refund_submit(platform::Context& context, const GlobalOptions& globals,
                                 const cli::billing_command::refund::Submit& args) {
    // The lambda's 0 is no request body. It fills the template's last parameter and fits only
    // while the submit operation takes no body, since then the branch that calls it is not
    // compiled.
    return billing::billing_refunds::record_refund_outcome<operations::PlatformBillingRefundSubmit>(
        context, globals, billing::billing_refunds::kSubmitted, args.refund, std::nullopt,
        [](const std::string&) { return 0; });
}

Status run_billing_refund_settle(platform::Context& context, const GlobalOptions& globals,
                                 const cli::billing_command::refund::Settle& args) {
    // The body is built from the checked reference that the template passes in, not from the
    // argument itself, so the description and the request carry the same text.
    return billing::billing_refunds::record_refund_outcome<operations::PlatformBillingRefundSettle>(
        context, globals, billing::billing_refunds::kSettled, args.refund,
        billing::billing_refunds::SecondOption{"--provider-refund-reference", args.provider_refund_reference},
        [](const std::string& reference) { return api::SettleBillingRefundRequest{reference}; });
}

Status run_billing_refund_refuse(platform::Context& context, const GlobalOptions& globals,
                                 const cli::billing_command::refund::Refuse& args) {
    // Operation and row are passed separately and nothing ties them together at compile time. They
    // have to be changed as a pair, or the operator would confirm one outcome and record another.
    return billing::billing_refunds::record_refund_outcome<operations::PlatformBillingRefundFail>(
        context, globals, billing::billing_refunds::kRefused, args.refund,
        billing::billing_refunds::SecondOption{"--note", args.note},
        [](const std::string& note) { return api::BillingRefundNoteRequest{note}; });
}

Status run_billing_refund_unknown(platform::Context& context, const GlobalOptions& globals,
                                  const cli::billing_command::refund::Unknown& args) {
    // Shares the --note option and the request type with refusing a return; only the operation and
    // the row set the two apart.
    return billing::billing_refunds::record_refund_outcome<
        operations::PlatformBillingRefundMarkUnknown>(
        context, globals, billing::billing_refunds::kUnknown, args.refund,
        billing::billing_refunds::SecondOption{"--note", args.note},
        [](const std::string& note) { return api::BillingRefundNoteRequest{note}; });
}

}  // namespace harbrix
