/*
 * Carries out the platform-wide cost-basis commands against the billing API. Every command opens a
 * client without a company; the reads then call the API and print, while the writes go through
 * run_gated_write with one closure that sends and one that prints. Options are parsed or trimmed
 * before the request is built, so a failed check returns before that request is sent. Recording
 * and ending a window share one printer, and the below-floor decision uses the common one.
 */
#include "commands/billing/cost_basis.hpp"

#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/billing_cost_basis.hpp"
#include "api/render_error.hpp"
#include "cli/inputs.hpp"
#include "cli/tree/billing.hpp"
#include "commands/billing/billing_inputs.hpp"
#include "commands/billing/cost_basis_record.hpp"
#include "commands/billing/cost_basis_text.hpp"
#include "commands/billing/inputs.hpp"
#include "commands/billing/prologue.hpp"
#include "commands/common/kind_answer.hpp"
#include "core/failure.hpp"
#include "core/utf8.hpp"
#include "output/answer.hpp"
#include "output/money.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace billing_cost_basis {
namespace {

using api::BillingCostFloorExceptionData;
using api::BillingProductCostBasisData;

// Names the subject in the failures of both recording and ending a window, so the two read alike.
constexpr char kCostBasis[] = "the cost basis";

// Prints the outcome of recording or ending a window. The text arrives ready made because the two
// differ: recording renders it from the outcome and its description, ending from the outcome
// alone.
Status print_cost_basis_write(platform::Context& context, const GlobalOptions& globals,
                              const billing::CostBasisWriteOutcome& outcome, Text text) {
    // print_answer receives finished JSON and text and never the outcome itself, so whether the
    // write was carried out has to be passed separately.
    return print_answer(context, output_mode(globals.json),
                        billing::cost_basis_write_outcome_json(outcome), std::move(text),
                        outcome.carried_out());
}

// Turns a typed amount in major units into cents that are certain to be above zero: " 149.00 " is
// trimmed and becomes 14900. Failure is returned and not printed, so the caller can stop with
// HARBRIX_TRY.
Result<std::int64_t> parse_exception_amount(std::string_view text) {
    const std::string amount = utf8::trimmed(text);
    auto cents = cli::parse_amount_cents(amount);
    // Text that cannot be read and an amount that is not positive share one message. The emptiness
    // test must come first, since the second test dereferences the value; "0.00" passes the first
    // and is refused by the second.
    if (!cents || *cents <= 0) {
        return make_unusable_failure(
            failure_format("The exception's amount is a positive amount in its currency's major unit, "
                        "with at most two decimal places, e.g. 149.00 (got {}).",
                        amount));
    }
    return *cents;
}

}  // namespace
}  // namespace billing_cost_basis

// Lists the recorded windows. The JSON and the text are made from the same items, and an empty
// list is left to the renderer.
Status run_billing_cost_basis_list(platform::Context& context, const GlobalOptions& globals,
                                   const cli::billing_command::cost_basis::List& /*args*/) {
    using namespace billing_cost_basis;
    HARBRIX_TRY(ApiClient client, billing::open_billing_client(context, globals));
    auto bases = client::call<operations::PlatformBillingCostBasisIndex>(client, {});
    if (!bases) return render_api_error(bases.error(), "the recorded cost bases");
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("costBases", "items", json::to_json_value(bases->items)),
                             billing::render_cost_bases(bases->items));
}

// Records a new window. check_cost_basis_record does all the checking and returns the request and
// its description together, so both come from one reading of the arguments.
Status run_billing_cost_basis_record(platform::Context& context, const GlobalOptions& globals,
                                     const cli::billing_command::cost_basis::Record& args) {
    using namespace billing_cost_basis;
    HARBRIX_TRY(ApiClient client, billing::open_billing_client(context, globals));
    HARBRIX_TRY(billing::CheckedCostBasisRecord checked, billing::check_cost_basis_record(args));
    // The description is not moved here, unlike in the other writes: the printing closure reads it
    // again after the gate.
    return run_gated_write(
        context, globals, checked.description,
        [&]() -> Result<BillingProductCostBasisData> {
            auto recorded = client::call<operations::PlatformBillingCostBasisStore>(
                client, {}, {}, &checked.request);
            if (!recorded) return render_api_error(recorded.error(), kCostBasis);
            return std::move(*recorded);
        },
        [&](const billing::CostBasisWriteOutcome& outcome) {
            return print_cost_basis_write(context, globals, outcome,
                                          billing::render_cost_basis_write_text(outcome, checked.description));
        });
}

// Ends one window and does no more; recording the next one is a separate command.
Status run_billing_cost_basis_end(platform::Context& context, const GlobalOptions& globals,
                                  const cli::billing_command::cost_basis::End& args) {
    using namespace billing_cost_basis;
    HARBRIX_TRY(ApiClient client, billing::open_billing_client(context, globals));
    // Trimmed once, so the parser and the description work from the same text. The description
    // keeps the time as typed, while the body carries the parsed time in its wire form.
    const std::string at = utf8::trimmed(args.at);
    HARBRIX_TRY(OffsetDateTime until, billing::parse_billing_date_argument("--at", at));
    const api::EndBillingCostBasisRequest body{billing::utc_wire_date_time(until)};
    Text description = text::format(
        "End cost basis {} at {}. A recorded window is never edited: a supplier change records "
        "the next window, so a month already priced keeps the measurement it was priced against.",
        args.cost_basis_uuid, at);
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<BillingProductCostBasisData> {
            auto ended = client::call<operations::PlatformBillingCostBasisEnd>(
                client, {args.cost_basis_uuid}, {}, &body);
            if (!ended) return render_api_error(ended.error(), kCostBasis);
            return std::move(*ended);
        },
        [&](const billing::CostBasisWriteOutcome& outcome) {
            // No description is passed, so this text is rendered from the outcome alone.
            return print_cost_basis_write(context, globals, outcome, billing::render_cost_basis_write_text(outcome));
        });
}

// Asks for a price to be assessed against its cost. It records nothing, so it skips the gate, but
// its options are still checked before the call.
Status run_billing_cost_basis_assessment(platform::Context& context, const GlobalOptions& globals,
                                         const cli::billing_command::cost_basis::Assessment& args) {
    using namespace billing_cost_basis;
    HARBRIX_TRY(ApiClient client, billing::open_billing_client(context, globals));
    HARBRIX_TRY(api::BillingProductCode product, billing::parse_product_code_option(args.product));
    const std::string package_key = utf8::trimmed(args.package_key);
    // A missing amount stays an empty optional and is passed on as such, so no price is invented
    // here.
    HARBRIX_TRY(std::optional<std::int64_t> amount,
                billing::parse_major_unit_amount_option("--amount", args.amount));
    // The values travel in the third argument, and the second stays empty because nothing is
    // addressed by identifier. They bind by position: product, package, amount. The product goes
    // as the text of its parsed code, not as typed.
    auto assessment = client::call<operations::PlatformBillingCostBasisAssessment>(
        client, {}, {billing::get_billing_product_code_text(product), package_key, amount});
    if (!assessment) return render_api_error(assessment.error(), "the cost assessment");
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("costAssessment", "assessment",
                                              json::to_json_value(*assessment)),
                             billing::render_cost_assessment(*assessment));
}

// Lists the below-floor decisions in the same way as the windows, under a kind of its own so that
// JSON readers can tell the two lists apart.
Status run_billing_cost_basis_exception_list(platform::Context& context,
                                             const GlobalOptions& globals,
                                             const cli::billing_command::cost_basis::ExceptionList& /*args*/) {
    using namespace billing_cost_basis;
    HARBRIX_TRY(ApiClient client, billing::open_billing_client(context, globals));
    auto exceptions = client::call<operations::PlatformBillingCostFloorExceptionIndex>(client, {});
    if (!exceptions) {
        return render_api_error(exceptions.error(), "the recorded below-floor decisions");
    }
    return print_read_answer(
        context, output_mode(globals.json),
        make_kind_answer("costFloorExceptions", "items", json::to_json_value(exceptions->items)),
        billing::render_cost_floor_exceptions(exceptions->items));
}

// Records a decision to sell below cost. The amount is checked before the product, so when both
// are wrong the amount is the one reported.
Status run_billing_cost_basis_exception_record(platform::Context& context,
                                               const GlobalOptions& globals,
                                               const cli::billing_command::cost_basis::ExceptionRecord& args) {
    using namespace billing_cost_basis;
    HARBRIX_TRY(ApiClient client, billing::open_billing_client(context, globals));
    // Declared empty and filled field by field, because HARBRIX_TRY assigns each checked value
    // straight into it. A failed check returns and the half-filled body is dropped.
    api::RecordBillingCostFloorExceptionRequest body;
    // A typed 149.00 is stored as 14900, and the description formats it from those cents, so the
    // reader sees the value that will be sent.
    HARBRIX_TRY(body.amountCents, parse_exception_amount(args.amount));
    HARBRIX_TRY(body.product, billing::parse_product_code_option(args.product));
    body.packageKey = utf8::trimmed(args.package_key);
    body.reason = utf8::trimmed(args.reason);
    // The amount as typed, in rand: the platform reports the currency it records only after.
    Text description = text::format(
        "Record the decision to sell {} {} at {}, below its cost floor. The reason is the record: {}",
        billing::get_billing_product_code_text(body.product), body.packageKey,
        format_rand_amount(body.amountCents), body.reason);
    // The body is complete by now and must not change: the description was made from it, and the
    // closure sends it by address.
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<BillingCostFloorExceptionData> {
            auto recorded = client::call<operations::PlatformBillingCostFloorExceptionStore>(
                client, {}, {}, &body);
            if (!recorded) return render_api_error(recorded.error(), "the below-floor decision");
            return std::move(*recorded);
        },
        [&](const WriteOutcome<BillingCostFloorExceptionData>& outcome) {
            // The renderer is passed by name because it needs only the recorded decision. The JSON
            // side needs a lambda, since to_json_value serves many types and its bare name would
            // not pick one.
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "costBasisWrite", outcome,
                [](const BillingCostFloorExceptionData& exception) {
                    return json::to_json_value(exception);
                },
                billing::render_cost_floor_exception_recorded);
        });
}

}  // namespace harbrix
