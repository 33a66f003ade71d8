#pragma once
// Instants as the API carries them (RFC 3339 text with an offset) and the few fixed forms the
// program writes them in. Nothing here depends on the locale or the local time zone.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/result.hpp"
#include "platform/clock.hpp"

namespace harbrix {

// A calendar date and a time of day at a fixed offset from UTC. The offset is part of the
// value: 10:00+02:00 and 08:00Z are the same instant but not equal values.
struct OffsetDateTime {
    std::chrono::year_month_day date;
    std::chrono::nanoseconds time_of_day{0};  // from midnight, below one day
    std::chrono::minutes offset{0};           // east of UTC

    friend bool operator==(const OffsetDateTime&, const OffsetDateTime&) = default;
};

// Reads an RFC 3339 date-time: "YYYY-MM-DD", one separator character ("T" as a rule),
// "hh:mm:ss", an optional fraction of any length (digits past the ninth are dropped), then
// "Z" or "z" or "+hh:mm" / "-hh:mm". Nothing is trimmed. A second of 60 is taken only where a
// leap second can fall (23:59:60 UTC on a month's last day) and reads as the last nanosecond
// before the next minute. The result is the same instant at offset zero. A malformed text, or
// one whose UTC date falls outside the years -9999 to 9999, gives an Unusable failure whose
// message describes the fault.
Result<OffsetDateTime> parse_rfc3339_timestamp(std::string_view text);

// The instant at offset zero.
OffsetDateTime to_utc(const OffsetDateTime& value);

// The clock's wall-clock time as a date-time at offset zero.
OffsetDateTime current_utc_date_time(const platform::Clock& clock);

// "YYYY-MM-DDTHH:MM:SS.mmmZ" in UTC; the milliseconds are truncated, never rounded up.
std::string format_timestamp_millis_utc(const OffsetDateTime& value);

// The display form of an instant, at the offset it was given: "2025-03-04 9:30:05.5 +02:00:00".
// The hour has no leading zero, the fraction of a second drops its trailing zeros but keeps at
// least one digit, and the offset is signed hours, minutes and seconds.
std::string format_instant_text(const OffsetDateTime& value);

// The current time in UTC as "YYYYMMDDTHHMMSSZ", for names of kept-aside files and folders.
std::string format_compact_utc_now(const platform::Clock& clock);

// The current time in UTC to the whole second as "YYYY-MM-DDTHH:MM:SSZ"; a clock set before
// 1970 reads as 1970-01-01T00:00:00Z.
std::string format_utc_now_iso(const platform::Clock& clock);

// Seconds since 1970-01-01T00:00:00Z and the rest in 100-nanosecond units; a clock set
// before 1970 reads as zero.
struct UnixTime {
    std::uint64_t seconds = 0;
    std::uint32_t hundred_nanoseconds = 0;

    friend bool operator==(const UnixTime&, const UnixTime&) = default;
};

UnixTime read_unix_time_now(const platform::Clock& clock);

// The calendar-date part of a date or date-time text: its first ten bytes, or the whole text
// when it is no longer or when the cut would fall inside a character.
std::string_view date_part_of_timestamp(std::string_view text);

}  // namespace harbrix
