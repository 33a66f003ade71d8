/*
 * Turns RFC 3339 text into DateTime and CalendarDate values and writes them back. Both parsers
 * leave the grammar to the shared reader and copy its fields into the narrower record types; on
 * failure they return nothing and word the fault through `kWording`. The writers work from the
 * stored fields alone, and a DateTime gets its date half from CalendarDate.
 */
#include <fmt/format.h>

#include "core/rfc3339.hpp"
#include "json/record.hpp"

namespace harbrix::json {

namespace json_date_time {
namespace {

// How the record reader words the faults that the program's date readers word differently.
constexpr Rfc3339Wording kWording{
    '`',
    "the time of day and the offset are missing (as in 2025-06-30T00:00:00Z)",
    "expected `T` between the date and the time of day",
    "the offset is missing (`Z` or a signed hh:mm)",
    "the offset must be `Z` or a signed hh:mm",
};

}  // namespace
}  // namespace json_date_time

std::optional<DateTime> DateTime::parse(std::string_view text, std::string* reason) {
    using namespace json_date_time;
    Rfc3339Failure failure;
    const auto fields = read_rfc3339_date_time(text, Rfc3339Rules{}, &failure);
    if (!fields) {
        // `reason` is optional and is written only on failure, so a caller's string keeps its old
        // content after a success.
        if (reason != nullptr) *reason = failure.text(kWording);
        return std::nullopt;
    }
    // The casts check nothing, so each field must already fit its narrower type when the reader
    // returns it.
    return DateTime{static_cast<std::int16_t>(fields->year),
                    static_cast<std::uint8_t>(fields->month),
                    static_cast<std::uint8_t>(fields->day),
                    static_cast<std::uint8_t>(fields->hour),
                    static_cast<std::uint8_t>(fields->minute),
                    static_cast<std::uint8_t>(fields->second),
                    fields->nanosecond,
                    static_cast<std::int16_t>(fields->offset_minutes)};
}

std::optional<CalendarDate> CalendarDate::parse(std::string_view text, std::string* reason) {
    using namespace json_date_time;
    Rfc3339Failure failure;
    const auto fields = read_rfc3339_date(text, &failure);
    if (!fields) {
        if (reason != nullptr) *reason = failure.text(kWording);
        return std::nullopt;
    }
    return CalendarDate{static_cast<std::int16_t>(fields->year),
                        static_cast<std::uint8_t>(fields->month),
                        static_cast<std::uint8_t>(fields->day)};
}

std::string CalendarDate::text() const { return fmt::format("{:04}-{:02}-{:02}", year, month, day); }

std::string DateTime::text() const {
    std::string out = CalendarDate{year, month, day}.text() +
                      fmt::format("T{:02}:{:02}:{:02}", hour, minute, second);
    // Padding to nine digits keeps the leading zeros that give the fraction its scale: 1500000
    // becomes "001500000", then ".0015". Zero must skip this branch, since trimming would leave a
    // bare point.
    if (nanosecond != 0) {
        std::string fraction = fmt::format("{:09}", nanosecond);
        fraction.erase(fraction.find_last_not_of('0') + 1);
        out += '.';
        out += fraction;
    }
    if (offset_minutes == 0) {
        out += 'Z';
    } else {
        // The sign is taken off before dividing, since `/` and `%` would carry it into both parts,
        // and -30 must still give "-00:30".
        const int magnitude = offset_minutes < 0 ? -offset_minutes : offset_minutes;
        out += fmt::format("{}{:02}:{:02}", offset_minutes < 0 ? '-' : '+', magnitude / 60,
                           magnitude % 60);
    }
    return out;
}

}  // namespace harbrix::json
