/*
 * Reads the operator's payout and settlement files into typed requests before they are sent.
 */
#include "model/billing/provider_records.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<RecordBillingProviderPayoutRequest> parse_record_billing_provider_payout_request(
    std::string_view text) {
    return json::parse_json_body<RecordBillingProviderPayoutRequest>(text);
}

// Gross, fee, refund and net are taken as written; their arithmetic is not checked here.
Result<RecordBillingProviderSettlementRequest> parse_record_billing_provider_settlement_request(
    std::string_view text) {
    return json::parse_json_body<RecordBillingProviderSettlementRequest>(text);
}

}  // namespace harbrix::api
