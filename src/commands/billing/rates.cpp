/*
 * Starts and ends price windows, and previews, schedules and cancels list-price changes. Each
 * handler opens the API client first, then turns its arguments or request file into a request, so
 * bad input ends the command before the gate. Writes hand the gate a description, a lambda that
 * sends the request and a lambda that prints the outcome. Previewing and scheduling a change share
 * one preview call, and its result supplies the figures in the schedule's description.
 */
#include "commands/billing/rates.hpp"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/billing.hpp"
#include "api/operations/billing_rates.hpp"
#include "api/render_error.hpp"
#include "cli/tree/billing.hpp"
#include "commands/billing/billing_inputs.hpp"
#include "commands/billing/inputs.hpp"
#include "commands/billing/prologue.hpp"
#include "commands/common/kind_answer.hpp"
#include "core/optional_text.hpp"
#include "output/answer.hpp"
#include "output/money.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace billing_rates {
namespace {

using api::BillingPriceChangeData;
using api::BillingRateData;

// The subject of API errors when a window is started or ended; scheduling and cancelling a change
// pass their own wording.
constexpr char kRate[] = "the billing rate";
constexpr char kPreview[] = "the price change preview";

// The command line admits only the listed words, so a word always names its value.
template <json::WireEnum E>
E enum_of_word(std::string_view word) {
    // The position in the word list is cast straight to the enum, so the enumerators must count up
    // from 0 in the same order as the list: the third word becomes the enumerator with value 2.
    // Reordering one without the other would send a different value with no error.
    constexpr auto table = wire_words(E{});
    for (std::size_t i = 0; i < table.list.size(); ++i) {
        if (table.list[i] == word) return static_cast<E>(i);
    }
    // Reached only by a word outside the list, and yields the enumerator with value 0 rather than
    // a failure. A caller therefore has to pass words already checked.
    return E{};
}

// The instant the user typed, offset kept: 08:30+02:00 goes out as 08:30+02:00, not as 06:30Z.
// Both name the same instant, and the operator sees in the request what they wrote. A plain
// date is that day's midnight UTC.
Result<json::DateTime> parse_rate_instant(std::string_view name, std::string_view text) {
    // This parse decides whether the text is accepted, and its failure names the option. The
    // second parse only picks the form sent: text that already reads as a wire date-time goes out
    // as typed, and anything else accepted here goes out as the UTC instant.
    HARBRIX_TRY(OffsetDateTime instant, billing::parse_billing_date_argument(name, text));
    if (auto typed = json::DateTime::parse(text)) return *typed;
    return billing::utc_wire_date_time(instant);
}

// `result_line` is a plain function pointer, so only a lambda without captures fits. Ending a rate
// needs its arguments in the result line and therefore calls `print_kind_tagged_write_outcome`
// itself.
Status print_rate_write(platform::Context& context, const GlobalOptions& globals,
                        const WriteOutcome<BillingRateData>& outcome, Text (*result_line)(const BillingRateData&)) {
    return print_kind_tagged_write_outcome(
        context, output_mode(globals.json), "write", outcome,
        [](const BillingRateData& rate) { return json::to_json_value(rate); }, result_line);
}

// Takes the request by reference so that the caller can send the very same object again when it
// schedules the change.
Result<BillingPriceChangeData> preview_price_change(const ApiClient& client,
                                                    const api::ScheduleBillingPriceChangeRequest& request) {
    auto preview = client::call<operations::PlatformBillingPriceChangePreview>(client, {}, {}, &request);
    if (!preview) return render_api_error(preview.error(), kPreview);
    return std::move(*preview);
}

}  // namespace
}  // namespace billing_rates

Status run_billing_rate_start(platform::Context& context, const GlobalOptions& globals,
                              const billing_rate_args::Start& args) {
    using namespace billing_rates;
    HARBRIX_TRY(ApiClient client, billing::open_billing_client(context, globals));
    // Amount and instant are checked before the body is built, so the first bad one ends the
    // command with nothing sent.
    HARBRIX_TRY(std::int64_t cents, billing::parse_positive_amount_option(args.amount));
    HARBRIX_TRY(json::DateTime from, parse_rate_instant("--from", args.from));
    api::StoreBillingRateRequest body;
    body.amountCents = cents;
    body.effectiveFrom = from;
    body.product = enum_of_word<api::BillingProductCode>(args.product);
    // Only --company names the window's company: the company of the environment or the
    // profile would quietly narrow a price meant for everyone.
    body.packageKey = trim_optional_owned_text(args.package);
    // An unset company means the window applies to every company, and the description says so in
    // those words. That makes a missing --company visible to the operator before the write.
    body.company = trim_optional_owned_text(globals.company);
    // Without the option the field stays unset, and the request states no basis of its own.
    if (args.basis) body.amountBasis = enum_of_word<api::PriceAmountBasis>(*args.basis);
    // Product and start appear as typed, while package and company appear trimmed, as they are
    // sent.
    Text description = text::format(
        "Start a {} rate{} of {} rand{} from {}.", args.product,
        body.packageKey ? fmt::format(" for {}", *body.packageKey) : std::string(), format_cents_as_decimal(cents),
        body.company ? fmt::format(" for {}", *body.company) : std::string(" for every company"), args.from);
    // The sending lambda reads `client` and `body` by reference, so neither may be moved away or
    // changed after this point.
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<BillingRateData> {
            auto started = client::call<operations::PlatformBillingRateStore>(client, {}, {}, &body);
            if (!started) return render_api_error(started.error(), kRate);
            return std::move(*started);
        },
        [&](const WriteOutcome<BillingRateData>& outcome) {
            return print_rate_write(context, globals, outcome, [](const BillingRateData& rate) {
                return text::format("Rate {} is {} {}{}.", rate.uuid, json::wire_word(rate.product),
                                    format_cents_as_decimal(rate.amountCents),
                                    rate.packageKey ? text::format(" for {}", *rate.packageKey) : Text());
            });
        });
}

// The identifier and --until go into the description as typed; the identifier is one path
// segment whatever it holds.
Status run_billing_rate_end(platform::Context& context, const GlobalOptions& globals,
                            const billing_rate_args::End& args) {
    using namespace billing_rates;
    HARBRIX_TRY(ApiClient client, billing::open_billing_client(context, globals));
    // Uses the same parser as --from, so both ends of a window accept the same forms of date and
    // keep a typed offset alike.
    HARBRIX_TRY(json::DateTime until, parse_rate_instant("--until", args.until));
    const api::EndBillingRateRequest body{until};
    return run_gated_write(
        context, globals,
        text::format("End rate {} on {}. A rate that priced an issued document is never edited, so this closes the "
                     "window and a new one starts after it.",
                     args.rate_uuid, args.until),
        [&]() -> Result<BillingRateData> {
            auto ended = client::call<operations::PlatformBillingRateEnd>(client, {args.rate_uuid}, {}, &body);
            if (!ended) return render_api_error(ended.error(), kRate);
            return std::move(*ended);
        },
        [&](const WriteOutcome<BillingRateData>& outcome) {
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "write", outcome,
                [](const BillingRateData& rate) { return json::to_json_value(rate); },
                [&](const BillingRateData& rate) {
                    // Prefers the end the API recorded and falls back to the typed --until when
                    // the answer carries none. The fallback is why this lambda captures.
                    return text::format("Rate {} now ends {}.", rate.uuid,
                                        rate.effectiveUntil.value_or(args.until));
                });
        });
}

// A read: sent under --dry-run too, and never gated.
Status run_billing_rate_preview(platform::Context& context, const GlobalOptions& globals,
                                const billing_rate_args::Preview& args) {
    using namespace billing_rates;
    HARBRIX_TRY(ApiClient client, billing::open_billing_client(context, globals));
    HARBRIX_TRY(api::ScheduleBillingPriceChangeRequest request, billing::read_price_change_request_file(args.file));
    HARBRIX_TRY(BillingPriceChangeData preview, preview_price_change(client, request));
    // The text gives package, new amount and start; the JSON answer carries the whole preview. The
    // amount is printed in minor units, not converted: 19900 stays 19900.
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("priceChangePreview", "preview", json::to_json_value(preview)),
                             text::format("{}: {} minor units from {}", preview.packageKey, preview.newAmountCents,
                                          preview.effectiveOn));
}

// The preview runs on every run, dry or unconfirmed included, so that what the operator
// confirms are the numbers the API computed for this very request. The schedule then sends
// the request from the file, not anything taken from the preview.
Status run_billing_rate_change(platform::Context& context, const GlobalOptions& globals,
                               const billing_rate_args::Change& args) {
    using namespace billing_rates;
    HARBRIX_TRY(ApiClient client, billing::open_billing_client(context, globals));
    HARBRIX_TRY(api::ScheduleBillingPriceChangeRequest request, billing::read_price_change_request_file(args.file));
    // A failed preview ends the command here, so a request the API will not preview is not
    // scheduled.
    HARBRIX_TRY(BillingPriceChangeData preview, preview_price_change(client, request));
    // The two counts come from the preview: with 12 existing customers of whom 3 keep their price,
    // the text reads "12 existing customers; 3 keep their price."
    return run_gated_write(
        context, globals,
        text::format("Schedule {} at {} minor units from {}. {} existing customers; {} keep their price.",
                     preview.packageKey, preview.newAmountCents, preview.effectiveOn, preview.existingCustomerCount,
                     preview.keepingPriceCount),
        [&]() -> Result<BillingPriceChangeData> {
            auto scheduled = client::call<operations::PlatformBillingPriceChangeStore>(client, {}, {}, &request);
            // Worded differently from the preview's error, so the operator can tell which of the
            // two calls failed.
            if (!scheduled) return render_api_error(scheduled.error(), "scheduling the price change");
            return std::move(*scheduled);
        },
        [&](const WriteOutcome<BillingPriceChangeData>& outcome) {
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "write", outcome,
                [](const BillingPriceChangeData& change) { return json::to_json_value(change); },
                [](const BillingPriceChangeData& change) {
                    return text::format("Scheduled {} from {}", change.packageKey,
                                        change.effectiveOn);
                });
        });
}

Status run_billing_rate_cancel(platform::Context& context, const GlobalOptions& globals,
                               const billing_rate_args::Cancel& args) {
    using namespace billing_rates;
    HARBRIX_TRY(ApiClient client, billing::open_billing_client(context, globals));
    // Nothing is looked up first: the description holds the identifier as typed, and whether it
    // names a price that can be cancelled is for the API to answer.
    return run_gated_write(
        context, globals,
        text::format("Cancel scheduled price {} and reopen its preceding price.", args.rate_uuid),
        [&]() -> Result<BillingRateData> {
            // The identifier travels in the path and there is no body.
            auto cancelled = client::call<operations::PlatformBillingPriceChangeDestroy>(client, {args.rate_uuid});
            if (!cancelled) return render_api_error(cancelled.error(), "cancelling the price change");
            return std::move(*cancelled);
        },
        [&](const WriteOutcome<BillingRateData>& outcome) {
            return print_rate_write(context, globals, outcome, [](const BillingRateData& rate) {
                return text::format("Cancelled {}", rate.uuid);
            });
        });
}

}  // namespace harbrix
