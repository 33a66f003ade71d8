#pragma once
// The pull reader over the bytes of a body: whitespace, literals, strings, numbers, the
// iterative skipping of values nobody asked for, the nesting budget and the failure texts with
// their line and column. Record readers (read_record.hpp) drive it; nothing here allocates
// except the scratch text of escaped strings and the stack of a skipped value.
//
// Every operation returns false on a failure and leaves the failure in the reader. A failure
// found by a record rule ("missing field", "invalid type", ...) has no position yet; the
// reader of the enclosing value fixes it where that value stops, so the position is the same
// wherever the rule was checked.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace harbrix::json {

enum class Fault : std::uint8_t {
    EofList,
    EofObject,
    EofString,
    EofValue,
    ExpectedColon,
    ExpectedListCommaOrEnd,
    ExpectedObjectCommaOrEnd,
    ExpectedIdent,
    ExpectedValue,
    InvalidEscape,
    InvalidNumber,
    NumberOutOfRange,
    InvalidUnicodeCodePoint,
    ControlCharacter,
    KeyMustBeAString,
    LoneLeadingSurrogate,
    TrailingComma,
    TrailingCharacters,
    UnexpectedEndOfHexEscape,
    RecursionLimitExceeded,
};

std::string_view fault_text(Fault fault);

// A JSON number as the tokenizer classifies it: non-negative integers as unsigned, negative
// integers as signed, everything else (fraction, exponent, beyond 64 bits, -0) as a double.
struct Number {
    enum class Kind : std::uint8_t { Unsigned, Signed, Float };
    Kind kind = Kind::Unsigned;
    std::uint64_t u = 0;
    std::int64_t i = 0;
    double f = 0;
};

// How a value found in the way is described in "invalid type: {found}, expected {wanted}".
std::string describe_number(const Number& number);
std::string describe_string(std::string_view text);
// The shortest text that reads back to the same double, ".0" kept on whole values and an
// exponent only for very large or very small values (1e20, 1.5e-7).
std::string format_double(double value);
void append_double(std::string& out, double value);

struct ReadOptions {
    int nesting_budget = 128;
    // Some record families count the nesting of skipped members against the budget too.
    bool unknown_members_spend_budget = false;
};

// An ASCII digit, the only digits JSON numbers have.
constexpr bool is_digit(int c) { return c >= '0' && c <= '9'; }

class JsonReader {
public:
    explicit JsonReader(std::string_view bytes, ReadOptions options = {})
        : data_(bytes.data()), size_(bytes.size()), remaining_depth_(options.nesting_budget),
          skip_spends_budget_(options.unknown_members_spend_budget) {}

    // Whether a failure may quote the value it found. Off while a record that holds a secret is
    // read: a value of the wrong kind is then named by its kind only ("invalid type: string,
    // expected ..."), so no failure text carries what stood in the secret's place.
    [[nodiscard]] bool quotes_found_values() const { return quote_found_values_; }
    void quote_found_values(bool quote) { quote_found_values_ = quote; }

    // The name the body is read under when its record has none of its own (the generic error
    // shapes, which the API names after each operation); their failures quote it.
    [[nodiscard]] std::string_view body_name() const { return body_name_; }
    void name_body(std::string_view name) { body_name_ = name; }

    // Skips whitespace; the next byte, or -1 at the end.
    int peek_ws() {
        while (index_ < size_) {
            unsigned char c = static_cast<unsigned char>(data_[index_]);
            if (c > ' ') return c;
            if (c != ' ' && c != '\n' && c != '\t' && c != '\r') return c;
            ++index_;
            // Pretty-printed bodies indent with runs of spaces; step over them eight at a time.
            while (size_ - index_ >= 8 && std::memcmp(data_ + index_, "        ", 8) == 0) index_ += 8;
        }
        return -1;
    }
    void eat() { ++index_; }

    // Failures. `fail` points at the reading position, `fail_peek` just after the byte there.
    bool fail(Fault fault) { return set_failure(std::string(fault_text(fault)), index_); }
    bool fail_peek(Fault fault) {
        return set_failure(std::string(fault_text(fault)), index_ < size_ ? index_ + 1 : size_);
    }
    // A record rule's failure, positioned later by fix_position.
    bool fail_rule(std::string message);
    // Gives a rule failure the current position; a positioned failure keeps its own.
    bool fix_position();
    // Closes the object or array a rule failure was found in, as far as it goes, so that the
    // failure points past it; then fixes the position.
    bool settle_in_map() { return settle_in(&JsonReader::end_map); }
    bool settle_in_seq() { return settle_in(&JsonReader::end_seq); }
    // "invalid type: {found}, expected {wanted}" for the value at the reading position.
    bool invalid_type_here(std::string_view wanted);

    // Tokens.
    bool parse_ident(std::string_view rest);
    // After the opening quote; the text stays valid until the next string is read.
    bool parse_string(std::string_view& text);
    // At the first digit, after a '-' already eaten when negative.
    bool parse_number(bool positive, Number& number);
    bool skip_value();
    bool parse_object_colon();
    bool end_map();
    bool end_seq();
    bool settle_in(bool (JsonReader::*close)());
    // The nesting budget: enter before eating '{' or '['.
    bool enter() {
        if (--remaining_depth_ == 0) return fail_peek(Fault::RecursionLimitExceeded);
        return true;
    }
    void leave() { ++remaining_depth_; }
    // Nothing but whitespace may follow a whole body.
    bool end_of_body();

    [[nodiscard]] bool failed() const { return failed_; }
    [[nodiscard]] const std::string& failure_message() const { return message_; }
    // "{message} at line {line} column {column}", or the bare message without a position.
    [[nodiscard]] std::string failure_text() const;

private:
    bool set_failure(std::string message, std::size_t at);
    bool parse_escape();
    bool decode_hex_escape(std::uint16_t& unit);
    bool skip_string();
    std::size_t scan_plain(std::size_t from, bool& high) const;
    bool skip_number();
    bool step_over_integral(char lead);
    long decimal_magnitude(std::size_t first, std::size_t integral_end, std::size_t end) const;
    void push_code_point(std::uint32_t code_point);

    const char* data_;
    std::size_t size_;
    std::size_t index_ = 0;
    int remaining_depth_;
    bool skip_spends_budget_;
    bool quote_found_values_ = true;
    std::string_view body_name_;
    std::string scratch_;
    std::vector<char> skip_stack_;

    bool failed_ = false;
    bool positioned_ = false;
    std::size_t failure_index_ = 0;
    std::string message_;
};

}  // namespace harbrix::json
