#include "clock/timestamp.hpp"
#include "core/utf8.hpp"

#include <fmt/format.h>

#include <optional>

namespace harbrix {
namespace {

using std::chrono::days;
using std::chrono::nanoseconds;
using std::chrono::seconds;
using std::chrono::sys_days;

constexpr std::int64_t kNanosPerSecond = 1'000'000'000;

// Walks the text once; every read names the part it expected so that a failure says what
// was wrong.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    [[nodiscard]] bool at_end() const { return position_ == text_.size(); }
    [[nodiscard]] std::optional<char> peek() const {
        if (at_end()) {
            return std::nullopt;
        }
        return text_[position_];
    }
    void skip() { ++position_; }

    // Exactly `count` decimal digits.
    std::optional<int> digits(std::size_t count) {
        if (text_.size() - position_ < count) {
            return std::nullopt;
        }
        int value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const char c = text_[position_ + i];
            if (c < '0' || c > '9') {
                return std::nullopt;
            }
            value = value * 10 + (c - '0');
        }
        position_ += count;
        return value;
    }

    bool literal(char expected) {
        if (peek() != expected) {
            return false;
        }
        skip();
        return true;
    }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

CommandFailure fault(std::string_view what) {
    return make_unusable_failure(fmt::format("invalid RFC 3339 date-time: {}", what));
}

// Two digits within [min, max], or a failure naming the field.
Result<int> read_field(Reader& reader, std::string_view name, int min, int max) {
    auto value = reader.digits(2);
    if (!value) {
        return fault(fmt::format("the {} must be two digits", name));
    }
    if (*value < min || *value > max) {
        return fault(fmt::format("the {} is out of range", name));
    }
    return *value;
}

Status expect(Reader& reader, char separator, std::string_view after) {
    if (!reader.literal(separator)) {
        return fault(fmt::format("expected \"{}\" after the {}", separator, after));
    }
    return ok_status();
}

OffsetDateTime utc_from_sys(std::chrono::sys_time<nanoseconds> at) {
    const auto day = std::chrono::floor<days>(at);
    return {std::chrono::year_month_day(day), at - day, std::chrono::minutes(0)};
}

// The year as four digits, with a minus sign before years before year 0.
std::string four_digit_year(const std::chrono::year_month_day& date) {
    const int year = static_cast<int>(date.year());
    return year < 0 ? fmt::format("-{:04}", -year) : fmt::format("{:04}", year);
}

}  // namespace

OffsetDateTime to_utc(const OffsetDateTime& value) {
    const auto local_seconds = std::chrono::floor<seconds>(value.time_of_day);
    const auto at = sys_days(value.date) + local_seconds - value.offset;
    const auto day = std::chrono::floor<days>(at);
    return {std::chrono::year_month_day(day), (at - day) + (value.time_of_day - local_seconds),
            std::chrono::minutes(0)};
}

Result<OffsetDateTime> parse_rfc3339_timestamp(std::string_view text) {
    Reader reader(text);
    const auto year = reader.digits(4);
    if (!year) {
        return fault("the year must be four digits");
    }
    HARBRIX_CHECK(expect(reader, '-', "year"));
    HARBRIX_TRY(const int month, read_field(reader, "month", 1, 12));
    HARBRIX_CHECK(expect(reader, '-', "month"));
    HARBRIX_TRY(const int day, read_field(reader, "day", 1, 31));
    const std::chrono::year_month_day date{std::chrono::year(*year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    if (!date.ok()) {
        return fault("the day does not exist in that month");
    }
    // RFC 3339 lets the separator be another character than "T" (a blank, say).
    if (reader.at_end()) {
        return fault("the time is missing");
    }
    reader.skip();
    HARBRIX_TRY(const int hour, read_field(reader, "hour", 0, 23));
    HARBRIX_CHECK(expect(reader, ':', "hour"));
    HARBRIX_TRY(const int minute, read_field(reader, "minute", 0, 59));
    HARBRIX_CHECK(expect(reader, ':', "minute"));
    HARBRIX_TRY(int second, read_field(reader, "second", 0, 60));

    std::int64_t fraction = 0;
    if (reader.literal('.')) {
        std::int64_t scale = kNanosPerSecond / 10;
        std::size_t count = 0;
        while (auto digit = reader.digits(1)) {
            fraction += *digit * scale;
            scale /= 10;
            ++count;
        }
        if (count == 0) {
            return fault("the fraction of a second has no digits");
        }
    }

    std::chrono::minutes offset{0};
    const auto sign = reader.peek();
    if (sign == 'Z' || sign == 'z') {
        reader.skip();
    } else if (sign == '+' || sign == '-') {
        reader.skip();
        HARBRIX_TRY(const int offset_hours, read_field(reader, "offset hour", 0, 23));
        HARBRIX_CHECK(expect(reader, ':', "offset hour"));
        HARBRIX_TRY(const int offset_minutes, read_field(reader, "offset minute", 0, 59));
        offset = std::chrono::hours(offset_hours) + std::chrono::minutes(offset_minutes);
        if (sign == '-') {
            offset = -offset;
        }
    } else {
        return fault("the offset must be \"Z\" or a signed \"hh:mm\"");
    }
    if (!reader.at_end()) {
        return fault("unexpected text after the offset");
    }

    // A leap second stands for the last instant of its minute, and exists only at the end of
    // a UTC month.
    const bool leap_second = second == 60;
    if (leap_second) {
        second = 59;
        fraction = kNanosPerSecond - 1;
    }
    const OffsetDateTime local{date,
                               std::chrono::hours(hour) + std::chrono::minutes(minute) +
                                   seconds(second) + nanoseconds(fraction),
                               offset};
    OffsetDateTime utc = to_utc(local);
    if (leap_second) {
        const auto next_day = std::chrono::year_month_day(sys_days(utc.date) + days(1));
        const bool month_end = next_day.day() == std::chrono::day(1);
        if (!month_end ||
            std::chrono::floor<std::chrono::minutes>(utc.time_of_day) !=
                std::chrono::hours(23) + std::chrono::minutes(59)) {
            return fault("a second of 60 is only a leap second at 23:59 UTC on a month's last day");
        }
    }
    const int utc_year = static_cast<int>(utc.date.year());
    if (utc_year < -9999 || utc_year > 9999) {
        return fault("the instant lies outside the years -9999 to 9999");
    }
    return utc;
}

OffsetDateTime current_utc_date_time(const platform::Clock& clock) {
    return utc_from_sys(std::chrono::time_point_cast<nanoseconds>(clock.system_now()));
}

std::string format_timestamp_millis_utc(const OffsetDateTime& value) {
    const OffsetDateTime utc = to_utc(value);
    const std::chrono::hh_mm_ss<nanoseconds> time(utc.time_of_day);
    return fmt::format("{}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", four_digit_year(utc.date),
                       static_cast<unsigned>(utc.date.month()),
                       static_cast<unsigned>(utc.date.day()), time.hours().count(),
                       time.minutes().count(), time.seconds().count(),
                       std::chrono::floor<std::chrono::milliseconds>(time.subseconds()).count());
}

std::string format_instant_text(const OffsetDateTime& value) {
    const std::chrono::hh_mm_ss<nanoseconds> time(value.time_of_day);
    std::string fraction = fmt::format("{:09}", time.subseconds().count());
    while (fraction.size() > 1 && fraction.back() == '0') fraction.pop_back();
    const auto offset = value.offset.count();
    const auto magnitude = offset < 0 ? -offset : offset;
    return fmt::format("{}-{:02}-{:02} {}:{:02}:{:02}.{} {}{:02}:{:02}:00", four_digit_year(value.date),
                       static_cast<unsigned>(value.date.month()), static_cast<unsigned>(value.date.day()),
                       time.hours().count(), time.minutes().count(), time.seconds().count(), fraction,
                       offset < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
}

std::string format_compact_utc_now(const platform::Clock& clock) {
    const OffsetDateTime now = current_utc_date_time(clock);
    const std::chrono::hh_mm_ss<nanoseconds> time(now.time_of_day);
    return fmt::format("{}{:02}{:02}T{:02}{:02}{:02}Z", four_digit_year(now.date),
                       static_cast<unsigned>(now.date.month()),
                       static_cast<unsigned>(now.date.day()), time.hours().count(),
                       time.minutes().count(), time.seconds().count());
}

std::string format_utc_now_iso(const platform::Clock& clock) {
    const UnixTime unix_time = read_unix_time_now(clock);
    const auto since_epoch = seconds(static_cast<std::int64_t>(unix_time.seconds));
    const std::chrono::sys_seconds at(since_epoch);
    const auto day = std::chrono::floor<days>(at);
    const std::chrono::year_month_day date(day);
    const std::chrono::hh_mm_ss<seconds> time(at - day);
    return fmt::format("{}-{:02}-{:02}T{:02}:{:02}:{:02}Z", four_digit_year(date),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       time.hours().count(), time.minutes().count(), time.seconds().count());
}

UnixTime read_unix_time_now(const platform::Clock& clock) {
    const auto since_epoch =
        std::chrono::duration_cast<nanoseconds>(clock.system_now().time_since_epoch());
    if (since_epoch.count() < 0) {
        return {};
    }
    const auto whole = std::chrono::floor<seconds>(since_epoch);
    return {static_cast<std::uint64_t>(whole.count()),
            static_cast<std::uint32_t>((since_epoch - whole).count() / 100)};
}

std::string_view date_part_of_timestamp(std::string_view text) {
    constexpr std::size_t kDate = 10;
    if (text.size() <= kDate || utf8::is_continuation_byte(text[kDate])) return text;
    return text.substr(0, kDate);
}

}  // namespace harbrix
