/*
 * Renders signed whole-cent amounts as text with integer arithmetic alone. An amount is first
 * split into a sign, whole units and a remainder below 100, so the formatters differ only in where
 * the sign and currency stand and whether the units are grouped. The ungrouped forms build on one
 * decimal formatter, which also prints basis points as a percentage, since both carry two implied
 * decimals. The calls share no state.
 */
#include "output/money.hpp"

#include <fmt/format.h>

namespace harbrix {
namespace output_money {
namespace {

// The sign is kept apart because -5 cents has zero units, and an integer zero cannot carry the
// minus.
struct SplitAmount {
    bool negative;
    std::uint64_t units;
    unsigned cents;
};

SplitAmount split_amount(std::int64_t cents) {
    // The magnitude is taken in unsigned arithmetic so that the most negative amount, whose
    // magnitude has no signed 64-bit form, does not overflow.
    const bool negative = cents < 0;
    const std::uint64_t magnitude =
        negative ? std::uint64_t{0} - static_cast<std::uint64_t>(cents)
                 : static_cast<std::uint64_t>(cents);
    // The remainder is below 100, so the narrowing cast loses nothing: -123456 gives true, 1234
    // and 56.
    return {negative, magnitude / 100, static_cast<unsigned>(magnitude % 100)};
}

// Digits in threes from the right, joined by blanks: 1234567 -> "1 234 567".
std::string group_units(std::uint64_t units) {
    const std::string digits = fmt::format("{}", units);
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A blank goes before a digit when the digits left, this one included, are a multiple of
        // three: for 1234567 at i = 1 (6 left) and i = 4 (3 left). Without i > 0, 123456 would
        // start with a blank.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped.push_back(' ');
        }
        grouped.push_back(digits[i]);
    }
    return grouped;
}

}  // namespace
}  // namespace output_money

std::string format_currency_amount(std::int64_t cents, std::string_view currency) {
    using namespace output_money;
    const SplitAmount amount = split_amount(cents);
    // The zero-padded width keeps 1205 cents from reading as 12.5.
    return fmt::format("{} {}{}.{:02}", currency, amount.negative ? "-" : "",
                       group_units(amount.units), amount.cents);
}

std::string format_price_list_amount(std::int64_t cents, std::string_view currency) {
    using namespace output_money;
    const SplitAmount amount = split_amount(cents);
    return fmt::format("{}{} {}.{:02}", amount.negative ? "-" : "", currency,
                       group_units(amount.units), amount.cents);
}

std::string format_grouped_integer(std::int64_t value) {
    using namespace output_money;
    const bool negative = value < 0;
    const std::uint64_t magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                             : static_cast<std::uint64_t>(value);
    return (negative ? "-" : "") + group_units(magnitude);
}

std::string format_cents_as_decimal(std::int64_t cents) {
    using namespace output_money;
    const SplitAmount amount = split_amount(cents);
    return fmt::format("{}{}.{:02}", amount.negative ? "-" : "", amount.units, amount.cents);
}

std::string format_currency_amount_ungrouped(std::int64_t cents, std::string_view currency) {
    return fmt::format("{} {}", currency, format_cents_as_decimal(cents));
}

std::string format_rand_amount(std::int64_t cents) {
    return fmt::format("{} rand", format_cents_as_decimal(cents));
}

namespace detail {

std::string format_gross_net_vat_rate(std::int64_t gross_cents, std::int64_t net_cents,
                                      std::int64_t vat_cents, std::string_view currency,
                                      std::int64_t vat_basis_points) {
    // A basis point is a hundredth of a percent, as a cent is of a unit, so 1550 comes out as
    // 15.50.
    return fmt::format("{} incl. VAT ({} + {} VAT at {}%)",
                       format_currency_amount_ungrouped(gross_cents, currency),
                       format_currency_amount_ungrouped(net_cents, currency),
                       format_currency_amount_ungrouped(vat_cents, currency),
                       format_cents_as_decimal(vat_basis_points));
}

std::string format_gross_net_vat(std::int64_t gross_cents, std::int64_t net_cents,
                                 std::int64_t vat_cents, std::string_view currency) {
    // The three amounts are printed as given; net plus VAT is not compared with gross.
    return fmt::format("{} including VAT ({} excluding, VAT {})",
                       format_currency_amount(gross_cents, currency),
                       format_currency_amount(net_cents, currency),
                       format_currency_amount(vat_cents, currency));
}

}  // namespace detail
}  // namespace harbrix
