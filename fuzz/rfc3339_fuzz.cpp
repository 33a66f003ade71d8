// Feeds arbitrary bytes to the RFC 3339 reader. An instant it accepts is at offset zero, on a
// real date within the years -9999 to 9999, at a time of day below one day; both written forms
// come out, and the millisecond form of a year from 0 on reads back as the same instant cut to
// the millisecond.

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "clock/timestamp.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace harbrix;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = parse_rfc3339_timestamp(text);
    if (!parsed) {
        if (parsed.failure().message.empty()) std::abort();
        return 0;
    }
    const OffsetDateTime& at = *parsed;
    const int year = static_cast<int>(at.date.year());
    if (at.offset.count() != 0 || !at.date.ok() || year < -9999 || year > 9999) std::abort();
    if (at.time_of_day.count() < 0 || at.time_of_day >= std::chrono::days(1)) std::abort();
    (void)format_instant_text(at);
    const std::string millis = format_timestamp_millis_utc(at);
    if (year < 0) return 0;
    const auto again = parse_rfc3339_timestamp(millis);
    if (!again) std::abort();
    OffsetDateTime cut = at;
    cut.time_of_day = std::chrono::floor<std::chrono::milliseconds>(at.time_of_day);
    if (!(*again == cut)) std::abort();
    return 0;
}
