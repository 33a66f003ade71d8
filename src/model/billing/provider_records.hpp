#pragma once
// What the payment provider and the bank already say, recorded by an operator without moving or
// checking money: a payout the provider paid into the bank, and one line of a provider
// statement recorded against the receipt it settles. The requests come from the operator's
// files; the answers are the recorded entries, whose dates and instants are shown as the API
// sent them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.hpp"
#include "json/record.hpp"
#include "model/billing/discounts.hpp"

namespace harbrix::api {

// `note` reaches the API left out, as null or with its text, as the file had it.
struct RecordBillingProviderPayoutRequest {
    std::string bankAccountReference;
    std::int64_t bankNetCents = 0;
    std::string bankReference;
    std::string currency;
    json::Tristate<std::string> note;
    std::string payoutReference;
    std::string provider;
    std::string providerEnvironment;
    std::string requestKey;
    json::CalendarDate settledOn;
    friend bool operator==(const RecordBillingProviderPayoutRequest&,
                           const RecordBillingProviderPayoutRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(RecordBillingProviderPayoutRequest, (),
                      (bankAccountReference, bankNetCents, bankReference, currency, note,
                       payoutReference, provider, providerEnvironment, requestKey, settledOn))

// `note` and `providerPayoutReference` reach the API as the file had them.
struct RecordBillingProviderSettlementRequest {
    std::int64_t feeCents = 0;
    std::int64_t grossCents = 0;
    std::int64_t netCents = 0;
    json::Tristate<std::string> note;
    json::Tristate<std::string> providerPayoutReference;
    std::int64_t refundCents = 0;
    std::string requestKey;
    json::CalendarDate settledOn;
    json::CalendarDate statementPeriodEnd;
    json::CalendarDate statementPeriodStart;
    std::string statementReference;
    friend bool operator==(const RecordBillingProviderSettlementRequest&,
                           const RecordBillingProviderSettlementRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(RecordBillingProviderSettlementRequest, (),
                      (feeCents, grossCents, netCents, note, providerPayoutReference, refundCents,
                       requestKey, settledOn, statementPeriodEnd, statementPeriodStart,
                       statementReference))

struct BillingProviderPayoutData {
    std::string bankAccountReference;
    std::int64_t bankNetCents = 0;
    std::string bankReference;
    std::string currency;
    std::optional<std::string> note;
    std::string payoutReference;
    std::string provider;
    std::string providerEnvironment;
    std::string recordedAt;
    std::optional<BillingActorData> recordedBy;
    std::string requestKey;
    std::string settledOn;
    std::string uuid;
    friend bool operator==(const BillingProviderPayoutData&, const BillingProviderPayoutData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingProviderPayoutData, (),
                      (bankAccountReference, bankNetCents, bankReference, currency, note,
                       payoutReference, provider, providerEnvironment, recordedAt, recordedBy,
                       requestKey, settledOn, uuid))

struct BillingProviderSettlementData {
    std::string companySlug;
    std::string currency;
    std::int64_t feeCents = 0;
    std::int64_t grossCents = 0;
    std::string invoiceUuid;
    std::int64_t netCents = 0;
    std::optional<std::string> note;
    std::string providerStatementReference;
    std::string providerTransactionReference;
    std::string receiptUuid;
    std::string recordedAt;
    std::optional<BillingActorData> recordedBy;
    std::int64_t refundCents = 0;
    std::string requestKey;
    std::string settledOn;
    std::string statementPeriodEnd;
    std::string statementPeriodStart;
    std::string uuid;
    friend bool operator==(const BillingProviderSettlementData&, const BillingProviderSettlementData&) = default;
};
BOOST_DESCRIBE_STRUCT(BillingProviderSettlementData, (),
                      (companySlug, currency, feeCents, grossCents, invoiceUuid, netCents, note,
                       providerStatementReference, providerTransactionReference, receiptUuid,
                       recordedAt, recordedBy, refundCents, requestKey, settledOn,
                       statementPeriodEnd, statementPeriodStart, uuid))

// The request files' bytes.
Result<RecordBillingProviderPayoutRequest> parse_record_billing_provider_payout_request(
    std::string_view text);
Result<RecordBillingProviderSettlementRequest> parse_record_billing_provider_settlement_request(
    std::string_view text);

}  // namespace harbrix::api
