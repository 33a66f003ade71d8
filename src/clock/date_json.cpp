/*
 * Turns calendar dates into JSON text, or null for an absent one. A date is checked before
 * anything is stored, so a refused one never reaches the slot.
 */
#include "clock/date_json.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "json/record.hpp"

namespace harbrix {

Status write_date_json(const std::chrono::year_month_day& date, Json& slot) {
    const int year = static_cast<int>(date.year());
    const auto month = static_cast<unsigned>(date.month());
    const auto day = static_cast<unsigned>(date.day());
    // This must come before the narrowing casts below, which would silently wrap a year too large
    // for 16 bits. 2023-02-29 fails on ok(), year 10000 on the range.
    if (!date.ok() || year < 0 || year > 9999) {
        return make_unusable_failure(failure_format(
            "The date with year {}, month {} and day {} cannot be written as YYYY-MM-DD.", year,
            month, day));
    }
    slot = json::CalendarDate{static_cast<std::int16_t>(year), static_cast<std::uint8_t>(month),
                              static_cast<std::uint8_t>(day)}
               .text();
    return ok_status();
}

Status write_optional_date_json(const std::optional<std::chrono::year_month_day>& date,
                                Json& slot) {
    if (!date) {
        slot = nullptr;
        return ok_status();
    }
    return write_date_json(*date, slot);
}

}  // namespace harbrix
