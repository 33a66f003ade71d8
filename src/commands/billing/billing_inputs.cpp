/*
 * Turns option texts into trimmed strings, amounts in cents, dates, currency codes and whole
 * numbers, or into a failure that tells the user what was expected. The functions keep no state
 * and send nothing. Optional numbers and amounts go through trim_optional_owned_text first, so
 * absent and blank texts give the same empty result, and the required variants turn that into a
 * refusal. The two date parsers share one calendar reader and one failure message.
 */
#include "commands/billing/billing_inputs.hpp"

#include <fmt/format.h>

#include <limits>

#include "cli/inputs.hpp"
#include "core/failure.hpp"
#include "core/optional_text.hpp"
#include "core/rfc3339.hpp"
#include "core/strings.hpp"
#include "core/utf8.hpp"

namespace harbrix::billing {
namespace billing_inputs {
namespace {

// Plain comparisons do not depend on the locale and, unlike the C library's isdigit, are well
// defined for negative char values.
bool is_ascii_digit(char c) {
    return c >= '0' && c <= '9';
}

bool is_ascii_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

CommandFailure date_failure(std::string_view name, std::string_view text) {
    return make_unusable_failure(
        failure_format("{} must be an ISO-8601 date, as YYYY-MM-DD (got {}).\n\n{}", name, text,
                    kBillingUsageLine));
}

// Only converts the fields that the RFC 3339 reader accepted; chrono's month and day take unsigned
// values, hence the casts. No second validity check follows, so this relies on the reader refusing
// impossible dates.
std::optional<std::chrono::year_month_day> read_calendar_date(std::string_view text) {
    const auto date = read_rfc3339_date(text);
    if (!date) return std::nullopt;
    return std::chrono::year_month_day{std::chrono::year{date->year},
                                       std::chrono::month{static_cast<unsigned>(date->month)},
                                       std::chrono::day{static_cast<unsigned>(date->day)}};
}

}  // namespace
}  // namespace billing_inputs

Result<std::string> require_billing_argument(std::string_view name,
                                             const std::optional<std::string>& text) {
    auto value = trim_optional_owned_text(text);
    if (!value) {
        return make_unusable_failure(failure_format("{} is required.\n\n{}", name, kBillingUsageLine));
    }
    return std::move(*value);
}

Result<std::int64_t> parse_positive_amount_option(std::string_view text) {
    auto cents = cli::parse_amount_cents(text);
    // Zero needs its own test because "0.00" can be read as an amount and still is not positive.
    // "12.50" gives 1250.
    if (!cents || *cents <= 0) {
        return make_unusable_failure(
            failure_format("--amount must be a positive amount of rand with at most two decimal "
                        "places, e.g. 12.50 (got {}).",
                        text));
    }
    return *cents;
}

Result<std::chrono::year_month_day> parse_billing_calendar_date(std::string_view name,
                                                                std::string_view text) {
    using namespace billing_inputs;
    auto date = read_calendar_date(text);
    if (!date) return date_failure(name, text);
    return *date;
}

Result<OffsetDateTime> parse_billing_date_argument(std::string_view name, std::string_view text) {
    using namespace billing_inputs;
    // The full timestamp is tried first; a text such as 2024-05-01 has no time part, so it falls
    // through to the plain date below.
    if (auto instant = parse_rfc3339_timestamp(text)) {
        const OffsetDateTime utc = to_utc(*instant);
        const int year = static_cast<int>(utc.date.year());
        // Checked after the shift because the offset can move the year: 9999-12-31T23:30:00-01:00
        // is already in year 10000 in UTC and is refused.
        if (year < 0 || year > 9999) return date_failure(name, text);
        return utc;
    }
    auto date = read_calendar_date(text);
    if (!date) return date_failure(name, text);
    return OffsetDateTime{*date, std::chrono::nanoseconds{0}, std::chrono::minutes{0}};
}

std::optional<std::string> trim_optional_text_member(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    // A blank text comes back as a present, empty string, unlike the helpers here that treat blank
    // as absent.
    return std::string(utf8::trim_white_space(*text));
}

Result<std::string> parse_currency_code_option(std::string_view name, std::string_view text) {
    using namespace billing_inputs;
    const std::string_view trimmed = utf8::trim_white_space(text);
    // The size counts bytes, so one three-byte UTF-8 character such as the euro sign passes this
    // test and is then refused by the letter check.
    bool letters = trimmed.size() == 3;
    for (char c : trimmed) letters = letters && is_ascii_letter(c);
    if (!letters) {
        return make_unusable_failure(failure_format(
            "{} is a three-letter currency code, such as ZAR or EUR (got {}).", name, trimmed));
    }
    return ascii_uppercase(trimmed);
}

Result<std::optional<std::int64_t>> parse_optional_whole_number_option(
    std::string_view name, const std::optional<std::string>& text) {
    using namespace billing_inputs;
    auto value = trim_optional_owned_text(text);
    if (!value) return std::optional<std::int64_t>();
    std::uint64_t number = 0;
    // Overflow is remembered instead of returned at once, so that a stray character later in the
    // text still gets the "whole number" message.
    bool fits = true;
    for (char c : *value) {
        // Signs are refused too, so "-5" and "+5" both fail and the result cannot be negative.
        if (!is_ascii_digit(c)) {
            return make_unusable_failure(
                failure_format("{} is a whole number (got \"{}\").", name, *value));
        }
        const auto digit = static_cast<std::uint64_t>(c - '0');
        constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        // Tests before multiplying, so the sum never exceeds the limit. With number at
        // 922337203685477580, a digit 7 gives exactly the largest signed 64-bit value and fits,
        // while 8 lowers the bound to 922337203685477579 and does not.
        if (number > (kMax - digit) / 10) fits = false;
        if (fits) number = number * 10 + digit;
    }
    if (!fits) {
        return make_unusable_failure(
            failure_format("{} is a whole number this command can hold (got \"{}\").", name, *value));
    }
    return std::optional<std::int64_t>(static_cast<std::int64_t>(number));
}

Result<std::int64_t> parse_required_whole_number_option(std::string_view name,
                                                        const std::optional<std::string>& text) {
    HARBRIX_TRY(std::optional<std::int64_t> number, parse_optional_whole_number_option(name, text));
    // Tests for presence, not value, so a typed "0" is accepted.
    if (!number) return make_unusable_failure(failure_format("{} is required.", name));
    return *number;
}

Result<std::optional<std::int64_t>> parse_major_unit_amount_option(
    std::string_view name, const std::optional<std::string>& text) {
    auto value = trim_optional_owned_text(text);
    if (!value) return std::optional<std::int64_t>();
    // Reads the trimmed text, so surrounding spaces are harmless here, and zero passes: "145.50"
    // gives 14550 and "0" gives 0.
    auto cents = cli::parse_amount_cents(*value);
    if (!cents) {
        return make_unusable_failure(
            failure_format("{} is an amount with at most two decimal places, in its currency's major "
                        "unit, e.g. 145.50 (got {}).",
                        name, *value));
    }
    return std::optional<std::int64_t>(*cents);
}

}  // namespace harbrix::billing
