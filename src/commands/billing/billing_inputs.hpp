#pragma once
// The checks that turn the billing commands' typed texts into values, run by the handlers
// before anything is sent. Each names the option as written on the command line and refuses
// with an Unusable failure; the checks that end with the billing usage line say so.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "clock/timestamp.hpp"
#include "core/result.hpp"

namespace harbrix::billing {

// Ends the refusals of a missing argument and of a date that does not read.
inline constexpr std::string_view kBillingUsageLine = "harbrix billing <subcommand> [flags]";

// The text trimmed of Unicode white space; "{name} is required." and the usage line when it is
// absent or trims to nothing.
Result<std::string> require_billing_argument(std::string_view name,
                                             const std::optional<std::string>& text);

// `--amount` as typed (untrimmed): cents above zero, at most two decimals.
Result<std::int64_t> parse_positive_amount_option(std::string_view text);

// Exactly YYYY-MM-DD, a real Gregorian date, untrimmed.
Result<std::chrono::year_month_day> parse_billing_calendar_date(std::string_view name,
                                                                std::string_view text);

// An RFC 3339 date-time moved to UTC, or a plain date read as its midnight UTC. A date-time
// whose UTC year leaves 0000-9999 is refused like a text that does not read.
Result<OffsetDateTime> parse_billing_date_argument(std::string_view name, std::string_view text);

// Absent stays absent (the member is left out of the request); a given text is trimmed, even
// to nothing.
std::optional<std::string> trim_optional_text_member(const std::optional<std::string>& text);

// Three ASCII letters of either case once trimmed, returned in upper case.
Result<std::string> parse_currency_code_option(std::string_view name, std::string_view text);

// Trimmed ASCII digits that fit a signed 64-bit integer; absent or blank gives no value.
Result<std::optional<std::int64_t>> parse_optional_whole_number_option(
    std::string_view name, const std::optional<std::string>& text);
// As the optional check; no value is "{name} is required.".
Result<std::int64_t> parse_required_whole_number_option(std::string_view name,
                                                        const std::optional<std::string>& text);

// A trimmed amount in a currency's major unit as cents, zero included; absent or blank gives
// no value.
Result<std::optional<std::int64_t>> parse_major_unit_amount_option(
    std::string_view name, const std::optional<std::string>& text);

}  // namespace harbrix::billing
