#pragma once
// The platform's VAT windows: a rate in basis points from an instant until an optional end.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"

namespace harbrix::api {

struct BillingTaxRateData {
    std::int64_t basisPoints = 0;
    json::DateTime effectiveFrom;
    std::optional<json::DateTime> effectiveUntil;
    std::string label;
    std::optional<std::string> uuid;
    friend bool operator==(const BillingTaxRateData&, const BillingTaxRateData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingTaxRateData, (), (basisPoints, effectiveFrom, effectiveUntil, label, uuid))

struct BillingTaxRateCollectionData {
    std::vector<BillingTaxRateData> items;
    friend bool operator==(const BillingTaxRateCollectionData&,
                           const BillingTaxRateCollectionData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingTaxRateCollectionData, (), (items))

}  // namespace harbrix::api
