#include <fmt/format.h>

#include "json/record.hpp"

namespace harbrix::json {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leap_year(year) ? 29 : days[month - 1];
}

// Walks the text once; each step says what it wanted when the text does not give it.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    [[nodiscard]] bool at_end() const { return index_ == text_.size(); }
    [[nodiscard]] char peek() const { return at_end() ? '\0' : text_[index_]; }
    void eat() { ++index_; }

    // Exactly `width` digits holding a value from `low` to `high`.
    bool field(std::string_view name, std::size_t width, int low, int high, int& value,
               std::string& reason) {
        value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            if (index_ + i >= text_.size() || !is_digit(text_[index_ + i])) {
                reason = fmt::format("the {} must be {} digits", name, width == 4 ? "four" : "two");
                return false;
            }
            value = value * 10 + (text_[index_ + i] - '0');
        }
        index_ += width;
        if (value < low || value > high) {
            reason = fmt::format("the {} is out of range", name);
            return false;
        }
        return true;
    }

    bool separator(char wanted, std::string_view after, std::string& reason) {
        if (peek() == wanted && !at_end()) {
            eat();
            return true;
        }
        reason = fmt::format("expected `{}` after the {}", wanted, after);
        return false;
    }

private:
    std::string_view text_;
    std::size_t index_ = 0;
};

// "YYYY-MM-DD", a day that its month has.
bool parse_date(Cursor& in, int& year, int& month, int& day, std::string& reason) {
    if (!in.field("year", 4, 0, 9999, year, reason) || !in.separator('-', "year", reason) ||
        !in.field("month", 2, 1, 12, month, reason) || !in.separator('-', "month", reason) ||
        !in.field("day", 2, 1, 31, day, reason)) {
        return false;
    }
    if (day > days_in_month(year, month)) {
        reason = "the day does not exist in that month";
        return false;
    }
    return true;
}

bool parse_into(std::string_view text, CalendarDate& out, std::string& reason) {
    Cursor in(text);
    int year = 0;
    int month = 0;
    int day = 0;
    if (!parse_date(in, year, month, day, reason)) return false;
    if (!in.at_end()) {
        reason = "unexpected text after the day";
        return false;
    }
    out = CalendarDate{static_cast<std::int16_t>(year), static_cast<std::uint8_t>(month),
                       static_cast<std::uint8_t>(day)};
    return true;
}

bool parse_into(std::string_view text, DateTime& out, std::string& reason) {
    Cursor in(text);
    int year = 0;
    int month = 0;
    int day = 0;
    if (!parse_date(in, year, month, day, reason)) return false;
    if (in.at_end()) {
        reason = "the time of day and the offset are missing (as in 2025-06-30T00:00:00Z)";
        return false;
    }
    if (in.peek() != 'T' && in.peek() != 't' && in.peek() != ' ') {
        reason = "expected `T` between the date and the time of day";
        return false;
    }
    in.eat();
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (!in.field("hour", 2, 0, 23, hour, reason) || !in.separator(':', "hour", reason) ||
        !in.field("minute", 2, 0, 59, minute, reason) || !in.separator(':', "minute", reason) ||
        !in.field("second", 2, 0, 59, second, reason)) {
        return false;
    }
    std::uint32_t nanosecond = 0;
    if (in.peek() == '.') {
        in.eat();
        if (!is_digit(in.peek())) {
            reason = "the fraction of a second has no digits";
            return false;
        }
        std::uint32_t scale = 100'000'000;
        for (; is_digit(in.peek()); in.eat()) {
            nanosecond += static_cast<std::uint32_t>(in.peek() - '0') * scale;
            scale /= 10;
        }
    }
    int offset = 0;
    if (in.peek() == 'Z' || in.peek() == 'z') {
        in.eat();
    } else if (in.peek() == '+' || in.peek() == '-') {
        const int sign = in.peek() == '-' ? -1 : 1;
        in.eat();
        int offset_hours = 0;
        int offset_minutes = 0;
        if (!in.field("offset hour", 2, 0, 23, offset_hours, reason) ||
            !in.separator(':', "offset hour", reason) ||
            !in.field("offset minute", 2, 0, 59, offset_minutes, reason)) {
            return false;
        }
        offset = sign * (offset_hours * 60 + offset_minutes);
    } else {
        reason = in.at_end() ? "the offset is missing (`Z` or a signed hh:mm)"
                             : "the offset must be `Z` or a signed hh:mm";
        return false;
    }
    if (!in.at_end()) {
        reason = "unexpected text after the offset";
        return false;
    }
    out = DateTime{static_cast<std::int16_t>(year),   static_cast<std::uint8_t>(month),
                   static_cast<std::uint8_t>(day),    static_cast<std::uint8_t>(hour),
                   static_cast<std::uint8_t>(minute), static_cast<std::uint8_t>(second),
                   nanosecond,                        static_cast<std::int16_t>(offset)};
    return true;
}

}  // namespace

std::optional<DateTime> DateTime::parse(std::string_view text, std::string* reason) {
    DateTime value;
    std::string why;
    if (parse_into(text, value, why)) return value;
    if (reason != nullptr) *reason = std::move(why);
    return std::nullopt;
}

std::optional<CalendarDate> CalendarDate::parse(std::string_view text, std::string* reason) {
    CalendarDate value;
    std::string why;
    if (parse_into(text, value, why)) return value;
    if (reason != nullptr) *reason = std::move(why);
    return std::nullopt;
}

std::string CalendarDate::text() const { return fmt::format("{:04}-{:02}-{:02}", year, month, day); }

std::string DateTime::text() const {
    std::string out = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year, month, day, hour,
                                  minute, second);
    if (nanosecond != 0) {
        std::string fraction = fmt::format("{:09}", nanosecond);
        fraction.erase(fraction.find_last_not_of('0') + 1);
        out += '.';
        out += fraction;
    }
    if (offset_minutes == 0) {
        out += 'Z';
    } else {
        const int magnitude = offset_minutes < 0 ? -offset_minutes : offset_minutes;
        out += fmt::format("{}{:02}:{:02}", offset_minutes < 0 ? '-' : '+', magnitude / 60,
                           magnitude % 60);
    }
    return out;
}

}  // namespace harbrix::json
