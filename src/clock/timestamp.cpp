/*
 * Reads RFC 3339 text into date-times, moves them to UTC and writes them out in a few fixed forms.
 * Parsing and the millisecond form go through to_utc, while the display form keeps the offset it
 * was given. The current-time functions take the wall clock from their caller: the ISO form is
 * built from the whole seconds of the Unix time, the compact one from the full date-time. No state
 * is kept between calls.
 */
#include "clock/timestamp.hpp"
#include "core/rfc3339.hpp"
#include "core/utf8.hpp"

#include <fmt/format.h>

#include <optional>

namespace harbrix {
namespace clock_timestamp {
namespace {

using std::chrono::days;
using std::chrono::nanoseconds;
using std::chrono::seconds;
using std::chrono::sys_days;

constexpr std::int64_t kNanosPerSecond = 1'000'000'000;

// How date-times given to the program are worded when they are wrong. Any character separates
// the date from the time of day here, so no text says it must be "T".
constexpr Rfc3339Wording kWording{
    '"',
    "the time is missing",
    "",
    "the offset must be \"Z\" or a signed \"hh:mm\"",
    "the offset must be \"Z\" or a signed \"hh:mm\"",
};

CommandFailure fault(std::string_view what) {
    return make_unusable_failure(failure_format("invalid RFC 3339 date-time: {}", what));
}

OffsetDateTime utc_from_sys(std::chrono::sys_time<nanoseconds> at) {
    // Floor, not truncation, so that an instant before 1970 falls on the day it belongs to and the
    // time of day stays non-negative.
    const auto day = std::chrono::floor<days>(at);
    return {std::chrono::year_month_day(day), at - day, std::chrono::minutes(0)};
}

// The year as four digits, with a minus sign before years before year 0.
std::string four_digit_year(const std::chrono::year_month_day& date) {
    // The sign is written apart from the digits because a width of four would count it: -5 must
    // give "-0005", not "-005".
    const int year = static_cast<int>(date.year());
    return year < 0 ? fmt::format("-{:04}", -year) : fmt::format("{:04}", year);
}

}  // namespace
}  // namespace clock_timestamp

OffsetDateTime to_utc(const OffsetDateTime& value) {
    using namespace clock_timestamp;
    // The part below a second is set aside so that the date arithmetic runs in whole seconds. A
    // 64-bit count of nanoseconds since 1970 covers only about the years 1677 to 2262, and would
    // overflow for other years this type can hold.
    const auto local_seconds = std::chrono::floor<seconds>(value.time_of_day);
    const auto at = sys_days(value.date) + local_seconds - value.offset;
    // Flooring moves the date back when the offset crosses midnight: 00:30 at +02:00 lies 90
    // minutes before that day's start, so it becomes 22:30 on the day before. The fraction set
    // aside is added back unchanged.
    const auto day = std::chrono::floor<days>(at);
    return {std::chrono::year_month_day(day), (at - day) + (value.time_of_day - local_seconds),
            std::chrono::minutes(0)};
}

Result<OffsetDateTime> parse_rfc3339_timestamp(std::string_view text) {
    using namespace clock_timestamp;
    // RFC 3339 lets the separator be another character than "T" (a blank, say).
    constexpr Rfc3339Rules kRules{.any_time_separator = true, .second_sixty = true};
    Rfc3339Failure failure;
    const auto fields = read_rfc3339_date_time(text, kRules, &failure);
    if (!fields) {
        return fault(failure.text(kWording));
    }
    // A leap second stands for the last instant of its minute, and exists only at the end of
    // a UTC month.
    const bool leap_second = fields->second == 60;
    // A time of day must stay below one day, which 23:59:60 would not, so the second is held at 59
    // with the largest fraction. Digits written after ":60" are thereby ignored.
    const int second = leap_second ? 59 : fields->second;
    const std::int64_t fraction = leap_second ? kNanosPerSecond - 1 : fields->nanosecond;
    const std::chrono::year_month_day date{std::chrono::year(fields->year),
                                           std::chrono::month(static_cast<unsigned>(fields->month)),
                                           std::chrono::day(static_cast<unsigned>(fields->day))};
    const OffsetDateTime local{date,
                               std::chrono::hours(fields->hour) + std::chrono::minutes(fields->minute) +
                                   seconds(second) + nanoseconds(fraction),
                               std::chrono::minutes(fields->offset_minutes)};
    OffsetDateTime utc = to_utc(local);
    // Checked after the shift because the rule is about UTC, not local time:
    // 2017-01-01T00:59:60+01:00 becomes 23:59 on 2016-12-31 and is accepted, though its local date
    // is the first of a month.
    if (leap_second) {
        // A day is its month's last exactly when the next one is a first, which needs no table of
        // month lengths and covers 29 February.
        const auto next_day = std::chrono::year_month_day(sys_days(utc.date) + days(1));
        const bool month_end = next_day.day() == std::chrono::day(1);
        if (!month_end ||
            std::chrono::floor<std::chrono::minutes>(utc.time_of_day) !=
                std::chrono::hours(23) + std::chrono::minutes(59)) {
            return fault("a second of 60 is only a leap second at 23:59 UTC on a month's last day");
        }
    }
    // The shift can carry a date over the edge of the range: 9999-12-31T23:30:00-01:00 lands in
    // year 10000. That is why the result is tested here, not just the year as written.
    const int utc_year = static_cast<int>(utc.date.year());
    if (utc_year < -9999 || utc_year > 9999) {
        return fault("the instant lies outside the years -9999 to 9999");
    }
    return utc;
}

OffsetDateTime current_utc_date_time(const platform::Clock& clock) {
    using namespace clock_timestamp;
    return utc_from_sys(std::chrono::time_point_cast<nanoseconds>(clock.system_now()));
}

std::string format_timestamp_millis_utc(const OffsetDateTime& value) {
    using namespace clock_timestamp;
    const OffsetDateTime utc = to_utc(value);
    const std::chrono::hh_mm_ss<nanoseconds> time(utc.time_of_day);
    // Flooring the fraction turns 999.9 ms into "999"; rounding would need a fourth digit or a
    // carry into the seconds.
    return fmt::format("{}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", four_digit_year(utc.date),
                       static_cast<unsigned>(utc.date.month()),
                       static_cast<unsigned>(utc.date.day()), time.hours().count(),
                       time.minutes().count(), time.seconds().count(),
                       std::chrono::floor<std::chrono::milliseconds>(time.subseconds()).count());
}

// Works on the value's own date and time without calling to_utc, so equal instants at different
// offsets give different texts.
std::string format_instant_text(const OffsetDateTime& value) {
    using namespace clock_timestamp;
    const std::chrono::hh_mm_ss<nanoseconds> time(value.time_of_day);
    // Padding to nine digits keeps the leading zeros that carry the value: 5 ms is "005000000",
    // trimmed to "005". A zero fraction stops at "0" because the loop leaves one digit.
    std::string fraction = fmt::format("{:09}", time.subseconds().count());
    while (fraction.size() > 1 && fraction.back() == '0') fraction.pop_back();
    const auto offset = value.offset.count();
    // Splitting hours and minutes from the magnitude keeps a second minus sign out of the text:
    // -90 gives '-', 1 and 30, written "-01:30:00".
    const auto magnitude = offset < 0 ? -offset : offset;
    return fmt::format("{}-{:02}-{:02} {}:{:02}:{:02}.{} {}{:02}:{:02}:00", four_digit_year(value.date),
                       static_cast<unsigned>(value.date.month()), static_cast<unsigned>(value.date.day()),
                       time.hours().count(), time.minutes().count(), time.seconds().count(), fraction,
                       offset < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
}

std::string format_compact_utc_now(const platform::Clock& clock) {
    using namespace clock_timestamp;
    // The fraction is dropped, so two calls within the same second give the same text.
    const OffsetDateTime now = current_utc_date_time(clock);
    const std::chrono::hh_mm_ss<nanoseconds> time(now.time_of_day);
    return fmt::format("{}{:02}{:02}T{:02}{:02}{:02}Z", four_digit_year(now.date),
                       static_cast<unsigned>(now.date.month()),
                       static_cast<unsigned>(now.date.day()), time.hours().count(),
                       time.minutes().count(), time.seconds().count());
}

std::string format_utc_now_iso(const platform::Clock& clock) {
    using namespace clock_timestamp;
    // Going through read_unix_time_now brings its floor at 1970 along, so the seconds are never
    // negative here.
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
    using namespace clock_timestamp;
    const auto since_epoch =
        std::chrono::duration_cast<nanoseconds>(clock.system_now().time_since_epoch());
    // Without this, the casts to unsigned below would turn a time before 1970 into a huge count.
    if (since_epoch.count() < 0) {
        return {};
    }
    const auto whole = std::chrono::floor<seconds>(since_epoch);
    // Dividing by 100 truncates: a remainder of 234,567,890 ns becomes 2,345,678 units, so the
    // field stays below 10,000,000.
    return {static_cast<std::uint64_t>(whole.count()),
            static_cast<std::uint32_t>((since_epoch - whole).count() / 100)};
}

std::string_view date_part_of_timestamp(std::string_view text) {
    constexpr std::size_t kDate = 10;
    // The size test comes first so that the byte at index 10 exists when it is read.
    // "2025-03-04T09:30:05Z" is cut to "2025-03-04". The result views the caller's text and must
    // not outlive it.
    if (text.size() <= kDate || utf8::is_continuation_byte(text[kDate])) return text;
    return text.substr(0, kDate);
}

}  // namespace harbrix
