#pragma once
// Where a company stands in collection: the attempts made against an invoice, the receipts
// recorded for it, one invoice's position, and the company's whole standing with its method and
// the platform's readiness. Instants and the next collection day are shown as the API sent them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/billing/payment_methods.hpp"
#include "model/shared/words.hpp"

namespace harbrix::api {

// The states of an attempt, a receipt and an invoice's position are the collection words the
// billing commands print, so the records hold those enums under their own names.
using BillingCollectionAttemptState = CollectionAttemptState;
using BillingReceiptState = ReceiptAllocationState;
using BillingCollectionPosition = InvoiceCollectionState;

// `browser_invoice` is one invoice paid through a hosted checkout.
enum class BillingCollectionAttemptMode : std::uint8_t { automatic_account, browser_invoice };
constexpr auto wire_words(BillingCollectionAttemptMode) {
    return json::words("automatic_account", "browser_invoice");
}

enum class BillingReceiptSource : std::uint8_t { automatic, recorded, reconciled };
constexpr auto wire_words(BillingReceiptSource) {
    return json::words("automatic", "recorded", "reconciled");
}

struct BillingCollectionAttemptData {
    std::int64_t amountCents = 0;
    std::string currency;
    std::optional<std::string> failureCode;
    BillingCollectionAttemptMode mode{};
    std::optional<std::string> refusedAt;
    std::string reservedAt;
    std::optional<std::string> settledAt;
    BillingCollectionAttemptState state{};
    std::optional<std::string> submittedAt;
    std::string uuid;
    friend bool operator==(const BillingCollectionAttemptData&, const BillingCollectionAttemptData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingCollectionAttemptData, (),
                      (amountCents, currency, failureCode, mode, refusedAt, reservedAt, settledAt,
                       state, submittedAt, uuid))

struct BillingCollectionReceiptData {
    std::optional<std::string> allocatedAt;
    std::int64_t amountCents = 0;
    std::string currency;
    std::string receivedAt;
    std::optional<std::string> reversalReason;
    std::optional<std::string> reversedAt;
    BillingReceiptSource source{};
    BillingReceiptState state{};
    std::string uuid;
    friend bool operator==(const BillingCollectionReceiptData&, const BillingCollectionReceiptData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingCollectionReceiptData, (),
                      (allocatedAt, amountCents, currency, receivedAt, reversalReason, reversedAt,
                       source, state, uuid))

// `liveAttempt` is the attempt under way, if any; `nextCollectionOn` is a calendar day as text.
struct BillingInvoiceCollectionPositionData {
    std::int64_t allocatedCents = 0;
    std::vector<BillingCollectionAttemptData> attempts;
    std::optional<std::string> blockedReason;
    std::int64_t creditedCents = 0;
    std::string currency;
    std::int64_t grossCents = 0;
    std::string invoiceUuid;
    std::optional<BillingCollectionAttemptData> liveAttempt;
    std::optional<std::string> methodUuid;
    std::optional<std::string> nextCollectionOn;
    std::string number;
    std::int64_t payableCents = 0;
    BillingCollectionPosition position{};
    std::vector<BillingCollectionReceiptData> receipts;
    friend bool operator==(const BillingInvoiceCollectionPositionData&,
                           const BillingInvoiceCollectionPositionData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingInvoiceCollectionPositionData, (),
                      (allocatedCents, attempts, blockedReason, creditedCents, currency, grossCents,
                       invoiceUuid, liveAttempt, methodUuid, nextCollectionOn, number, payableCents,
                       position, receipts))

// `method` is empty while the company has no collection method.
struct BillingCollectionSummaryData {
    std::string companySlug;
    std::string currency;
    std::vector<BillingInvoiceCollectionPositionData> invoices;
    std::optional<BillingPaymentMethodData> method;
    BillingCollectionStatusData status;
    friend bool operator==(const BillingCollectionSummaryData&, const BillingCollectionSummaryData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingCollectionSummaryData, (),
                      (companySlug, currency, invoices, method, status))

}  // namespace harbrix::api
