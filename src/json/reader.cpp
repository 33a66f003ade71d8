#include "json/reader.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
#include <fmt/format.h>
#include <system_error>

#include "core/hex.hpp"
#include "core/utf8.hpp"

namespace harbrix::json {

namespace json_reader {
namespace {

// Eats the byte `c` that was just peeked when it is the one a step of the reading wants.
bool eat_if(JsonReader& in, int c, char wanted) {
    if (c != wanted) return false;
    in.eat();
    return true;
}

}  // namespace
}  // namespace json_reader

std::string_view fault_text(Fault fault) {
    switch (fault) {
        case Fault::EofList: return "EOF while parsing a list";
        case Fault::EofObject: return "EOF while parsing an object";
        case Fault::EofString: return "EOF while parsing a string";
        case Fault::EofValue: return "EOF while parsing a value";
        case Fault::ExpectedColon: return "expected `:`";
        case Fault::ExpectedListCommaOrEnd: return "expected `,` or `]`";
        case Fault::ExpectedObjectCommaOrEnd: return "expected `,` or `}`";
        case Fault::ExpectedIdent: return "expected ident";
        case Fault::ExpectedValue: return "expected value";
        case Fault::InvalidEscape: return "invalid escape";
        case Fault::InvalidNumber: return "invalid number";
        case Fault::NumberOutOfRange: return "number out of range";
        case Fault::InvalidUnicodeCodePoint: return "invalid unicode code point";
        case Fault::ControlCharacter:
            return "control character (\\u0000-\\u001F) found while parsing a string";
        case Fault::KeyMustBeAString: return "key must be a string";
        case Fault::LoneLeadingSurrogate: return "lone leading surrogate in hex escape";
        case Fault::TrailingComma: return "trailing comma";
        case Fault::TrailingCharacters: return "trailing characters";
        case Fault::UnexpectedEndOfHexEscape: return "unexpected end of hex escape";
        case Fault::RecursionLimitExceeded: return "recursion limit exceeded";
    }
    return "invalid JSON";
}

void append_double(std::string& out, double value) {
    // The shortest round-trip digits, laid out the way the API's own writer lays them out:
    // plain decimals up to 16 integral digits or down to 0.0001, an exponent beyond.
    if (value == 0) {
        out += std::signbit(value) ? "-0.0" : "0.0";
        return;
    }
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (ec != std::errc()) {
        out += "null";
        return;
    }
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    if (text.front() == '-') {
        out += '-';
        text.remove_prefix(1);
    }
    std::size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e)) {
        if (c != '.') digits += c;
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    auto length = static_cast<int>(digits.size());
    int kk = exponent + 1;  // 10^(kk-1) <= value < 10^kk
    int k = kk - length;
    if (k >= 0 && kk <= 16) {
        out += digits;
        out.append(static_cast<std::size_t>(k), '0');
        out += ".0";
    } else if (kk > 0 && kk <= 16) {
        out += digits.substr(0, static_cast<std::size_t>(kk));
        out += '.';
        out += digits.substr(static_cast<std::size_t>(kk));
    } else if (kk > -5 && kk <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-kk), '0');
        out += digits;
    } else {
        out += digits.front();
        if (length > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += 'e';
        out += std::to_string(kk - 1);
    }
}

std::string format_double(double value) {
    std::string text;
    append_double(text, value);
    return text;
}

std::string describe_number(const Number& number) {
    switch (number.kind) {
        case Number::Kind::Unsigned: return fmt::format("integer `{}`", number.u);
        case Number::Kind::Signed: return fmt::format("integer `{}`", number.i);
        case Number::Kind::Float: return fmt::format("floating point `{}`", format_double(number.f));
    }
    return "number";
}

std::string describe_string(std::string_view text) {
    std::string out = "string \"";
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = p[i];
        switch (c) {
            case '\0': out += "\\0"; continue;
            case '\t': out += "\\t"; continue;
            case '\r': out += "\\r"; continue;
            case '\n': out += "\\n"; continue;
            case '\\': out += "\\\\"; continue;
            case '"': out += "\\\""; continue;
            default: break;
        }
        if (c < 0x20 || c == 0x7F) {
            out += fmt::format("\\u{{{:x}}}", c);
        } else if (c == 0xC2 && i + 1 < text.size() && p[i + 1] >= 0x80 && p[i + 1] <= 0x9F) {
            out += fmt::format("\\u{{{:x}}}", p[i + 1]);
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
    return out;
}

bool JsonReader::set_failure(std::string message, std::size_t at) {
    failed_ = true;
    positioned_ = true;
    failure_index_ = at;
    message_ = std::move(message);
    return false;
}

bool JsonReader::fail_rule(std::string message) {
    failed_ = true;
    positioned_ = false;
    message_ = std::move(message);
    return false;
}

bool JsonReader::fix_position() {
    if (!positioned_) {
        positioned_ = true;
        failure_index_ = index_;
    }
    return false;
}

bool JsonReader::settle_in(bool (JsonReader::*close)()) {
    if (!positioned_) {
        std::string kept = std::move(message_);
        (this->*close)();
        message_ = std::move(kept);
        positioned_ = false;
        failed_ = true;
    }
    return fix_position();
}

std::string JsonReader::failure_text() const {
    if (!positioned_) return message_;
    std::size_t line = 1;
    std::size_t line_start = 0;
    for (std::size_t i = 0; i < failure_index_; ++i) {
        if (data_[i] == '\n') {
            ++line;
            line_start = i + 1;
        }
    }
    return fmt::format("{} at line {} column {}", message_, line, failure_index_ - line_start);
}

bool JsonReader::invalid_type_here(std::string_view wanted) {
    // Literal descriptions stay views; only numbers and strings need text of their own. A
    // body that holds a secret gets the kind of the value alone, never the value.
    std::string_view found;
    std::string described;
    auto describe = [&](const Number& number) {
        if (quote_found_values_) {
            described = describe_number(number);
            found = described;
        } else {
            found = number.kind == Number::Kind::Float ? "floating point" : "integer";
        }
    };
    int c = index_ < size_ ? static_cast<unsigned char>(data_[index_]) : 0;
    switch (c) {
        case 'n':
            eat();
            if (!parse_ident("ull")) return false;
            found = "null";
            break;
        case 't':
            eat();
            if (!parse_ident("rue")) return false;
            found = quote_found_values_ ? "boolean `true`" : "boolean";
            break;
        case 'f':
            eat();
            if (!parse_ident("alse")) return false;
            found = quote_found_values_ ? "boolean `false`" : "boolean";
            break;
        case '-': {
            eat();
            Number number;
            if (!parse_number(false, number)) return false;
            describe(number);
            break;
        }
        case '"': {
            eat();
            std::string_view text;
            if (!parse_string(text)) return false;
            if (quote_found_values_) {
                described = describe_string(text);
                found = described;
            } else {
                found = "string";
            }
            break;
        }
        case '[': found = "sequence"; break;
        case '{': found = "map"; break;
        default:
            if (is_digit(c)) {
                Number number;
                if (!parse_number(true, number)) return false;
                describe(number);
                break;
            }
            return fail_peek(Fault::ExpectedValue);
    }
    fail_rule(fmt::format("invalid type: {}, expected {}", found, wanted));
    return fix_position();
}

bool JsonReader::parse_ident(std::string_view rest) {
    for (char expected : rest) {
        if (index_ >= size_) return fail(Fault::EofValue);
        char next = data_[index_++];
        if (next != expected) return fail(Fault::ExpectedIdent);
    }
    return true;
}

void JsonReader::push_code_point(std::uint32_t cp) { utf8::append(scratch_, cp); }

// The first byte at or after `from` that ends a plain run of string bytes: a quote, a
// backslash or a control character (or the end). Most string bytes are plain, so the run is
// stepped over eight bytes at a time, and `high` learns whether any byte was above ASCII.
std::size_t JsonReader::scan_plain(std::size_t from, bool& high) const {
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t tops = 0x8080808080808080ULL;
    // Whether any byte of `block` is zero (exact as a whole, which is all that is asked).
    auto has_zero = [](std::uint64_t block) { return ((block - ones) & ~block & tops) != 0; };
    std::uint64_t seen = 0;
    std::size_t i = from;
    while (size_ - i >= 8) {
        std::uint64_t block;
        std::memcpy(&block, data_ + i, 8);
        bool control = ((block - ones * 0x20) & ~block & tops) != 0;
        if (control || has_zero(block ^ (ones * '"')) || has_zero(block ^ (ones * '\\'))) break;
        seen |= block;
        i += 8;
    }
    for (; i < size_; ++i) {
        auto c = static_cast<unsigned char>(data_[i]);
        if (c == '"' || c == '\\' || c < 0x20) break;
        seen |= c;
    }
    if ((seen & tops) != 0) high = true;
    return i;
}

bool JsonReader::decode_hex_escape(std::uint16_t& unit) {
    if (size_ - index_ < 4) {
        index_ = size_;
        return fail(Fault::EofString);
    }
    unit = 0;
    for (int k = 0; k < 4; ++k) {
        int digit = hex_digit_value(static_cast<unsigned char>(data_[index_ + static_cast<std::size_t>(k)]));
        if (digit < 0) {
            index_ += 4;
            return fail(Fault::InvalidEscape);
        }
        unit = static_cast<std::uint16_t>(unit * 16 + digit);
    }
    index_ += 4;
    return true;
}

bool JsonReader::parse_escape() {
    if (index_ >= size_) return fail(Fault::EofString);
    char c = data_[index_++];
    switch (c) {
        case '"': scratch_ += '"'; return true;
        case '\\': scratch_ += '\\'; return true;
        case '/': scratch_ += '/'; return true;
        case 'b': scratch_ += '\b'; return true;
        case 'f': scratch_ += '\f'; return true;
        case 'n': scratch_ += '\n'; return true;
        case 'r': scratch_ += '\r'; return true;
        case 't': scratch_ += '\t'; return true;
        case 'u': break;
        default: return fail(Fault::InvalidEscape);
    }
    std::uint16_t first;
    if (!decode_hex_escape(first)) return false;
    if (first >= 0xDC00 && first <= 0xDFFF) return fail(Fault::LoneLeadingSurrogate);
    if (first < 0xD800 || first > 0xDBFF) {
        push_code_point(first);
        return true;
    }
    // A leading surrogate must be followed by the escape of its trailing half.
    if (index_ >= size_) return fail(Fault::EofString);
    if (data_[index_] != '\\') {
        ++index_;
        return fail(Fault::UnexpectedEndOfHexEscape);
    }
    ++index_;
    if (index_ >= size_) return fail(Fault::EofString);
    if (data_[index_] != 'u') {
        ++index_;
        return fail(Fault::UnexpectedEndOfHexEscape);
    }
    ++index_;
    std::uint16_t second;
    if (!decode_hex_escape(second)) return false;
    if (second < 0xDC00 || second > 0xDFFF) return fail(Fault::LoneLeadingSurrogate);
    push_code_point(0x10000 + ((static_cast<std::uint32_t>(first) - 0xD800) << 10) +
                    (static_cast<std::uint32_t>(second) - 0xDC00));
    return true;
}

bool JsonReader::parse_string(std::string_view& text) {
    std::size_t start = index_;
    bool copied = false;
    bool high = false;
    scratch_.clear();
    for (;;) {
        index_ = scan_plain(index_, high);
        if (index_ >= size_) return fail(Fault::EofString);
        char c = data_[index_];
        if (c == '"') {
            if (!copied) {
                text = std::string_view(data_ + start, index_ - start);
            } else {
                scratch_.append(data_ + start, index_ - start);
                text = scratch_;
            }
            ++index_;
            // Escapes only ever append whole, valid sequences, so text without a raw byte
            // above ASCII is valid UTF-8 as it stands.
            if (high && !utf8::is_valid(text)) return fail(Fault::InvalidUnicodeCodePoint);
            return true;
        }
        if (c == '\\') {
            scratch_.append(data_ + start, index_ - start);
            copied = true;
            ++index_;
            if (!parse_escape()) return false;
            start = index_;
            continue;
        }
        ++index_;
        return fail(Fault::ControlCharacter);
    }
}

// The power of ten just above the number's first significant digit, saturated.
long JsonReader::decimal_magnitude(std::size_t first, std::size_t integral_end, std::size_t end) const {
    long magnitude = 0;
    bool found = false;
    for (std::size_t i = first; i < integral_end && !found; ++i) {
        if (data_[i] != '0') {
            magnitude = static_cast<long>(integral_end - i);
            found = true;
        }
    }
    std::size_t i = integral_end;
    if (i < end && data_[i] == '.') {
        ++i;
        long position = 0;
        for (; i < end && is_digit(data_[i]); ++i) {
            if (!found && data_[i] != '0') {
                magnitude = -position;
                found = true;
            }
            ++position;
        }
    }
    if (!found) return 0;
    if (i < end && (data_[i] == 'e' || data_[i] == 'E')) {
        ++i;
        bool negative = false;
        if (data_[i] == '+' || data_[i] == '-') negative = data_[i++] == '-';
        long exponent = 0;
        for (; i < end; ++i) {
            if (exponent < 100000000) exponent = exponent * 10 + (data_[i] - '0');
        }
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude;
}

// After the lead digit of a number's integral part: a lone zero, or the digits that follow a
// non-zero one.
bool JsonReader::step_over_integral(char lead) {
    if (lead == '0') {
        if (index_ < size_ && is_digit(data_[index_])) return fail_peek(Fault::InvalidNumber);
    } else if (lead >= '1' && lead <= '9') {
        while (index_ < size_ && is_digit(data_[index_])) ++index_;
    } else {
        return fail(Fault::InvalidNumber);
    }
    return true;
}

bool JsonReader::parse_number(bool positive, Number& number) {
    std::size_t first = index_;
    if (index_ >= size_) return fail(Fault::EofValue);
    char lead = data_[index_++];
    if (!step_over_integral(lead)) return false;
    std::size_t integral_end = index_;
    bool is_float = false;
    if (index_ < size_ && data_[index_] == '.') {
        ++index_;
        std::size_t digits = index_;
        while (index_ < size_ && is_digit(data_[index_])) ++index_;
        if (index_ == digits) {
            return fail_peek(index_ < size_ ? Fault::InvalidNumber : Fault::EofValue);
        }
        is_float = true;
    }
    if (index_ < size_ && (data_[index_] == 'e' || data_[index_] == 'E')) {
        ++index_;
        if (index_ < size_ && (data_[index_] == '+' || data_[index_] == '-')) ++index_;
        if (index_ >= size_) return fail(Fault::EofValue);
        if (!is_digit(data_[index_++])) return fail(Fault::InvalidNumber);
        while (index_ < size_ && is_digit(data_[index_])) ++index_;
        is_float = true;
    }
    if (!is_float) {
        std::uint64_t value = 0;
        bool overflow = false;
        for (std::size_t i = first; i < integral_end; ++i) {
            auto digit = static_cast<std::uint64_t>(data_[i] - '0');
            if (value > (UINT64_MAX - digit) / 10) {
                overflow = true;
                break;
            }
            value = value * 10 + digit;
        }
        if (!overflow) {
            if (positive) {
                number.kind = Number::Kind::Unsigned;
                number.u = value;
                return true;
            }
            // -0 and anything below the signed range are doubles, as the API's own reader has it.
            if (value != 0 && value <= (std::uint64_t{1} << 63)) {
                number.kind = Number::Kind::Signed;
                number.i = static_cast<std::int64_t>(0 - value);
                return true;
            }
            number.kind = Number::Kind::Float;
            number.f = -static_cast<double>(value);
            return true;
        }
    }
    double value = 0;
    auto [end, ec] = std::from_chars(data_ + first, data_ + index_, value);
    if (ec == std::errc::result_out_of_range) {
        // Out of range is an overflow when the value's magnitude is large; a tiny value is zero.
        if (decimal_magnitude(first, integral_end, index_) > 0) return fail(Fault::NumberOutOfRange);
        value = 0;
    } else if (ec != std::errc() || end != data_ + index_) {
        return fail(Fault::InvalidNumber);
    }
    if (std::isinf(value)) return fail(Fault::NumberOutOfRange);
    number.kind = Number::Kind::Float;
    number.f = positive ? value : -value;
    return true;
}

bool JsonReader::parse_object_colon() {
    using namespace json_reader;
    int c = peek_ws();
    if (eat_if(*this, c, ':')) return true;
    return fail_peek(c < 0 ? Fault::EofObject : Fault::ExpectedColon);
}

bool JsonReader::end_map() {
    using namespace json_reader;
    int c = peek_ws();
    if (eat_if(*this, c, '}')) return true;
    if (c == ',') return fail_peek(Fault::TrailingComma);
    return fail_peek(c < 0 ? Fault::EofObject : Fault::TrailingCharacters);
}

bool JsonReader::end_seq() {
    using namespace json_reader;
    int c = peek_ws();
    if (eat_if(*this, c, ']')) return true;
    if (c == ',') {
        eat();
        return fail_peek(peek_ws() == ']' ? Fault::TrailingComma : Fault::TrailingCharacters);
    }
    return fail_peek(c < 0 ? Fault::EofList : Fault::TrailingCharacters);
}

bool JsonReader::end_of_body() {
    if (peek_ws() >= 0) return fail_peek(Fault::TrailingCharacters);
    return true;
}

bool JsonReader::skip_string() {
    bool high = false;
    for (;;) {
        index_ = scan_plain(index_, high);
        if (index_ >= size_) return fail(Fault::EofString);
        char c = data_[index_];
        if (c == '"') {
            ++index_;
            return true;
        }
        if (c != '\\') return fail(Fault::ControlCharacter);
        ++index_;
        if (index_ >= size_) return fail(Fault::EofString);
        char escape = data_[index_++];
        switch (escape) {
            case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't': break;
            case 'u': {
                std::uint16_t unit;
                if (!decode_hex_escape(unit)) return false;
                break;
            }
            default: return fail(Fault::InvalidEscape);
        }
    }
}

bool JsonReader::skip_number() {
    char lead = index_ < size_ ? data_[index_++] : '\0';
    if (!step_over_integral(lead)) return false;
    if (index_ < size_ && data_[index_] == '.') {
        ++index_;
        std::size_t digits = index_;
        while (index_ < size_ && is_digit(data_[index_])) ++index_;
        if (index_ == digits) return fail_peek(Fault::InvalidNumber);
    }
    if (index_ < size_ && (data_[index_] == 'e' || data_[index_] == 'E')) {
        ++index_;
        if (index_ < size_ && (data_[index_] == '+' || data_[index_] == '-')) ++index_;
        char next = index_ < size_ ? data_[index_++] : '\0';
        if (!is_digit(next)) return fail(Fault::InvalidNumber);
        while (index_ < size_ && is_digit(data_[index_])) ++index_;
    }
    return true;
}

// Skips one value of any depth. The containers it has open are kept on a stack, innermost on
// top, instead of in recursive calls, so a body of nothing but '[' costs heap, never the call
// stack. Each turn reads one value; once a value is whole, what follows it is the business of
// the container on top: a comma and its next value, or its close, which makes it whole in turn.
bool JsonReader::skip_value() {
    std::vector<char>& open = skip_stack_;  // '[' or '{'
    open.clear();
    // After a comma in an object, or its opening brace: a member's key and colon.
    auto skip_key = [this] {
        int c = peek_ws();
        if (c != '"') return fail_peek(c < 0 ? Fault::EofObject : Fault::KeyMustBeAString);
        eat();
        return skip_string() && parse_object_colon();
    };
    for (;;) {
        int c = peek_ws();
        if (c < 0) return fail_peek(Fault::EofValue);
        switch (c) {
            case 'n': eat(); if (!parse_ident("ull")) return false; break;
            case 't': eat(); if (!parse_ident("rue")) return false; break;
            case 'f': eat(); if (!parse_ident("alse")) return false; break;
            case '-': eat(); if (!skip_number()) return false; break;
            case '"': eat(); if (!skip_string()) return false; break;
            case '[':
            case '{': {
                if (skip_spends_budget_ && remaining_depth_ - static_cast<int>(open.size()) <= 1) {
                    return fail_peek(Fault::RecursionLimitExceeded);
                }
                eat();
                const bool list = c == '[';
                int next = peek_ws();
                if (next == (list ? ']' : '}')) {
                    eat();
                    break;
                }
                if (next < 0) return fail_peek(list ? Fault::EofList : Fault::EofObject);
                open.push_back(static_cast<char>(c));
                if (!list && !skip_key()) return false;
                continue;
            }
            default:
                if (!is_digit(c)) return fail_peek(Fault::ExpectedValue);
                if (!skip_number()) return false;
                break;
        }
        // After a value: a comma, or the close of the container it is in.
        for (;;) {
            if (open.empty()) return true;
            const bool list = open.back() == '[';
            int next = peek_ws();
            if (next == ',') {
                eat();
                if (!list && !skip_key()) return false;
                break;
            }
            if (next == (list ? ']' : '}')) {
                eat();
                open.pop_back();
                continue;
            }
            if (next < 0) return fail_peek(list ? Fault::EofList : Fault::EofObject);
            return fail_peek(list ? Fault::ExpectedListCommaOrEnd : Fault::ExpectedObjectCommaOrEnd);
        }
    }
}

}  // namespace harbrix::json
