#pragma once
// Discount codes: the code an operator issues (an amount in cents or a percentage in basis
// points, perhaps for some months, perhaps capped and expiring), its redemptions by companies,
// the request that issues one, and the preview of what a code would do. The days and instants
// of the answers stay the text the API sent.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/billing/words.hpp"

namespace harbrix::api {

enum class BillingDiscountKind : std::uint8_t { amount, percent };
constexpr auto wire_words(BillingDiscountKind) {
    return json::words("amount", "percent");
}

enum class BillingDiscountRedemptionState : std::uint8_t { pending, applied };
constexpr auto wire_words(BillingDiscountRedemptionState) {
    return json::words("pending", "applied");
}

// The person who issued or redeemed a code.
struct BillingActorData {
    std::string email;
    std::string name;
    std::string uuid;
    friend bool operator==(const BillingActorData&, const BillingActorData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingActorData, (), (email, name, uuid))

struct BillingDiscountCodeRedemptionData {
    std::optional<std::int64_t> amountCents;
    std::string code;
    std::string companySlug;
    std::string currency;
    std::optional<std::string> effectiveFrom;
    std::optional<std::string> effectiveUntil;
    std::string redeemedAt;
    std::optional<BillingActorData> redeemedBy;
    BillingDiscountRedemptionState state{};
    friend bool operator==(const BillingDiscountCodeRedemptionData&,
                           const BillingDiscountCodeRedemptionData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingDiscountCodeRedemptionData, (),
                      (amountCents, code, companySlug, currency, effectiveFrom, effectiveUntil,
                       redeemedAt, redeemedBy, state))

struct BillingDiscountCodeData {
    std::optional<std::int64_t> amountCents;
    std::optional<std::int64_t> basisPoints;
    std::string code;
    std::optional<std::string> companySlug;
    std::optional<BillingActorData> createdBy;
    std::string currency;
    std::optional<std::int64_t> durationMonths;
    std::optional<std::string> endedAt;
    std::optional<std::string> expiresAt;
    BillingDiscountKind kind{};
    std::int64_t maxRedemptions = 0;
    std::optional<std::string> packageKey;
    BillingProductCode product{};
    std::int64_t redeemedCount = 0;
    std::optional<std::vector<BillingDiscountCodeRedemptionData>> redemptions;
    std::string uuid;
    friend bool operator==(const BillingDiscountCodeData&, const BillingDiscountCodeData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingDiscountCodeData, (),
                      (amountCents, basisPoints, code, companySlug, createdBy, currency,
                       durationMonths, endedAt, expiresAt, kind, maxRedemptions, packageKey,
                       product, redeemedCount, redemptions, uuid))

struct BillingDiscountCodeCollectionData {
    std::vector<BillingDiscountCodeData> items;
    friend bool operator==(const BillingDiscountCodeCollectionData&,
                           const BillingDiscountCodeCollectionData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingDiscountCodeCollectionData, (), (items))

// A code to issue, as the operator's file describes it; nothing is required and nothing is
// checked against anything else here. `code`, `company`, `durationMonths` and `packageKey`
// reach the API left out, as null or with a value, as the file had them; the other members
// are sent only when given.
struct StoreBillingDiscountCodeRequest {
    std::optional<std::int64_t> amountCents;
    std::optional<std::int64_t> basisPoints;
    json::Tristate<std::string> code;
    json::Tristate<std::string> company;
    json::Tristate<std::int64_t> durationMonths;
    std::optional<json::DateTime> expiresAt;
    std::optional<BillingDiscountKind> kind;
    std::optional<std::int64_t> maxRedemptions;
    json::Tristate<std::string> packageKey;
    std::optional<BillingProductCode> product;
    friend bool operator==(const StoreBillingDiscountCodeRequest&,
                           const StoreBillingDiscountCodeRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreBillingDiscountCodeRequest, (),
                      (amountCents, basisPoints, code, company, durationMonths, expiresAt, kind,
                       maxRedemptions, packageKey, product))

// What a code would do, computed without recording a sale.
struct PlatformDiscountPreviewData {
    std::optional<std::int64_t> amountCents;
    bool applies = false;
    std::optional<std::int64_t> basisPoints;
    std::string currency;
    std::optional<std::int64_t> durationMonths;
    std::optional<std::string> expiresAt;
    BillingDiscountKind kind{};
    std::optional<std::int64_t> listAmountCents;
    std::optional<std::string> packageKey;
    friend bool operator==(const PlatformDiscountPreviewData&, const PlatformDiscountPreviewData&) = default;
};
BOOST_DESCRIBE_STRUCT(PlatformDiscountPreviewData, (),
                      (amountCents, applies, basisPoints, currency, durationMonths, expiresAt,
                       kind, listAmountCents, packageKey))

// The request file's bytes.
Result<StoreBillingDiscountCodeRequest> read_store_billing_discount_code_request(std::string_view text);

}  // namespace harbrix::api
