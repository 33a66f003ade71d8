#pragma once
// Amounts of money in human text. The API carries money as whole cents with a separate
// currency code, so nothing here rounds: the cents are split into units and two-digit cents.
// The currency is written as the caller gives it.

#include <cstdint>
#include <string>
#include <string_view>

namespace harbrix {

// "{currency} {sign}{grouped units}.{cents}": "EUR 1 234 567.89", "EUR -0.05".
std::string format_currency_amount(std::int64_t cents, std::string_view currency);

// "{sign}{currency} {grouped units}.{cents}": "-EUR 0.05", the form of the price list.
std::string format_price_list_amount(std::int64_t cents, std::string_view currency);

// A whole number grouped the same way: 1000000 -> "1 000 000", -1234 -> "-1 234".
std::string format_grouped_integer(std::int64_t value);

// "{sign}{units}.{cents}" without grouping: "1234567.89", "-0.05".
std::string format_cents_as_decimal(std::int64_t cents);

// "{currency} {sign}{units}.{cents}" without grouping: "ZAR 1234567.89", "ZAR -0.05".
std::string format_currency_amount_ungrouped(std::int64_t cents, std::string_view currency);

// "{sign}{units}.{cents} rand" without grouping: "250.00 rand".
std::string format_rand_amount(std::int64_t cents);

// A typed rand amount as the billing descriptions show it, 1250 as "12.50 rand": the same text
// as format_rand_amount, under the name the billing commands share.
inline std::string format_cents_as_rand(std::int64_t cents) { return format_rand_amount(cents); }

namespace detail {
std::string format_gross_net_vat_rate(std::int64_t gross_cents, std::int64_t net_cents,
                                      std::int64_t vat_cents, std::string_view currency,
                                      std::int64_t vat_basis_points);
std::string format_gross_net_vat(std::int64_t gross_cents, std::int64_t net_cents,
                                 std::int64_t vat_cents, std::string_view currency);
}  // namespace detail

// "{gross} including VAT ({net} excluding, VAT {vat})", each amount as
// format_currency_amount writes it. Takes any record with the members grossCents, netCents
// and vatCents, the shape of the API's amount triple.
template <typename Amounts>
std::string format_amount_with_vat(const Amounts& amounts, std::string_view currency) {
    return detail::format_gross_net_vat(amounts.grossCents, amounts.netCents, amounts.vatCents,
                                        currency);
}

// "{gross} incl. VAT ({net} + {vat} VAT at {rate}%)", each amount as
// format_currency_amount_ungrouped writes it and the rate from basis points with two decimals
// (1500 reads 15.00). Takes any record with the members grossCents, netCents and vatCents.
template <typename Amounts>
std::string format_price_with_vat_rate(const Amounts& amounts, std::string_view currency,
                                       std::int64_t vat_basis_points) {
    return detail::format_gross_net_vat_rate(amounts.grossCents, amounts.netCents,
                                             amounts.vatCents, currency, vat_basis_points);
}

}  // namespace harbrix
