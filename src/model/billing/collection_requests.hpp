#pragma once
// The request bodies of the collection and return writes. Absent members are left out of a
// body; instants go out in UTC ending in Z.

#include <cstdint>
#include <optional>
#include <string>

#include "json/record.hpp"

namespace harbrix::api {

// Without `replacesMethodUuid` the body is `{}`: a first method, replacing none.
struct StoreBillingCollectionMethodRequest {
    std::optional<json::Uuid> replacesMethodUuid;
    friend bool operator==(const StoreBillingCollectionMethodRequest&,
                           const StoreBillingCollectionMethodRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreBillingCollectionMethodRequest, (), (replacesMethodUuid))

// The command sets only the reason; the pending setup attempt is the API's to name.
struct RevokeBillingCollectionMethodRequest {
    std::optional<json::Uuid> pendingSetupAttemptUuid;
    std::string reason;
    friend bool operator==(const RevokeBillingCollectionMethodRequest&,
                           const RevokeBillingCollectionMethodRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(RevokeBillingCollectionMethodRequest, (), (pendingSetupAttemptUuid, reason))

// The lock release and the reversal-hold release send the same two members.
struct ReleaseBillingCollectionRequest {
    std::string reason;
    json::DateTime releasedAt;
    friend bool operator==(const ReleaseBillingCollectionRequest&,
                           const ReleaseBillingCollectionRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(ReleaseBillingCollectionRequest, (), (reason, releasedAt))

struct RefundBillingCollectionReceiptRequest {
    std::optional<std::int64_t> amountCents;
    std::string reason;
    std::string refundReference;
    std::optional<std::string> requestKey;
    json::DateTime reversedAt;
    friend bool operator==(const RefundBillingCollectionReceiptRequest&,
                           const RefundBillingCollectionReceiptRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(RefundBillingCollectionReceiptRequest, (),
                      (amountCents, reason, refundReference, requestKey, reversedAt))

// Money received outside the provider, against one invoice: every member always sent.
struct RecordBillingCollectionReceiptRequest {
    std::int64_t amountCents = 0;
    std::string note;
    std::string providerTransactionReference;
    json::DateTime receivedAt;
    friend bool operator==(const RecordBillingCollectionReceiptRequest&,
                           const RecordBillingCollectionReceiptRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(RecordBillingCollectionReceiptRequest, (),
                      (amountCents, note, providerTransactionReference, receivedAt))

enum class BillingCollectionDecision : std::uint8_t { charged, not_charged };
constexpr auto wire_words(BillingCollectionDecision) { return json::words("charged", "not_charged"); }

// One record for both resolutions of an uncertain attempt: a charge carries the amount, the
// provider's reference and when the money arrived; "not charged" carries the note alone.
struct BillingCollectionReconcileRequest {
    std::optional<std::int64_t> amountCents;
    BillingCollectionDecision decision{};
    std::string note;
    std::optional<std::string> providerTransactionReference;
    std::optional<json::DateTime> receivedAt;
    friend bool operator==(const BillingCollectionReconcileRequest&,
                           const BillingCollectionReconcileRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingCollectionReconcileRequest, (),
                      (amountCents, decision, note, providerTransactionReference, receivedAt))

// The request key travels in the body: a retry under the same key answers the same returns.
struct StoreBillingRefundRequest {
    std::int64_t amountCents = 0;
    std::string reason;
    std::optional<std::string> requestKey;
    friend bool operator==(const StoreBillingRefundRequest&, const StoreBillingRefundRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreBillingRefundRequest, (), (amountCents, reason, requestKey))

struct SettleBillingRefundRequest {
    std::string providerRefundReference;
    friend bool operator==(const SettleBillingRefundRequest&, const SettleBillingRefundRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(SettleBillingRefundRequest, (), (providerRefundReference))

// The note of a refused return and of one whose outcome nobody established.
struct BillingRefundNoteRequest {
    std::string note;
    friend bool operator==(const BillingRefundNoteRequest&, const BillingRefundNoteRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingRefundNoteRequest, (), (note))

}  // namespace harbrix::api
