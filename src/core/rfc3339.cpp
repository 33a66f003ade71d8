/*
 * Reads RFC 3339 dates and date-times into numeric fields, or tells what stopped the reading. Both
 * readers run a Cursor over the text through steps joined by &&, so the first step that fails ends
 * the reading and its fault is the one reported. The steps depend on this order, as each starts
 * where the one before stopped. Rfc3339Failure::text puts a fault into words, some of them the
 * caller's.
 */
#include "core/rfc3339.hpp"

#include <fmt/format.h>

namespace harbrix {
namespace core_rfc3339 {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Walks the text once; each step records what it wanted when the text does not give it.
class Cursor {
public:
    Cursor(std::string_view text, Rfc3339Failure& failure) : text_(text), failure_(failure) {}

    [[nodiscard]] bool at_end() const { return index_ == text_.size(); }
    // The NUL stands for the end, which is no digit, so a loop over digits stops there by itself.
    [[nodiscard]] char peek() const { return at_end() ? '\0' : text_[index_]; }
    void eat() { ++index_; }

    // Returns false so that a check can end in "|| fail(...)", which records the fault and fails
    // in one expression.
    bool fail(Rfc3339Fault fault, std::string_view part = {}) {
        failure_ = Rfc3339Failure{fault, part, 0, 0};
        return false;
    }

    // Exactly `width` digits holding a value from `low` to `high`.
    bool field(std::string_view part, std::size_t width, int low, int high, int& value) {
        value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            if (index_ + i >= text_.size() || !is_digit(text_[index_ + i])) {
                failure_ = Rfc3339Failure{Rfc3339Fault::Digits, part, width, 0};
                return false;
            }
            value = value * 10 + (text_[index_ + i] - '0');
        }
        // Moves on only after the full width was read; a fault of digits leaves the cursor at the
        // field's start.
        index_ += width;
        if (value < low || value > high) return fail(Rfc3339Fault::Range, part);
        return true;
    }

    bool separator(char wanted, std::string_view after) {
        if (!at_end() && peek() == wanted) {
            eat();
            return true;
        }
        failure_ = Rfc3339Failure{Rfc3339Fault::Separator, after, 0, wanted};
        return false;
    }

private:
    std::string_view text_;
    std::size_t index_ = 0;
    Rfc3339Failure& failure_;
};

bool read_date(Cursor& in, Rfc3339Fields& out) {
    if (!in.field("year", 4, 0, 9999, out.year) || !in.separator('-', "year") ||
        !in.field("month", 2, 1, 12, out.month) || !in.separator('-', "month") ||
        !in.field("day", 2, 1, 31, out.day)) {
        return false;
    }
    // The range check of the month must have passed, as days_in_month indexes its table with it.
    // 2023-02-29 passes the 1 to 31 test and fails here, 29 being more than 28.
    return out.day <= days_in_month(out.year, out.month) || in.fail(Rfc3339Fault::NoSuchDay);
}

// With second_sixty set, 60 is let through in any minute, not just the last of a day.
bool read_time(Cursor& in, const Rfc3339Rules& rules, Rfc3339Fields& out) {
    if (!in.field("hour", 2, 0, 23, out.hour) || !in.separator(':', "hour") ||
        !in.field("minute", 2, 0, 59, out.minute) || !in.separator(':', "minute") ||
        !in.field("second", 2, 0, rules.second_sixty ? 60 : 59, out.second)) {
        return false;
    }
    if (in.peek() == '.') {
        in.eat();
        if (!is_digit(in.peek())) return in.fail(Rfc3339Fault::FractionDigits);
        std::uint32_t scale = 100'000'000;
        for (; is_digit(in.peek()); in.eat()) {
            // ".25" adds 2 * 100,000,000 and 5 * 10,000,000, giving 250,000,000. From the tenth
            // digit on the scale is 0, so further digits are read but add nothing: the fraction is
            // cut, not rounded.
            out.nanosecond += static_cast<std::uint32_t>(in.peek() - '0') * scale;
            scale /= 10;
        }
    }
    return true;
}

bool read_offset(Cursor& in, Rfc3339Fields& out) {
    if (in.peek() == 'Z' || in.peek() == 'z') {
        // offset_minutes keeps the value the fields started with.
        in.eat();
        return true;
    }
    if (in.peek() != '+' && in.peek() != '-') {
        return in.fail(in.at_end() ? Rfc3339Fault::OffsetMissing : Rfc3339Fault::OffsetForm);
    }
    const int sign = in.peek() == '-' ? -1 : 1;
    in.eat();
    int hours = 0;
    int minutes = 0;
    if (!in.field("offset hour", 2, 0, 23, hours) || !in.separator(':', "offset hour") ||
        !in.field("offset minute", 2, 0, 59, minutes)) {
        return false;
    }
    // The sign covers hours and minutes alike: "-05:30" is -(5 * 60 + 30) = -330.
    out.offset_minutes = sign * (hours * 60 + minutes);
    return true;
}

}  // namespace
}  // namespace core_rfc3339

// The month must be 1 to 12. February 1900 has 28 days, as 1900 divides by 100 but not by 400;
// February 2000 has 29.
int days_in_month(int year, int month) {
    using namespace core_rfc3339;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && is_leap_year(year) ? 29 : kDays[month - 1];
}

std::string Rfc3339Failure::text(const Rfc3339Wording& wording) const {
    switch (fault) {
        case Rfc3339Fault::Digits:
            // Width 4 is asked for by the year alone; the other fields take two digits.
            return fmt::format("the {} must be {} digits", part, width == 4 ? "four" : "two");
        case Rfc3339Fault::Range: return fmt::format("the {} is out of range", part);
        case Rfc3339Fault::Separator:
            return fmt::format("expected {}{}{} after the {}", wording.quote, separator,
                               wording.quote, part);
        case Rfc3339Fault::NoSuchDay: return "the day does not exist in that month";
        case Rfc3339Fault::TextAfterDay: return "unexpected text after the day";
        case Rfc3339Fault::TimeMissing: return std::string(wording.time_missing);
        case Rfc3339Fault::TimeSeparator: return std::string(wording.time_separator);
        case Rfc3339Fault::FractionDigits: return "the fraction of a second has no digits";
        case Rfc3339Fault::OffsetMissing: return std::string(wording.offset_missing);
        case Rfc3339Fault::OffsetForm: return std::string(wording.offset_form);
        case Rfc3339Fault::TextAfterOffset: return "unexpected text after the offset";
    }
    return {};
}

std::optional<Rfc3339Fields> read_rfc3339_date(std::string_view text, Rfc3339Failure* failure) {
    using namespace core_rfc3339;
    // A local fault lets the caller pass null, and *failure is written only when the reading
    // fails.
    Rfc3339Failure fault;
    Cursor in(text, fault);
    Rfc3339Fields fields;
    if (read_date(in, fields) && (in.at_end() || in.fail(Rfc3339Fault::TextAfterDay))) {
        return fields;
    }
    if (failure != nullptr) *failure = fault;
    return std::nullopt;
}

std::optional<Rfc3339Fields> read_rfc3339_date_time(std::string_view text,
                                                    const Rfc3339Rules& rules,
                                                    Rfc3339Failure* failure) {
    using namespace core_rfc3339;
    Rfc3339Failure fault;
    Cursor in(text, fault);
    Rfc3339Fields fields;
    const auto separated = [&] {
        // The end is tested first, so a bare date is told apart from a wrong separator.
        if (in.at_end()) return in.fail(Rfc3339Fault::TimeMissing);
        const char c = in.peek();
        if (!rules.any_time_separator && c != 'T' && c != 't' && c != ' ') {
            return in.fail(Rfc3339Fault::TimeSeparator);
        }
        in.eat();
        return true;
    };
    if (read_date(in, fields) && separated() && read_time(in, rules, fields) &&
        read_offset(in, fields) && (in.at_end() || in.fail(Rfc3339Fault::TextAfterOffset))) {
        return fields;
    }
    if (failure != nullptr) *failure = fault;
    return std::nullopt;
}

}  // namespace harbrix
