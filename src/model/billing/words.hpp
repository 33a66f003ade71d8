#pragma once
// The product codes that prices, costs, discounts and export mappings of the billing area name.
// The program gives them no meaning of its own: it reads, sends and prints the three letters.

#include <cstdint>

#include "json/record.hpp"

namespace harbrix::api {

enum class BillingProductCode : std::uint8_t { MHU, MHS, STO, TRF, SUN };
constexpr auto wire_words(BillingProductCode) {
    return json::words("MHU", "MHS", "STO", "TRF", "SUN");
}

}  // namespace harbrix::api
