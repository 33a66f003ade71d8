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

// "{sign}{units}.{cents}" without grouping: "1234567.89", "-0.05".
std::string format_cents_as_decimal(std::int64_t cents);

namespace detail {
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

}  // namespace harbrix
