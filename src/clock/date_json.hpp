#pragma once
// Calendar dates in JSON answers and request bodies: the text "YYYY-MM-DD".

#include <chrono>
#include <optional>

#include "core/result.hpp"
#include "output/json.hpp"

namespace harbrix {

// Sets `slot` to the date as a JSON text "YYYY-MM-DD". A date that does not exist, or whose
// year has no four-digit form, cannot be written: the failure ends the JSON it belongs to and
// `slot` is left as it was.
Status write_date_json(const std::chrono::year_month_day& date, Json& slot);

// As write_date_json; no date sets `slot` to null.
Status write_optional_date_json(const std::optional<std::chrono::year_month_day>& date,
                                Json& slot);

}  // namespace harbrix
