/*
 * Turns the typed texts of a cost basis into a request body and a readable description of it, and
 * sends nothing itself. The texts go through their parsers one after another and the first failure
 * is returned at once, so the order of the statements decides which fault the user sees when
 * several are wrong. The two currency codes come first because the exchange rate is judged against
 * them. The description is written last, from the filled body and the trimmed date texts.
 */
#include "commands/billing/cost_basis_record.hpp"

#include <fmt/format.h>

#include <cstdint>

#include "cli/tree/billing.hpp"
#include "clock/date_time_json.hpp"
#include "commands/billing/billing_inputs.hpp"
#include "commands/billing/cost_basis_text.hpp"
#include "commands/billing/inputs.hpp"
#include "core/failure.hpp"
#include "core/optional_text.hpp"
#include "core/utf8.hpp"
#include "output/money.hpp"
#include "output/text.hpp"

namespace harbrix::billing {
namespace billing_cost_basis_record {
namespace {

// Any failure of the shared date parser is replaced by one message that quotes the text, so the
// parser's own wording does not reach the user.
Result<json::CalendarDate> check_observed_on(std::string_view text) {
    auto date = billing::parse_billing_calendar_date("--observed-on", text);
    if (!date) {
        return make_unusable_failure(failure_format(
            "--observed-on must be an ISO-8601 date, as YYYY-MM-DD (got {}).", text));
    }
    // Each part is turned into a plain int or unsigned first and then narrowed to the width of its
    // field; a month up to 12 and a day up to 31 fit in eight bits.
    return json::CalendarDate{static_cast<std::int16_t>(static_cast<int>(date->year())),
                              static_cast<std::uint8_t>(static_cast<unsigned>(date->month())),
                              static_cast<std::uint8_t>(static_cast<unsigned>(date->day()))};
}

// A cost that was left out becomes 0 cents, so the body does not tell it from a stated zero. A
// text that fails to parse is still a failure.
Result<std::int64_t> optional_amount(std::string_view name, const std::optional<std::string>& text) {
    HARBRIX_TRY(std::optional<std::int64_t> cents, billing::parse_major_unit_amount_option(name, text));
    return cents.value_or(0);
}

// Amounts are formatted from the parsed body, so they show what the request holds, while the dates
// are passed in as texts and appear as the user typed them, less outer blanks.
Text describe(const api::RecordBillingCostBasisRequest& body, std::string_view from,
              const std::optional<std::string>& until, std::string_view observed_on) {
    const std::string& currency = body.currency;
    std::string supplier = format_currency_amount(body.supplierAmountCents, body.supplierCurrency);
    // The rate reads as basis units for one supplier unit: a rate of 19.5 with a ZAR basis and a
    // EUR supplier adds "at 19.5 ZAR per EUR".
    if (body.supplierFxRate) {
        supplier += fmt::format(" at {} {} per {}", body.supplierFxRate->json_number_token(),
                                currency, body.supplierCurrency);
    }
    std::string setup = "no setup";
    // The amount alone decides: with a zero setup the text stays "no setup" even if months were
    // given, and the months remain in the body.
    if (body.setupAmountCents != 0) {
        setup = "setup " + format_currency_amount(body.setupAmountCents, currency);
        if (body.setupAmortisationMonths) {
            setup += fmt::format(" over {} month(s)", *body.setupAmortisationMonths);
        }
    }
    return text::format(
        "Record a {} cost basis for {} in {}, from {}{}.\n"
        "  supplier: {}\n"
        "  recurring: {} traffic, {} support, {} payment fee, {} fx, {}\n"
        "  lot: {} unit(s), {} reserved, {} expected to be paid for\n"
        "  read from {} on {}",
        get_billing_product_code_text(body.product), body.packageKey, currency, from,
        until ? text::format(" until {}", *until) : Text(" with no end yet"), supplier,
        format_currency_amount(body.trafficCents, currency),
        format_currency_amount(body.supportCents, currency),
        format_currency_amount(body.paymentFeeCents, currency),
        format_currency_amount(body.fxCents, currency), setup, body.capacityUnits,
        body.reservedUnits, body.payingUnits, body.sourceReference, observed_on);
}

}  // namespace
}  // namespace billing_cost_basis_record

Result<std::optional<json::DecimalNumber>> check_supplier_fx_rate(
    std::string_view currency, std::string_view supplier_currency,
    const std::optional<std::string>& rate) {
    const std::optional<std::string> given = trim_optional_owned_text(rate);
    // This compares the codes byte by byte, so both must already be in the same letter case; "eur"
    // against "EUR" would count as two currencies and demand a rate.
    if (currency == supplier_currency) {
        if (!given) return std::optional<json::DecimalNumber>();
        return make_unusable_failure(failure_format(
            "--supplier-fx-rate does not apply: the supplier figure and the sale are both in {}, "
            "so nothing converts.",
            currency));
    }
    if (!given) {
        // The arguments run supplier first, then basis, the reverse of the parameter order; the
        // numbered placeholders let each code appear twice.
        return make_unusable_failure(failure_format(
            "--supplier-fx-rate is required: the supplier bills in {0} and the basis is read in "
            "{1}, so state the {1} units one {0} unit buys.",
            supplier_currency, currency));
    }
    // Kept as its digits: a rate of many significant digits would change on its way through a
    // double, while the API keeps it as decimal text.
    auto number = json::DecimalNumber::parse_plain(*given, 6);
    // A zero rate parses but would turn any supplier amount into nothing, so it gets the same
    // refusal as an unreadable one. The test for a failed parse must come first, as there is then
    // no number to ask.
    if (!number || number->is_zero()) {
        return make_unusable_failure(
            failure_format("--supplier-fx-rate is a positive decimal, e.g. 19.50 (got {}).", *given));
    }
    return std::optional<json::DecimalNumber>(std::move(*number));
}

// The body is a local that leaves only inside the final result, so a caller never receives a
// half-filled request after a failure.
Result<CheckedCostBasisRecord> check_cost_basis_record(
    const cli::billing_command::cost_basis::Record& args) {
    using namespace billing_cost_basis_record;
    api::RecordBillingCostBasisRequest body;
    HARBRIX_TRY(body.currency, billing::parse_currency_code_option("--currency", args.currency));
    HARBRIX_TRY(body.supplierCurrency,
                billing::parse_currency_code_option("--supplier-currency", args.supplier_currency));
    // The rate is checked against the parsed codes, not the typed texts, so both currencies must
    // be in the body by now.
    HARBRIX_TRY(std::optional<json::DecimalNumber> rate,
                check_supplier_fx_rate(body.currency, body.supplierCurrency, args.supplier_fx_rate));
    if (rate) body.supplierFxRate.emplace(std::move(*rate));

    // The trimmed text is kept beside the parsed instant because the body takes the instant in UTC
    // and the description takes the text.
    const std::string from = utf8::trimmed(args.from);
    HARBRIX_TRY(OffsetDateTime from_instant, billing::parse_billing_date_argument("--from", from));
    body.effectiveFrom = utc_wire_date_time(from_instant);
    const std::optional<std::string> until = trim_optional_owned_text(args.until);
    if (until) {
        HARBRIX_TRY(OffsetDateTime until_instant, billing::parse_billing_date_argument("--until", *until));
        body.effectiveUntil.emplace(utc_wire_date_time(until_instant));
    }
    const std::string observed_on = utf8::trimmed(args.observed_on);
    HARBRIX_TRY(body.observedOn, check_observed_on(observed_on));

    HARBRIX_TRY(std::optional<std::int64_t> months,
                billing::parse_optional_whole_number_option("--setup-amortisation-months",
                                                        args.setup_amortisation_months));
    // Months left out stay unset in the body, unlike the reserved units below, which fall back to
    // 0.
    if (months) body.setupAmortisationMonths.emplace(*months);
    HARBRIX_TRY(body.capacityUnits,
                billing::parse_required_whole_number_option("--capacity-units", args.capacity_units));
    HARBRIX_TRY(body.fxCents, optional_amount("--fx-cost", args.fx_cost));
    HARBRIX_TRY(body.payingUnits,
                billing::parse_required_whole_number_option("--paying-units", args.paying_units));
    HARBRIX_TRY(body.paymentFeeCents, optional_amount("--payment-fee", args.payment_fee));
    // The command line has already held --product to the five codes.
    HARBRIX_TRY(body.product, parse_product_code_option(args.product));
    HARBRIX_TRY(std::optional<std::int64_t> reserved,
                billing::parse_optional_whole_number_option("--reserved-units", args.reserved_units));
    body.reservedUnits = reserved.value_or(0);
    HARBRIX_TRY(body.setupAmountCents, optional_amount("--setup-amount", args.setup_amount));
    // This calls the parser directly instead of optional_amount, which would turn a missing
    // supplier amount into 0 and hide that it was not given.
    HARBRIX_TRY(std::optional<std::int64_t> supplier_amount,
                billing::parse_major_unit_amount_option("--supplier-amount", args.supplier_amount));
    if (!supplier_amount) return make_unusable_failure("--supplier-amount is required.");
    body.supplierAmountCents = *supplier_amount;
    HARBRIX_TRY(body.supportCents, optional_amount("--support", args.support));
    HARBRIX_TRY(body.trafficCents, optional_amount("--traffic", args.traffic));

    body.packageKey = utf8::trimmed(args.package_key);
    body.sourceReference = utf8::trimmed(args.source_reference);
    // The description reads the body by reference, so it must be built before the next line moves
    // the body away.
    Text description = describe(body, from, until, observed_on);
    return CheckedCostBasisRecord{std::move(body), std::move(description)};
}

}  // namespace harbrix::billing
