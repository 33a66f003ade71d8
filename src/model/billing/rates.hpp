#pragma once
// Price windows, the progress of the notices about a window's price move, and scheduled
// list-price changes with the request that describes one. The days of the answers stay the text
// the API sent; the request's day is a real calendar date, sent as YYYY-MM-DD.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/billing/words.hpp"
#include "model/shared/prices.hpp"

namespace harbrix::api {

// Whether the customers who already pay the current price keep it.
enum class BillingExistingCustomers : std::uint8_t { grandfathered, applies_to_all };
constexpr auto wire_words(BillingExistingCustomers) {
    return json::words("grandfathered", "applies_to_all");
}

struct BillingPriceNoticeProgressData {
    std::optional<std::string> lastNotifiedMovesOn;
    std::int64_t notifiedCount = 0;
    std::int64_t pendingCount = 0;
    std::optional<std::string> pendingEarliestMovesOn;
    friend bool operator==(const BillingPriceNoticeProgressData&,
                           const BillingPriceNoticeProgressData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingPriceNoticeProgressData, (),
                      (lastNotifiedMovesOn, notifiedCount, pendingCount, pendingEarliestMovesOn))

// A window that priced an issued document is never edited: it is ended and another starts.
struct BillingRateData {
    PriceAmountBasis amountBasis{};
    std::int64_t amountCents = 0;
    std::optional<std::string> companySlug;
    std::string currency;
    std::string effectiveFrom;
    std::optional<std::string> effectiveUntil;
    std::optional<BillingExistingCustomers> existingCustomers;
    std::optional<BillingPriceNoticeProgressData> notices;
    std::optional<std::string> packageKey;
    BillingProductCode product{};
    std::string uuid;
    friend bool operator==(const BillingRateData&, const BillingRateData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingRateData, (),
                      (amountBasis, amountCents, companySlug, currency, effectiveFrom,
                       effectiveUntil, existingCustomers, notices, packageKey, product, uuid))

struct BillingRateCollectionData {
    std::vector<BillingRateData> items;
    friend bool operator==(const BillingRateCollectionData&, const BillingRateCollectionData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingRateCollectionData, (), (items))

struct BillingPriceChangeData {
    PriceAmountBasis amountBasis{};
    std::int64_t currentAmountCents = 0;
    std::string effectiveFrom;
    std::string effectiveOn;
    std::int64_t existingCustomerCount = 0;
    BillingExistingCustomers existingCustomers{};
    bool isIncrease = false;
    std::int64_t keepingPriceCount = 0;
    std::int64_t newAmountCents = 0;
    std::string packageKey;
    BillingProductCode product{};
    std::optional<std::string> rateUuid;
    friend bool operator==(const BillingPriceChangeData&, const BillingPriceChangeData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingPriceChangeData, (),
                      (amountBasis, currentAmountCents, effectiveFrom, effectiveOn,
                       existingCustomerCount, existingCustomers, isIncrease, keepingPriceCount,
                       newAmountCents, packageKey, product, rateUuid))

// The whole description of a list-price change, as the operator writes it in a file.
struct ScheduleBillingPriceChangeRequest {
    std::int64_t amountCents = 0;
    json::CalendarDate effectiveOn;
    BillingExistingCustomers existingCustomers{};
    std::string packageKey;
    BillingProductCode product{};
    friend bool operator==(const ScheduleBillingPriceChangeRequest&,
                           const ScheduleBillingPriceChangeRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(ScheduleBillingPriceChangeRequest, (),
                      (amountCents, effectiveOn, existingCustomers, packageKey, product))

// The request file's bytes.
Result<ScheduleBillingPriceChangeRequest> parse_schedule_billing_price_change_request(
    std::string_view text);

}  // namespace harbrix::api
