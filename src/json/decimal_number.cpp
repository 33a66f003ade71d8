/*
 * Reads a plain decimal by checking and trimming its characters, never converting it to a number,
 * so no digit is rounded. The resulting token is what both writers below use. An empty Nullable
 * becomes null in either.
 */
#include "json/decimal_number.hpp"

namespace harbrix::json {
namespace json_decimal_number {
namespace {

// True for empty text as well, so the caller tests for emptiness separately.
bool all_digits(std::string_view text) {
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace
}  // namespace json_decimal_number

std::optional<DecimalNumber> DecimalNumber::parse_plain(std::string_view text,
                                                        std::size_t max_decimals) {
    using namespace json_decimal_number;
    const std::size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (whole.empty() || !all_digits(whole)) return std::nullopt;
    // A second point falls into `fraction` and fails the digit test, as in "1.2.3". The limit
    // counts digits as typed, before trimming: "1.500" is refused when `max_decimals` is 2.
    if (point != std::string_view::npos &&
        (fraction.empty() || fraction.size() > max_decimals || !all_digits(fraction))) {
        return std::nullopt;
    }
    // A JSON number allows no leading zero before other digits, and the shortest form keeps no
    // trailing zero after the point.
    while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
    // "0.00" arrives here as "0" with an empty fraction, so zero has the single spelling that
    // `is_zero` compares against.
    std::string token(whole);
    if (!fraction.empty()) {
        token += '.';
        token += fraction;
    }
    return DecimalNumber(std::move(token));
}

}  // namespace harbrix::json

namespace harbrix::json {

template <>
void build_value<Nullable<DecimalNumber>>(const Nullable<DecimalNumber>& value, Json& out) {
    if (value) {
        out = value->json_number_token();
    } else {
        out = nullptr;
    }
}

template <>
void write_compact<Nullable<DecimalNumber>>(std::string& out, const Nullable<DecimalNumber>& value) {
    // The token goes out without quotes or escaping, as it holds only digits and at most one
    // point.
    out += value ? value->json_number_token() : std::string("null");
}

}  // namespace harbrix::json
