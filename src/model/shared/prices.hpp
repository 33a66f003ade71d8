#pragma once
// Prices and resource figures that records of several API areas nest: how an amount is quoted,
// where a price comes from, an amount in cents, and how a rule path is matched. A workload's
// CPU and memory (HostingResourceData) comes with resources.hpp.

#include <cstdint>

#include "model/hosting/resources.hpp"
#include "json/record.hpp"

namespace harbrix::api {

enum class PriceAmountBasis : std::uint8_t { per_month, once_off, per_month_including_vat };
constexpr auto wire_words(PriceAmountBasis) {
    return json::words("per_month", "once_off", "per_month_including_vat");
}

enum class PriceSource : std::uint8_t {
    company_rate,
    default_rate,
    protected_rate,
    free_allowance
};
constexpr auto wire_words(PriceSource) {
    return json::words("company_rate", "default_rate", "protected_rate", "free_allowance");
}

enum class PathMatchMode : std::uint8_t { exact, prefix };
constexpr auto wire_words(PathMatchMode) {
    return json::words("exact", "prefix");
}

// Whole cents of a currency that the enclosing record names. The parts are taken as sent: a net
// plus VAT that differs from the gross is the API's business, not the reader's.
struct BillingAmountsData {
    std::int64_t grossCents = 0;
    std::int64_t netCents = 0;
    std::int64_t vatCents = 0;
    friend bool operator==(const BillingAmountsData&, const BillingAmountsData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingAmountsData, (), (grossCents, netCents, vatCents))

}  // namespace harbrix::api
