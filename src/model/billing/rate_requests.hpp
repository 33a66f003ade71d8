#pragma once
// The bodies of the price-window writes: a new window, and the end of one. The instants keep the
// offset they were typed with; the API reads both forms of the same instant alike.

#include <cstdint>
#include <optional>
#include <string>

#include "json/record.hpp"
#include "model/billing/words.hpp"
#include "model/shared/prices.hpp"

namespace harbrix::api {

// Without a basis the API stores the product's usual one; without a company the window prices
// every company.
struct StoreBillingRateRequest {
    std::optional<PriceAmountBasis> amountBasis;
    std::int64_t amountCents = 0;
    std::optional<std::string> company;
    json::DateTime effectiveFrom;
    std::optional<json::DateTime> effectiveUntil;
    std::optional<std::string> packageKey;
    BillingProductCode product{};
    friend bool operator==(const StoreBillingRateRequest&, const StoreBillingRateRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreBillingRateRequest, (),
                      (amountBasis, amountCents, company, effectiveFrom, effectiveUntil, packageKey,
                       product))

struct EndBillingRateRequest {
    json::DateTime effectiveUntil;
    friend bool operator==(const EndBillingRateRequest&, const EndBillingRateRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(EndBillingRateRequest, (), (effectiveUntil))

}  // namespace harbrix::api
