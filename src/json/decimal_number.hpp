#pragma once
// A decimal that a request body carries as a JSON number, written from its digits rather than
// through a binary double, so that a rate of twenty significant digits reaches the API exactly as
// the user typed it. It holds the number's shortest plain form (no sign, no exponent, no leading
// or trailing zeros beyond the one a whole or fractional part needs), which is always a valid
// JSON number token.
//
// The record writers learn the member shape `Nullable<DecimalNumber>` here, by specialization,
// so that only the bodies that carry one depend on it: the request writer copies the token (null
// when empty), and an answer value, which has no raw number token, keeps the digits as text.

#include <optional>
#include <string>
#include <string_view>

#include "json/record.hpp"

namespace harbrix::json {

class DecimalNumber {
public:
    // One or more ASCII digits, optionally a point and one to `max_decimals` digits; nothing
    // else, nothing trimmed. "019.50" holds "19.5", "20.000" holds "20".
    static std::optional<DecimalNumber> parse_plain(std::string_view text, std::size_t max_decimals);

    // The token the body carries, such as "19.5".
    [[nodiscard]] const std::string& json_number_token() const { return token_; }
    [[nodiscard]] bool is_zero() const { return token_ == "0"; }

    friend bool operator==(const DecimalNumber&, const DecimalNumber&) = default;

private:
    explicit DecimalNumber(std::string token) : token_(std::move(token)) {}
    std::string token_;
};

template <class T>
void build_value(const T& value, Json& out);
template <class T>
void write_compact(std::string& out, const T& value);

template <>
void build_value<Nullable<DecimalNumber>>(const Nullable<DecimalNumber>& value, Json& out);
template <>
void write_compact<Nullable<DecimalNumber>>(std::string& out, const Nullable<DecimalNumber>& value);

}  // namespace harbrix::json
