#pragma once
// The bodies the cost-basis writes send: a new cost window, the end of one, and a decision to
// sell below the floor. A new window always carries every member, null where the user gave no
// end, no amortisation months or no exchange rate, so the API never has to guess a default.

#include <cstdint>
#include <string>

#include "json/decimal_number.hpp"
#include "json/record.hpp"
#include "model/billing/words.hpp"

namespace harbrix::api {

// Every instant at offset zero; the exchange rate is the decimal the user typed, sent as a JSON
// number from its digits.
struct RecordBillingCostBasisRequest {
    std::int64_t capacityUnits = 0;
    std::string currency;
    json::DateTime effectiveFrom;
    json::Nullable<json::DateTime> effectiveUntil;
    std::int64_t fxCents = 0;
    json::CalendarDate observedOn;
    std::string packageKey;
    std::int64_t payingUnits = 0;
    std::int64_t paymentFeeCents = 0;
    BillingProductCode product{};
    std::int64_t reservedUnits = 0;
    json::Nullable<std::int64_t> setupAmortisationMonths;
    std::int64_t setupAmountCents = 0;
    std::string sourceReference;
    std::int64_t supplierAmountCents = 0;
    std::string supplierCurrency;
    json::Nullable<json::DecimalNumber> supplierFxRate;
    std::int64_t supportCents = 0;
    std::int64_t trafficCents = 0;
};
BOOST_DESCRIBE_STRUCT(RecordBillingCostBasisRequest, (),
                      (capacityUnits, currency, effectiveFrom, effectiveUntil, fxCents, observedOn,
                       packageKey, payingUnits, paymentFeeCents, product, reservedUnits,
                       setupAmortisationMonths, setupAmountCents, sourceReference,
                       supplierAmountCents, supplierCurrency, supplierFxRate, supportCents,
                       trafficCents))

struct EndBillingCostBasisRequest {
    json::DateTime effectiveUntil;
};
BOOST_DESCRIBE_STRUCT(EndBillingCostBasisRequest, (), (effectiveUntil))

// No currency and no cost window: the platform picks both and reports them in its answer.
struct RecordBillingCostFloorExceptionRequest {
    std::int64_t amountCents = 0;
    std::string packageKey;
    BillingProductCode product{};
    std::string reason;
};
BOOST_DESCRIBE_STRUCT(RecordBillingCostFloorExceptionRequest, (),
                      (amountCents, packageKey, product, reason))

}  // namespace harbrix::api
