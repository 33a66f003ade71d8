#pragma once
// Refunds (a "return" to the user): money given back to the payment that paid, its recorded
// progress, and what the payment provider reports about the original payment. Times and the
// statuses stay the API's text: any string reads.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"

namespace harbrix::api {

// `originalTransactionMasked` names the payment the money goes back to, masked by the API.
struct BillingRefundData {
    std::int64_t amountCents = 0;
    std::string currency;
    std::string originalTransactionMasked;
    std::optional<std::string> providerRefundReference;
    std::string reason;
    std::string requestedAt;
    std::optional<std::string> settledAt;
    std::string status;
    std::optional<std::string> submittedAt;
    std::string uuid;
    friend bool operator==(const BillingRefundData&, const BillingRefundData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingRefundData, (),
                      (amountCents, currency, originalTransactionMasked, providerRefundReference,
                       reason, requestedAt, settledAt, status, submittedAt, uuid))

// A company's refunds, or the returns one request recorded (one per receipt it drew on).
struct BillingRefundListData {
    std::vector<BillingRefundData> items;
    friend bool operator==(const BillingRefundListData&, const BillingRefundListData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingRefundListData, (), (items))

struct BillingRefundProviderTransactionData {
    std::int64_t amountCents = 0;
    std::string date;
    std::string type;
    friend bool operator==(const BillingRefundProviderTransactionData&,
                           const BillingRefundProviderTransactionData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingRefundProviderTransactionData, (), (amountCents, date, type))

// The provider's view of the original payment beside the status recorded here; it does not
// say whether the refund settled on this side.
struct BillingRefundProviderStatusData {
    std::optional<std::int64_t> availableBalanceCents;
    std::optional<std::int64_t> availableForRefundCents;
    std::string checkedAt;
    std::optional<std::string> fullRefundMethod;
    std::optional<std::string> fundingType;
    std::string historyOutcome;
    std::optional<std::int64_t> originalAmountCents;
    std::optional<std::string> partialRefundMethod;
    std::optional<std::string> providerStatus;
    std::string queryOutcome;
    std::string recordedStatus;
    std::string refundUuid;
    std::vector<BillingRefundProviderTransactionData> transactions;
    friend bool operator==(const BillingRefundProviderStatusData&,
                           const BillingRefundProviderStatusData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingRefundProviderStatusData, (),
                      (availableBalanceCents, availableForRefundCents, checkedAt, fullRefundMethod,
                       fundingType, historyOutcome, originalAmountCents, partialRefundMethod,
                       providerStatus, queryOutcome, recordedStatus, refundUuid, transactions))

}  // namespace harbrix::api
