/*
 * Models one billing run as plain nested records: the run owns its lines, quantities and
 * differences by value in vectors. Beside each struct stands a Boost.Describe list of its members,
 * through which generic code can enumerate them. Optional members keep an absent value apart from
 * a zero or an empty text. Equality is memberwise and reaches into the vectors, so the same lines
 * in another order make two runs unequal.
 */
#pragma once
// A company's priced month: the lines priced from its purchase ledger, the quantities measured,
// what pricing could not resolve, and the totals. The product code of a line is the API's own
// text here, and its service window is a pair of instants.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/shared/prices.hpp"

namespace harbrix::api {

// The first enumerator has value 0, so a value-initialised reason is unresolved_package.
enum class BillingRunDifferenceReason : std::uint8_t {
    unresolved_package,
    missing_rate,
    missing_measurement
};
// The words stand in enumerator order: missing_rate has value 1 and its word is at index 1. A new
// reason belongs at the same place in both lists.
constexpr auto wire_words(BillingRunDifferenceReason) {
    return json::words("unresolved_package", "missing_rate", "missing_measurement");
}

struct BillingRunLineData {
    std::optional<PriceAmountBasis> amountBasis;
    std::int64_t cpuLimitMillicores = 0;
    std::int64_t cpuRequestMillicores = 0;
    std::string description;
    std::string entitlementKind;
    std::optional<std::string> environmentName;
    std::optional<std::string> environmentUuid;
    std::int64_t grossCents = 0;
    std::int64_t heldSeconds = 0;
    std::int64_t lineNumber = 0;
    std::int64_t memoryLimitMib = 0;
    std::int64_t memoryRequestMib = 0;
    std::int64_t monthSeconds = 0;
    // Absent is not the same as 0 here, so test for a value before using the amount.
    std::optional<std::int64_t> monthlyAmountCents;
    std::int64_t netCents = 0;
    std::optional<std::string> packageKey;
    PriceSource priceSource{};
    std::string productCode;
    std::optional<std::string> purchasePeriodUuid;
    std::int64_t quantity = 0;
    std::optional<std::string> rateUuid;
    // Both ends are typed instants, unlike taxPointOn below, which stays text.
    json::DateTime serviceFrom;
    json::DateTime serviceTo;
    std::int64_t storageLimitMib = 0;
    std::string taxPointOn;
    // Hundredths of a percent: 1500 means 15%.
    std::int64_t vatBasisPoints = 0;
    std::int64_t vatCents = 0;
    friend bool operator==(const BillingRunLineData&, const BillingRunLineData&) = default;
};
// A member added to the struct must be named here too, or code that walks the described members
// will not see it.
BOOST_DESCRIBE_STRUCT(BillingRunLineData, (),
                      (amountBasis, cpuLimitMillicores, cpuRequestMillicores, description,
                       entitlementKind, environmentName, environmentUuid, grossCents, heldSeconds,
                       lineNumber, memoryLimitMib, memoryRequestMib, monthSeconds,
                       monthlyAmountCents, netCents, packageKey, priceSource, productCode,
                       purchasePeriodUuid, quantity, rateUuid, serviceFrom, serviceTo,
                       storageLimitMib, taxPointOn, vatBasisPoints, vatCents))

struct BillingRunQuantityData {
    std::int64_t cpuLimitMillicores = 0;
    std::int64_t cpuRequestMillicores = 0;
    std::string entitlementKind;
    std::int64_t memoryLimitMib = 0;
    std::int64_t memoryRequestMib = 0;
    std::optional<std::string> packageKey;
    std::int64_t periods = 0;
    std::int64_t seconds = 0;
    std::int64_t storageLimitMib = 0;
    friend bool operator==(const BillingRunQuantityData&, const BillingRunQuantityData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingRunQuantityData, (),
                      (cpuLimitMillicores, cpuRequestMillicores, entitlementKind, memoryLimitMib,
                       memoryRequestMib, packageKey, periods, seconds, storageLimitMib))

struct BillingRunDifferenceData {
    std::string detail;
    std::optional<std::string> environmentUuid;
    std::optional<std::string> packageKey;
    std::optional<std::string> purchasePeriodUuid;
    // The braces give unresolved_package before anything is read, so a default-constructed record
    // does not show that a reason was set.
    BillingRunDifferenceReason reason{};
    friend bool operator==(const BillingRunDifferenceData&, const BillingRunDifferenceData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingRunDifferenceData, (),
                      (detail, environmentUuid, packageKey, purchasePeriodUuid, reason))

// The period bounds and the capture instant are kept as the text sent: they are shown, never
// reckoned with. Invoices are issued against the named revision.
struct BillingRunData {
    std::int64_t absorbedCents = 0;
    std::string companySlug;
    std::string currency;
    // Equality compares these by position as well as by content.
    std::vector<BillingRunDifferenceData> differences;
    std::int64_t grossCents = 0;
    std::string inputCapturedAt;
    bool issuable = false;
    std::vector<BillingRunLineData> lines;
    std::string localPeriod;
    std::int64_t netCents = 0;
    // Compared as text: 2024-01-31T22:00:00Z and 2024-02-01T00:00:00+02:00 are one instant but
    // count as different here.
    std::string periodEnd;
    std::string periodStart;
    bool provisional = false;
    std::vector<BillingRunQuantityData> quantities;
    std::int64_t revision = 0;
    std::string state;
    std::string timezone;
    // A run can come without an identifier, so check before using it to name the run.
    std::optional<std::string> uuid;
    std::int64_t vatCents = 0;
    friend bool operator==(const BillingRunData&, const BillingRunData&) = default;
};
// The nested records are described above, before the run that holds them in its vectors.
BOOST_DESCRIBE_STRUCT(BillingRunData, (),
                      (absorbedCents, companySlug, currency, differences, grossCents,
                       inputCapturedAt, issuable, lines, localPeriod, netCents, periodEnd,
                       periodStart, provisional, quantities, revision, state, timezone, uuid,
                       vatCents))

}  // namespace harbrix::api
