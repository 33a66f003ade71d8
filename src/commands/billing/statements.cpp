/*
 * Prints a company's account statement and recorded returns, lists the export packs, and starts
 * paid billing for an environment. The three reads follow one path: open a client, make one call,
 * turn an error into a labelled failure, then hand a JSON value and a text rendering of the same
 * data to the answer printer. Exports need no company and use the plain billing client. Activation
 * changes data, so its call sits in a callback passed to the write gate, together with the prompt
 * and the printer of the outcome.
 */
#include "commands/billing/statements.hpp"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/billing.hpp"
#include "api/render_error.hpp"
#include "cli/tree/billing.hpp"
#include "commands/billing/prologue.hpp"
#include "commands/billing/text_blocks.hpp"
#include "commands/common/kind_answer.hpp"
#include "output/answer.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace billing_statements {
namespace {

// Gives one line per pack in the order received, with its uuid, date range, state, document count
// and format. An empty list gets a sentence of its own, so the output is never blank.
Text render_exports_text(const std::vector<api::BillingExportData>& packs) {
    if (packs.empty()) return "No export pack has been requested.";
    std::vector<Text> lines;
    for (const auto& pack : packs) {
        lines.push_back(text::format("  {}  {} to {}  {}  {} document(s)  {}", pack.uuid, pack.from, pack.to,
                                     json::wire_word(pack.state), pack.documentCount, json::wire_word(pack.format)));
    }
    return text::join(lines, "\n");
}

}  // namespace
}  // namespace billing_statements

Status run_billing_account(platform::Context& context, const GlobalOptions& globals,
                           const cli::billing_command::Account& /*args*/) {
    using namespace billing_statements;
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    auto statement = client::call<operations::PlatformBillingAccountIndex>(open.client, {open.company});
    if (!statement) return render_api_error(statement.error(), "the billing account statement");
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("billingAccount", "account", json::to_json_value(*statement)),
                             billing::render_account_statement(*statement));
}

Status run_billing_exports(platform::Context& context, const GlobalOptions& globals,
                           const cli::billing_command::Exports& /*args*/) {
    using namespace billing_statements;
    HARBRIX_TRY(ApiClient client, billing::open_billing_client(context, globals));
    auto packs = client::call<operations::PlatformBillingExportIndex>(client, {});
    if (!packs) return render_api_error(packs.error(), "the billing exports");
    json::Json items = json::Json::array();
    // The loop takes each pack by non-const reference, so the reset changes the stored item and
    // not a copy. It has to come before the conversion to JSON, or the link would already be in
    // the output.
    for (auto& pack : packs->items) {
        pack.downloadUrl.reset();
        items.push_back(json::to_json_value(pack));
    }
    // The JSON array is moved away here, but the text is made from the pack list, which is a
    // separate object, so the order in which the arguments are evaluated does not matter.
    return print_read_answer(context, output_mode(globals.json), make_kind_answer("exports", "items", std::move(items)),
                             render_exports_text(packs->items));
}

Status run_billing_refunds(platform::Context& context, const GlobalOptions& globals,
                           const cli::billing_command::Refunds& /*args*/) {
    using namespace billing_statements;
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    auto refunds = client::call<operations::PlatformBillingRefundIndex>(open.client, {open.company});
    if (!refunds) {
        return render_api_error(refunds.error(), failure_format("the returns recorded for {}", open.company));
    }
    json::Json rows = json::Json::array();
    for (const auto& refund : refunds->items) rows.push_back(json::to_json_value(refund));
    // The object is assembled by hand because it holds the company beside the rows, whereas the
    // helper used by the other reads is given a single named payload. With no returns, rows is
    // still an empty array and not null.
    json::Json document = json::Json::object();
    document["kind"] = "platformRefunds";
    document["company"] = open.company;
    document["rows"] = std::move(rows);
    return print_read_answer(context, output_mode(globals.json), document,
                             billing::render_company_refunds(open.company, refunds->items));
}

Status run_billing_activation(platform::Context& context, const GlobalOptions& globals,
                              const cli::billing_command::Activation& args) {
    using namespace billing_statements;
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    // Filled by position: the setup approval first, then the package. The prompt below is worded
    // from the same two arguments, so a change to either must reach both places.
    const api::StoreBillingPaidActivationRequest body{args.approve_setup, args.package};
    return run_gated_write(
        context, globals,
        text::format("Activate {} at {}{}. This closes the free period and starts billing at the recorded price.",
                     args.environment, args.package,
                     args.approve_setup ? ", approving the once-only setup charge" : " without a setup charge"),
        [&]() -> Result<api::BillingPaidActivationResultData> {
            // The company and the environment form the path. The body is passed by address and
            // captured by reference, so it must outlive the call, which it does as a local of this
            // function.
            auto activated = client::call<operations::PlatformBillingPaidActivationStore>(
                open.client, {open.company, args.environment}, {}, &body);
            if (!activated) return render_api_error(activated.error(), "the paid activation");
            return std::move(*activated);
        },
        [&](const WriteOutcome<api::BillingPaidActivationResultData>& outcome) {
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "write", outcome,
                [](const api::BillingPaidActivationResultData& result) { return json::to_json_value(result); },
                [](const api::BillingPaidActivationResultData& result) {
                    // The sentence is built from the period in the reply, not from the arguments,
                    // so it reports what the API recorded. A missing environment slug or package
                    // key prints as a dash.
                    return text::format(
                        "{} is billed at {} from {}.", result.period.environmentSlug.value_or("-"),
                        result.period.packageKey.value_or("-"), result.period.startedAt);
                });
        });
}

}  // namespace harbrix
