/*
 * Renders a stored timestamp for display, alone or with its age in seconds, minutes, hours or
 * days. The current time is passed in, not read from a clock, so the same arguments give the same
 * text. An absent value reads "never", while one that is unreadable or later than now is still
 * printed, with its age unknown.
 */
#include "clock/age.hpp"

#include <fmt/format.h>

#include <cstdint>
#include <tuple>

namespace harbrix {
namespace clock_age {
namespace {

using std::chrono::seconds;

constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 86400;

// Whole seconds from `earlier` to `later`, both at offset zero, fractions dropped.
std::int64_t whole_seconds_between(const OffsetDateTime& earlier, const OffsetDateTime& later) {
    const auto day_count =
        (std::chrono::sys_days(later.date) - std::chrono::sys_days(earlier.date)).count();
    const auto later_seconds = std::chrono::floor<seconds>(later.time_of_day);
    const auto earlier_seconds = std::chrono::floor<seconds>(earlier.time_of_day);
    // The time-of-day difference is negative across midnight: 23:59:50 to 00:00:10 the next day is
    // 86400 - 86380 = 20.
    std::int64_t whole = day_count * kDay + (later_seconds - earlier_seconds).count();
    // A smaller fraction means the last second is not complete: from 0.9 to 2.1 the count is 2,
    // then drops to 1.
    if (later.time_of_day - later_seconds < earlier.time_of_day - earlier_seconds) {
        --whole;
    }
    return whole;
}

std::string age_text(const std::string& observed_at, const OffsetDateTime& now) {
    auto observed = parse_rfc3339_timestamp(observed_at);
    if (!observed) {
        return "age unknown";
    }
    const OffsetDateTime now_utc = to_utc(now);
    if (std::tie(observed->date, observed->time_of_day) >
        std::tie(now_utc.date, now_utc.time_of_day)) {
        return "age unknown";
    }
    const std::int64_t s = whole_seconds_between(*observed, now_utc);
    if (s < kMinute) {
        return fmt::format("{}s ago", s);
    }
    // Division truncates, so 3599 seconds reads "59m ago".
    if (s < kHour) {
        return fmt::format("{}m ago", s / kMinute);
    }
    if (s < kDay) {
        return fmt::format("{}h ago", s / kHour);
    }
    return fmt::format("{}d ago", s / kDay);
}

}  // namespace
}  // namespace clock_age

std::string timestamp_text_or_never(const std::optional<std::string>& observed_at) {
    return observed_at ? *observed_at : std::string("never");
}

std::string format_timestamp_with_age(const std::optional<std::string>& observed_at,
                                      const OffsetDateTime& now) {
    using namespace clock_age;
    if (!observed_at) {
        return "never";
    }
    return fmt::format("{} ({})", *observed_at, age_text(*observed_at, now));
}

}  // namespace harbrix
