/*
 * Copies fields between the clock's date-times and the JSON layer's: towards the wire the value is
 * first moved to UTC, on the way back its offset is kept.
 */
#include "clock/date_time_json.hpp"

#include <chrono>
#include <cstdint>

namespace harbrix {

json::DateTime utc_wire_date_time(const OffsetDateTime& value) {
    using namespace std::chrono;
    // The shift can change the date too: 2025-01-01 00:30 at +02:00 becomes 2024-12-31 22:30. Read
    // every field from `utc`, not from `value`.
    const OffsetDateTime utc = to_utc(value);
    const hh_mm_ss<nanoseconds> time(utc.time_of_day);
    json::DateTime wire;
    wire.year = static_cast<std::int16_t>(static_cast<int>(utc.date.year()));
    wire.month = static_cast<std::uint8_t>(static_cast<unsigned>(utc.date.month()));
    wire.day = static_cast<std::uint8_t>(static_cast<unsigned>(utc.date.day()));
    wire.hour = static_cast<std::uint8_t>(time.hours().count());
    wire.minute = static_cast<std::uint8_t>(time.minutes().count());
    wire.second = static_cast<std::uint8_t>(time.seconds().count());
    wire.nanosecond = static_cast<std::uint32_t>(time.subseconds().count());
    wire.offset_minutes = 0;
    return wire;
}

// Sums the clock fields into one span since midnight without checking or shifting them.
OffsetDateTime offset_date_time(const json::DateTime& at) {
    using namespace std::chrono;
    return OffsetDateTime{year_month_day(year(at.year), month(at.month), day(at.day)),
                          hours(at.hour) + minutes(at.minute) + seconds(at.second) +
                              nanoseconds(at.nanosecond),
                          minutes(at.offset_minutes)};
}

}  // namespace harbrix
