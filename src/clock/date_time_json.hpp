#pragma once
// Between the clock's instants and the date-times of JSON answers and request bodies.

#include "clock/timestamp.hpp"
#include "json/record.hpp"

namespace harbrix {

// The instant as the wire's date-time at offset zero: seconds always, a fraction only when it
// has one, and "Z".
json::DateTime utc_wire_date_time(const OffsetDateTime& value);

// The date-time of an answer as the instant it names, its offset kept.
OffsetDateTime offset_date_time(const json::DateTime& at);

}  // namespace harbrix
