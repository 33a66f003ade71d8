#pragma once
// What a product package costs the platform: recorded cost windows (never edited: a supplier
// change records the next window, and a window is closed by ending it), the decisions to sell
// below the cost floor, and the assessment of one package at an instant.
//
// The supplier's exchange rate stays the decimal text the API sent: it is shown, never
// reckoned with, so no binary fraction ever rounds it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/billing/words.hpp"

namespace harbrix::api {

enum class BillingCostAssessmentIssue : std::uint8_t {
    missing,
    stale,
    currency_unsupported,
    currency_mismatch,
    supplier_fx_rate_missing
};
constexpr auto wire_words(BillingCostAssessmentIssue) {
    return json::words("missing", "stale", "currency-unsupported", "currency-mismatch",
                       "supplier-fx-rate-missing");
}

// One lot's costs: the supplier's figure and the separate traffic, support, payment-fee and
// currency-conversion costs, all in cents; `effectiveUntil` is empty while the window is open,
// also when the array form leaves it off.
struct BillingProductCostBasisData {
    std::int64_t capacityUnits = 0;
    std::string currency;
    json::DateTime effectiveFrom;
    json::Defaulted<std::optional<json::DateTime>> effectiveUntil;
    std::int64_t fxCents = 0;
    json::DateTime observedOn;
    std::string packageKey;
    std::int64_t payingUnits = 0;
    std::int64_t paymentFeeCents = 0;
    BillingProductCode product{};
    std::int64_t reservedUnits = 0;
    std::optional<std::int64_t> setupAmortisationMonths;
    std::int64_t setupAmountCents = 0;
    std::string sourceReference;
    std::int64_t supplierAmountCents = 0;
    std::string supplierCurrency;
    std::optional<std::string> supplierFxRate;
    std::int64_t supportCents = 0;
    std::int64_t trafficCents = 0;
    std::string uuid;
    friend bool operator==(const BillingProductCostBasisData&, const BillingProductCostBasisData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingProductCostBasisData, (),
                      (capacityUnits, currency, effectiveFrom, effectiveUntil, fxCents, observedOn,
                       packageKey, payingUnits, paymentFeeCents, product, reservedUnits,
                       setupAmortisationMonths, setupAmountCents, sourceReference,
                       supplierAmountCents, supplierCurrency, supplierFxRate, supportCents,
                       trafficCents, uuid))

struct BillingProductCostBasisCollectionData {
    std::vector<BillingProductCostBasisData> items;
    friend bool operator==(const BillingProductCostBasisCollectionData&,
                           const BillingProductCostBasisCollectionData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingProductCostBasisCollectionData, (), (items))

// The reason is the record of the decision.
struct BillingCostFloorExceptionData {
    std::int64_t amountCents = 0;
    std::string costBasisUuid;
    std::string currency;
    std::string packageKey;
    BillingProductCode product{};
    std::string reason;
    json::DateTime recordedAt;
    std::string recordedByName;
    std::string uuid;
    friend bool operator==(const BillingCostFloorExceptionData&, const BillingCostFloorExceptionData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingCostFloorExceptionData, (),
                      (amountCents, costBasisUuid, currency, packageKey, product, reason,
                       recordedAt, recordedByName, uuid))

struct BillingCostFloorExceptionCollectionData {
    std::vector<BillingCostFloorExceptionData> items;
    friend bool operator==(const BillingCostFloorExceptionCollectionData&,
                           const BillingCostFloorExceptionCollectionData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingCostFloorExceptionCollectionData, (), (items))

// Without a cost window covering the instant nothing has a measured cost: `currency` and the
// amounts are then empty. `saleAmountCents` and the margin are there only when a price was given
// to assess. Margins and coverage are in basis points, `targetMarginPercent` in whole percent.
struct BillingProductCostAssessmentData {
    std::optional<std::int64_t> amortisedSetupCents;
    json::DateTime assessedAt;
    std::optional<std::int64_t> breakEvenCents;
    std::optional<std::int64_t> capacityUnits;
    std::optional<std::int64_t> convertedSupplierCents;
    std::optional<std::string> costBasisUuid;
    std::optional<std::int64_t> coverageBasisPoints;
    std::optional<std::string> currency;
    std::optional<std::int64_t> floorCents;
    std::optional<std::int64_t> fxCents;
    std::optional<std::int64_t> marginBasisPoints;
    json::Defaulted<std::optional<json::DateTime>> observedOn;
    std::string packageKey;
    std::optional<std::int64_t> payingUnits;
    std::optional<std::int64_t> paymentFeeCents;
    std::vector<BillingCostAssessmentIssue> problems;
    BillingProductCode product{};
    std::optional<std::int64_t> recurringCents;
    std::optional<std::int64_t> reservedUnits;
    std::optional<std::int64_t> saleAmountCents;
    std::optional<std::int64_t> sellableUnits;
    bool stale = false;
    std::optional<std::int64_t> supplierAmountCents;
    std::optional<std::string> supplierCurrency;
    std::optional<std::string> supplierFxRate;
    std::optional<std::int64_t> supportCents;
    std::int64_t targetMarginPercent = 0;
    std::optional<std::int64_t> trafficCents;
    std::optional<std::int64_t> unitCostCents;
    friend bool operator==(const BillingProductCostAssessmentData&,
                           const BillingProductCostAssessmentData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingProductCostAssessmentData, (),
                      (amortisedSetupCents, assessedAt, breakEvenCents, capacityUnits,
                       convertedSupplierCents, costBasisUuid, coverageBasisPoints, currency,
                       floorCents, fxCents, marginBasisPoints, observedOn, packageKey, payingUnits,
                       paymentFeeCents, problems, product, recurringCents, reservedUnits,
                       saleAmountCents, sellableUnits, stale, supplierAmountCents,
                       supplierCurrency, supplierFxRate, supportCents, targetMarginPercent,
                       trafficCents, unitCostCents))

}  // namespace harbrix::api
